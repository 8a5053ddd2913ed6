#pragma once
// The achievements panel: thirty long-term goals of four kinds (days of
// play, mini-game trips, developer-boss defeats, videos watched) on three
// pages, each with its progress against the required count and a one-time
// diamond reward. Features report events through AddACCount (reached as
// GameManager::iAchievement); each report adds to the counter and saves it
// at once, whether or not the panel was ever opened.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "tables/cumulative_achievements.h"
#include "tables/cumulative_achievements_load.h"

class UIAchievement : public eng::Behaviour {
public:
    /// The four counters, saved under keys of the same names.
    enum AC_RewardType {
        AC_LandingDays = 0,
        AC_SpecialRewardGame = 1,
        AC_BeatDeveloper = 2,
        AC_ShowAD = 3
    };
    /// What an achievement pays; only Diamond can be claimed.
    enum RewardType { Diamond = 0, SoulStone = 1, Head = 2, Pet = 3, Null = 4 };

    /// Entry i shows achievement i: child 0 its text, child 1 the reward
    /// icon (its child 0 the amount, outlined), child 2 the claim control
    /// (its child 0 the label), child 3 the progress "(n/m)".
    std::vector<eng::Ref<eng::GameObject>> Achievements;
    /// Required counts, amounts and kinds, written at set-up; the scene
    /// sizes them like Achievements.
    std::vector<int> RewardRequires;
    std::vector<int> Rewards;
    std::vector<RewardType> rewardTypes;
    /// Element 0 the diamond icon, element 1 the soul-stone icon.
    std::vector<eng::SpritePtr> rewardIcon;
    /// The panel's copies of the four counters, by AC_RewardType (the
    /// fields named after the kinds would clash with the enum's names).
    int counts[4] = {0, 0, 0, 0};
    /// The pages, one shown at a time; Next/Before turn them, `page` says
    /// which ("2/3").
    std::vector<eng::Ref<eng::GameObject>> pageObjs;
    eng::Ref<eng::Button> Next;
    eng::Ref<eng::Button> Before;
    eng::Ref<eng::Text> page;
    int pageCount = 1;
    int maxPageCount = 3;
    CumulativeAchievementsLoad enemyWarehouseLoad;
    CumulativeAchievements enemyWarehouse;

    /// Adds `value` to the counter of `aC_RewardType` (panel copy and saved
    /// value) and writes it to the store at once.
    void AddACCount(AC_RewardType aC_RewardType, int value);

    /// The counter kind of achievement `index`: 0-6 days, 7-12 trips,
    /// 13-20 developer defeats, 21 and on videos.
    static AC_RewardType CounterKindOf(int index);

    /// Closes the panel; the battle goes on.
    void Close();

    void Start() override;
    /// Opening pauses the battle and refreshes the progress shown.
    void OnEnable() override;

private:
    void Reward(int rewardCount, RewardType rewardType, int index);
    void NextUpdatePage();
    void BeforeUpdatePage();
    RewardType GetRewardType(const std::string& nameValue) const;
    void AddListenerInit();
    void ShowPage();
    void RefreshProgress();
    void ShowClaimed(int index);
    /// The claim control's look: claimed, reached (gold) or not yet (dimmed).
    void ShowClaimState(int index, bool reached);

    bool m_setUp = false;
};
