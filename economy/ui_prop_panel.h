#pragma once
// The chest timer and the chest reward panel. While the battle runs and
// daily claims are left (SaveData::FlyADCount), every 280-359 s of fighting
// a flying chest is made from the template `RewardObj`; tapping it pauses
// the battle and opens the reward panel, whose reward is claimed by watching
// a rewarded video (or, for diamonds and soul stones, plainly) or given up.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class UIPropPanel : public eng::Behaviour {
public:
    /// What the panel offers; Weapon and Armor are never offered.
    enum RewardType { Diamond = 0, Weapon = 1, Armor = 2, SoulStone = 3, AutoAttack = 4 };

    static eng::Ref<UIPropPanel> _instance;

    /// Resource path of the flying chest's template.
    std::string RewardObj = "RewardObj";
    /// Seconds of fighting before the next chest; redrawn in Start.
    float Rewardtimer = 300.f;
    /// Time since the last whole second was counted.
    float timer = 0.f;
    /// The panel as a whole (the dimmed layer over the battle).
    eng::Ref<eng::GameObject> rewardPanel;
    /// Icons: 0 diamonds, 1 soul stones, 2 auto-attack.
    std::vector<eng::SpritePtr> rewardUIShow;
    RewardType rewardType = Diamond;
    /// The page of kinds 0 and 1.
    eng::Ref<eng::GameObject> rewardPanel1;
    eng::Ref<eng::Text> Tex_rewardCount;
    eng::Ref<eng::Image> rewardIcon;
    int rewardCount = 0;
    eng::Ref<eng::Button> receiveBtn;
    eng::Ref<eng::Button> VideoReceiveBtn;
    eng::Ref<eng::Button> Close1;
    /// The special-reward page (kind 2).
    eng::Ref<eng::GameObject> rewardPanel2;
    eng::Ref<eng::Text> Tex_reward;
    eng::Ref<eng::Image> rewardIcon2;
    eng::Ref<eng::Button> giveUpBtn;
    eng::Ref<eng::Button> VideoReceiveBtn2;
    eng::Ref<eng::Button> Close2;

    /// Anchored x at which a chest appears (just off the right edge of the
    /// 1334-wide reference screen).
    static constexpr float kChestStartX = 688.f;
    /// Interval of chests in seconds of fighting: [280, 360).
    static constexpr int kIntervalMinSec = 280;
    static constexpr int kIntervalEndSec = 360;
    /// Auto-attack given by a chest, in seconds.
    static constexpr float kAutoAttackSec = 300.f;
    /// Every claim tip stays this long.
    static constexpr float kClaimTipSec = 5.f;

    /// Opens the panel for reward kind `value` after the chest `rewardObj`
    /// was tapped: preloads a chest video, binds the video buttons, pauses
    /// the battle, destroys the chest, shows the kind's page.
    void ShowRewardPanel(int value, eng::Ref<eng::GameObject> rewardObj);
    /// The claim by video: one daily claim used, the video amount granted,
    /// panel closed, battle resumed.
    void Reward();
    /// The plain claim of kinds 0 and 1.
    void NormalReward();
    /// Unbinds the video buttons, hides the pages, resumes the battle.
    void CloseAllPanel();
    /// The kind that chests offer: 2 (auto-attack).
    int Probability() const { return 2; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SpawnChest();
    void BindVideo(eng::Button* b);
};
