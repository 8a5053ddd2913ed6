#pragma once
// The death panel: shown while the hero's health is at zero or below, it
// stops the battle and offers revival for soul stones, revival by video
// (preloaded each time the panel opens; `reliveBtn` plays it) or giving up
// with the death penalty.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

class PPController;

class UIDiePanel : public eng::Behaviour {
public:
    eng::Ref<PPController> pController;
    /// Revive by video.
    eng::Ref<eng::Button> reliveBtn;
    /// Revive for soul stones.
    eng::Ref<eng::Button> reliveBtn2;
    eng::Ref<eng::Button> giveUp;
    /// The card with the choices; shown again on dismissal.
    eng::Ref<eng::GameObject> Panel;
    /// The first-defeat hint; hidden once the player has come back.
    eng::Ref<eng::GameObject> lose;

    static constexpr int kReviveSoulStones = 2;

    void On_reliveBtn2();
    void On_GiveUp();
    void On_Relive();
    void DisAllPanel();

    void Start() override;
    void OnEnable() override;
};
