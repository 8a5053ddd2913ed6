#pragma once
// Two developer shortcuts on the game's state: back to level 1 with 1 coin,
// and one more day of play. A developer tool: the scene builds it only when
// the game runs with the developer flag (--dev), so no player can reach it.

#include "engine/core/behaviour.h"

class DeveloperPanel : public eng::Behaviour {
public:
    /// Sets the hero's level and the coins to 1 each and saves both; the
    /// screen is not refreshed.
    void LevelZero();
    /// Counts one more day of play (achievements 0-6).
    void AddDayCount();
};

namespace goals {
/// A developer run: the developer panel is built and diagnostics (the
/// rewarded-video status lines) are drawn; main() sets it from --dev before
/// any scene is built.
void SetDeveloperMode(bool on);
/// What SetDeveloperMode set (false unless --dev).
bool DeveloperMode();
}  // namespace goals
