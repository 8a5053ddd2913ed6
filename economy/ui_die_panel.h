#pragma once
// The death panel: shown while the hero's health is at zero or below, it
// stops the battle and offers revival for soul stones, revival by video
// (preloaded each time the panel opens; `reliveBtn` plays it) or giving up
// with the death penalty. One choice per opening: once the player has taken
// one, the others are dead until the panel opens again; a video that ends
// without a revival (none to be had, closed early, failed) gives the choice
// back.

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

    /// The player's way off the panel, taken once per opening.
    enum class Choice { None, Video, SoulStones, GiveUp };

    /// Revives for 2 soul stones (refused with a tip when fewer are held).
    void On_reliveBtn2();
    /// The death penalty, then the panel hides and the battle resumes.
    void On_GiveUp();
    /// The revival of a completed video: full health, the panel hidden, the
    /// battle resumed. Refused (one log line) unless the panel is shown and
    /// no other choice was taken.
    void On_Relive();
    /// Back to the choices page with the loss page hidden; resumes the fight.
    void DisAllPanel();
    /// The choice taken since the panel opened (None again when a video
    /// ended without a revival).
    Choice choice() const { return m_choice; }

    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    /// Whether `wanted` may be taken now; a video choice whose video has gone
    /// without a revival is given back first.
    bool MayChoose(Choice wanted);
    /// A video of the video choice is on its way or on screen.
    bool VideoUnderWay() const;
    /// Greys the buttons of the choices that are dead now.
    void ShowChoices();

    Choice m_choice = Choice::None;
    bool m_othersGreyed = false;
};
