#pragma once
// The main scene's hub: the battle switch, the on-screen tips every feature
// reports through, the hold-to-attack flag, and potions and hold-to-attack
// time granted by the shops. Reached through `_instance`.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/types.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"

class EnemySpwon;
class Example;
class SignPanelUI;
class UIAchievement;
class UIExpansionBar;

class GameManager : public eng::Behaviour {
public:
    static eng::Ref<GameManager> _instance;

    /// The screen canvas; tips are placed under it.
    eng::Ref<eng::GameObject> canvaser;
    /// The main interface; the user panel shows it again after a redeem code.
    eng::Ref<eng::GameObject> basePanel;
    /// The sprite that the delayed tip colours red.
    eng::Ref<eng::SpriteRenderer> tween;
    /// The hold-to-attack button panel.
    eng::Ref<eng::GameObject> HoldToAttackPanel;
    bool isHoldToAttack = false;
    /// The death panel, shown while the hero's health is at zero or below.
    eng::Ref<eng::GameObject> diePanel;
    /// The enemy spawner; dying enemies ask it for their successor.
    eng::Ref<EnemySpwon> enemySpwon;
    /// The level-up and potion bar.
    eng::Ref<UIExpansionBar> uIExpansionBar;
    /// The goals, which count kills of the developer boss and mini-game trips.
    eng::Ref<UIAchievement> iAchievement;
    /// The rewarded-video service of the scene (sign-in, revival, chests).
    eng::Ref<Example> example;
    /// The daily sign-in panel; a completed sign-in video records its claim.
    eng::Ref<::SignPanelUI> SignPanelUI;

    /// Wired by the scene to the panels built by later features: the potion
    /// bar's refresh of its count, and each shop's rebuild of its offers.
    std::function<void()> onHpRestoreChanged;
    /// Run by UpdateLevelUpPanel, one per panel whose offers follow the level.
    std::vector<std::function<void()>> onLevelUpPanels;
    /// Emitted first thing by AddHpRestore; the scene plays the prop sound on
    /// it (the sound manager sits above the game frame).
    eng::Signal<> hpRestoreGranted;
    /// Emitted when an enemy named as the developer boss is defeated; the
    /// goals count it (they sit above the battle).
    eng::Signal<> developerDefeated;

    /// Seconds a plain tip stays on screen.
    static constexpr float kTipSec = 1.5f;
    /// Resource path of the tip template.
    static constexpr const char* kTipTemplate = "UIEffect/BGTip";
    /// Where every tip floats to (anchored position of its frame).
    static constexpr eng::Vec2 kTipEnd{-7.6f, 130.f};
    static constexpr eng::Ease kTipFade = eng::Ease::InCubic;

    /// Battle runs (true) / stops (false); a plain switch, the latest call wins,
    /// except that nothing resumes the battle while the death panel is shown:
    /// a fallen hero waits for the panel's choice, and the panel resumes the
    /// battle itself once it is dismissed.
    void FightOpen();
    /// Stops the battle (always allowed).
    void FightEnd();
    /// The death panel is on screen (the hero is down and has not chosen).
    bool DeathPanelShown() const;
    /// The attack button is held (hold-to-attack strikes on its own).
    bool GetIsHoldToAttack() const { return isHoldToAttack; }
    /// Set by the attack button while it is held.
    void SetIsHoldToAttack(bool value) { isHoldToAttack = value; }
    /// Adds seconds of hold-to-attack, saves them and shows the hold panel.
    void AddHoldToAttackTime(int valueTime);
    /// Adds (or, negative, removes) health potions, saves them, plays the
    /// pick-up sound.
    void AddHpRestore(int value);
    /// The shops rebuild their offers for the hero's level.
    void UpdateLevelUpPanel();

    /// Shows `TipString` floating up and fading out over `timer` seconds.
    void TipShow(const std::string& TipString, float timer);
    /// The same with the outline fading from `color`.
    void TipShow(const std::string& TipString, eng::Color color, float timer);
    /// After `delet` seconds of the `tween` sprite turning red, a plain tip;
    /// nothing when `isDelt` is false.
    void TipShow(const std::string& TipString, bool isDelt, float delet, float timer);

    void Awake() override;
    /// Also becomes the one who tells the player that the storage is full.
    void Start() override;
    /// Counts the seconds of battle (the lifetime statistics).
    void Update() override;

private:
    void ShowTip(const std::string& text, const eng::Color* outline, float timer);

    float m_foughtSec = 0.f;
};
