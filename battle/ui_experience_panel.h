#pragma once
// The training (历练) panel: training sets the hero back to level 1 and
// takes its coins, weapon and armor, so the player confirms it here, seeing
// what their level pays. The battle waits while the panel is open.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

class PPController;

class UIExperiencePanel : public eng::Behaviour {
public:
    eng::Ref<PPController> pController;
    /// What training pays at the hero's level, or why it cannot train yet.
    eng::Ref<eng::Text> rewardText;
    /// Confirms: trains (or is refused with a tip) and closes the panel.
    eng::Ref<eng::Button> LevelExperience;

    void OnEnable() override;
    void Start() override;
    /// Closes the panel; the battle goes on.
    void Close();
    /// Writes what training pays at the hero's level into rewardText.
    void Refresh();
};
