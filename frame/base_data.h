#pragma once
// Process-wide values the game does not save: the battle and mini-game
// switches, the scene the loading screen goes to next, two tints and the
// height of the battle line.

#include <string>

#include "engine/core/types.h"

class BaseData {
public:
    BaseData() = delete;

    /// The battle runs. GameManager::FightOpen/FightEnd switch it; the hero, the
    /// enemies, the flying chest and decorative motion stand still while false.
    static bool isFight;
    /// The scene the loading scene loads next.
    static std::string LoadSceneName;
    /// A mini-game runs.
    static bool L_GameIsFight;
    /// Tints of the achievements panel.
    static eng::Color BlueColorDiaTex;
    static eng::Color RedColorDiaTex;
    /// Height of the battle line: enemies spawn and walk in at this y.
    static constexpr float offsetY = 0.18f;
};
