// The achievements panel in the real main scene: claims at and below the
// required count, second claims, rows that pay no diamonds, the entry
// without a control, page turns, the developer shortcuts and the counts
// that features report.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "engine/resources/text_resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "frame/base_data.h"
#include "frame/game_manager.h"
#include "goals/developer_panel.h"
#include "goals/ui_achievement.h"
#include "scenes/scenes.h"
#include "support/game_run.h"
#include "support/scene_runner.h"

using namespace eng;
using testsupport::SceneRunner;
namespace fs = std::filesystem;

namespace {
// `preset` runs inside the runner's setup, after the scenes are registered, so what it writes to
// the store is there when the main scene starts. An empty one is skipped.
std::unique_ptr<SceneRunner> MainScene(std::function<void()> preset = {}) {
    auto run = std::make_unique<SceneRunner>("Game", [preset] {
        scenes::RegisterAll();
        if (preset) preset();
    });
    run->StepSeconds(2.2f);  // past the loading screen
    return run;
}

// Gathers the text of each tip still on screen. Tests that compare the whole vector therefore also
// fail on a stray or leftover tip, not just on a wrong one.
std::vector<std::string> Tips(SceneRunner& run) {
    std::vector<std::string> out;
    run.scene().ForEachObject([&](GameObject* g) {
        if (g->name == "Frame" && g->transform()->parent() &&
            g->transform()->parent()->gameObject()->name == "BGTip(Clone)")
            if (auto* t = g->GetComponent<Text>()) out.push_back(t->text);
    });
    return out;
}

// Opens the panel on the page of entry `i`.
void OpenAt(SceneRunner& run, int i) {
    ASSERT_TRUE(run.Click("OpenUIAchievement"));
    run.Step();
    // A page holds ten entries, so i / 10 presses are needed from the first page: entry 8 takes
    // none, 13 one, 28 two.
    for (int p = 0; p < i / 10; ++p) {
        ASSERT_TRUE(run.Click("Next"));
        run.Step();
    }
}

// The ASSERT in this helper leaves only the helper; the caller goes on with its own checks. The
// Step lets the press take effect before the caller reads labels or the store.
void Claim(SceneRunner& run, int i) {
    ASSERT_TRUE(run.Click("Achievements" + std::to_string(i) + "/Reward"));
    run.Step();
}
}  // namespace

TEST(Achievements, ClaimAtTheCountNotOneBelow) {
    // Each goal comes as a pair, at its required count and one below, so a comparison off by one
    // fails in one of the two: 25 pays 15, 24 pays nothing.
    struct Case {
        int entry;
        const char* counter;
        int count;
        int reward;  // 0: refused
    } cases[] = {
        {0, "AC_LandingDays", 1, 5},         {0, "AC_LandingDays", 0, 0},
        {8, "AC_SpecialRewardGame", 60, 30}, {8, "AC_SpecialRewardGame", 59, 0},
        {13, "AC_BeatDeveloper", 25, 15},    {13, "AC_BeatDeveloper", 24, 0},
        {28, "AC_ShowAD", 400, 500},         {28, "AC_ShowAD", 399, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.entry) + " at " + std::to_string(c.count));
        // Each case gets a scene of its own. The diamond checks below compare with this case's
        // reward alone, so they depend on nothing being carried over from the case before.
        auto run = MainScene([&] { Prefs::SetInt(c.counter, c.count); });
        OpenAt(*run, c.entry);
        Claim(*run, c.entry);
        const std::string key = "AC_AChieMent" + std::to_string(c.entry);
        const std::string label =
            run->TextOf("Achievements" + std::to_string(c.entry) + "/Reward/Text");
        if (c.reward > 0) {
            EXPECT_EQ(Prefs::GetInt("Diamond"), c.reward);
            EXPECT_EQ(Prefs::GetInt(key), 1);
            EXPECT_EQ(label, "已领取");
            EXPECT_EQ(Tips(*run),
                      std::vector<std::string>{"成就领取，钻石+" + std::to_string(c.reward)});
        } else {
            EXPECT_EQ(Prefs::GetInt("Diamond"), 0);
            // HasKey is stricter than reading 0: a refused claim mustn't write the flag at all.
            EXPECT_FALSE(Prefs::HasKey(key));
            EXPECT_EQ(label, "领取");
            EXPECT_EQ(Tips(*run), std::vector<std::string>{"未达到领取条件"});
        }
    }
}

TEST(Achievements, AReachedGoalStandsOutFromOnesNotYetReachedAndFromClaimedOnes) {
    // Landing days 3: entries 0 and 1 reached (0 already claimed), 2 not yet.
    auto run = MainScene([] {
        Prefs::SetInt("AC_LandingDays", 3);
        Prefs::SetInt("AC_AChieMent0", 1);
    });
    OpenAt(*run, 0);
    // Sprite and tint are taken together because each tells a different state apart: claimed from
    // reached by the sprite, not yet reached by the tint.
    auto look = [&](int i) {
        GameObject* c = run->Find("Achievements" + std::to_string(i) + "/Reward");
        return std::pair{c->GetComponent<Image>()->sprite, c->GetComponent<Image>()->color};
    };
    const auto [claimedSprite, claimedTint] = look(0);
    const auto [reachedSprite, reachedTint] = look(1);
    const auto [notYetSprite, notYetTint] = look(2);
    EXPECT_NE(claimedSprite, reachedSprite) << "claimed and claimable look alike";
    EXPECT_EQ(reachedTint, Color::White()) << "a claimable goal is in full colour";
    // Full colour has a red channel of 1, so anything under 0.7 is plainly darker; the button's
    // text has to follow its picture.
    EXPECT_LT(notYetTint.r, 0.7f) << "a goal not yet reached is dimmed";
    EXPECT_LT(run->Find("Achievements2/Reward/Text")->GetComponent<Text>()->color.r, 0.7f);
    // Claiming it turns it into a claimed one, in full colour.
    Claim(*run, 1);
    // Compares both parts of the pair, so entry 1 must take on the claimed sprite and keep the
    // full tint.
    EXPECT_EQ(look(1), look(0));
    // It can still be pressed, and says why it pays nothing yet.
    Claim(*run, 2);
    const auto tips = Tips(*run);
    // Searched for, not compared as a whole list: the tip from claiming entry 1 a moment ago may
    // still be on screen.
    EXPECT_NE(std::find(tips.begin(), tips.end(), "未达到领取条件"), tips.end());
}

TEST(Achievements, ASecondClaimPaysNothingAlsoAfterARestart) {
    auto run = MainScene([] { Prefs::SetInt("AC_LandingDays", 3); });
    OpenAt(*run, 0);
    Claim(*run, 1);
    // Without this wait the list below could hold the success tip next to the refusal.
    run->StepSeconds(5.5f);  // the first tip is gone
    Claim(*run, 1);
    EXPECT_EQ(Tips(*run), std::vector<std::string>{"该奖励已被领取"});
    // One payment of 10; a second claim that paid would make it 20.
    EXPECT_EQ(Prefs::GetInt("Diamond"), 10);

    // Next start: the flags of the store decide the labels, and still refuse.
    auto again = MainScene([] {
        // The restart is played by seeding the flags in a new scene. No diamonds are seeded, so
        // the 0 at the end shows that the refused claim paid nothing.
        Prefs::SetInt("AC_LandingDays", 3);
        Prefs::SetInt("AC_AChieMent1", 1);
        Prefs::SetInt("AC_AChieMent4", 1);
    });
    OpenAt(*again, 0);
    // Entry 4 was not claimed anywhere in this test, so its label can come only from the saved
    // flag. The other eight rows show that a flag marks just its own row.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(again->TextOf("Achievements" + std::to_string(i) + "/Reward/Text"),
                  (i == 1 || i == 4) ? "已领取" : "领取")
            << i;
    Claim(*again, 1);
    EXPECT_EQ(Tips(*again), std::vector<std::string>{"该奖励已被领取"});
    EXPECT_EQ(Prefs::GetInt("Diamond"), 0);
}

TEST(Achievements, RowsThatPayNoDiamondsDoNothingWhenPressed) {
    // A data root of its own: the shipped tables with rows 1-5 paying other
    // kinds (and a Diamond spelt in lower case).
    testsupport::TempDir dir("idle-goal-rows");
    const fs::path shipped = IDLE_SOURCE_DIR "/data";
    // The whole data directory is copied and one table then replaced, so the scene still finds the
    // others.
    fs::copy(shipped, dir.path(), fs::copy_options::recursive);
    {
        std::ofstream t(dir / "CsvLoad/CumulativeAchievements.csv", std::ios::trunc);
        t << "ID,Introduce,RewardType,RewardRequire,Reward\n0,首次登陆,Diamond,1,5\n1,魂石之礼,"
             "SoulStone,1,7\n"
             "2,头饰之礼,Head,1,2\n3,守护之礼,Pet,1,3\n4,小写钻石,diamond,1,9\n5,金币,Coin,1,4\n";
        // Filler up to entry 29 keeps the table at 30 rows, matching the panel's three pages of
        // ten. Their requirement of 1000 lies above the 100 seeded below.
        for (int i = 6; i < 30; ++i) t << i << ",目标" << i << ",Diamond,1000,1\n";
    }
    auto run = MainScene([&] {
        // The root has to change during setup, before the scene reads its tables.
        Resources::SetDataRoot(dir.path().string());
        Prefs::SetInt("AC_LandingDays", 100);
    });
    OpenAt(*run, 0);
    // A soul-stone row still shows its icon and amount, in the red tint.
    GameObject* stone = run->Find("Achievements1/Icon");
    EXPECT_EQ(stone->GetComponent<Image>()->sprite->path, "Coin/soulstone");
    EXPECT_EQ(run->TextOf("Achievements1/Icon/Amount"), "7");
    EXPECT_EQ(run->Find("Achievements1/Icon/Amount")->GetComponent<Outline>()->effectColor,
              BaseData::RedColorDiaTex);
    EXPECT_EQ(run->TextOf("Achievements0/Icon/Amount"), "5");
    // Row 4 differs from a paying row only in its lower-case "diamond", so it shows that the
    // reward type is matched exactly.
    for (int i = 1; i <= 5; ++i) {
        Claim(*run, i);
        EXPECT_EQ(run->TextOf("Achievements" + std::to_string(i) + "/Reward/Text"), "领取") << i;
        EXPECT_FALSE(Prefs::HasKey("AC_AChieMent" + std::to_string(i))) << i;
    }
    // Not even the refusal 未达到领取条件 appears: these rows ignore the press instead of turning it
    // down.
    EXPECT_TRUE(Tips(*run).empty());
    EXPECT_EQ(Prefs::GetInt("Diamond"), 0);
    EXPECT_EQ(Prefs::GetInt("SoulStone"), 0);
}

TEST(Achievements, TheLastEntryShowsItsGoalButHasNoControl) {
    // The count meets the goal, so it can't be the reason why nothing is paid.
    auto run = MainScene([] { Prefs::SetInt("AC_ShowAD", 500); });
    OpenAt(*run, 29);
    EXPECT_EQ(run->TextOf("Achievements29/Introduce"), "累计观看500次广告");
    EXPECT_EQ(run->TextOf("Achievements29/Progress"), "(500/500)");
    EXPECT_EQ(run->Find("Achievements29/Reward")->GetComponent<Button>(), nullptr);
    // Entry 28 on the same page is the counterpart: its control is found by the same lookup, so
    // the null above belongs to entry 29 itself.
    EXPECT_NE(run->Find("Achievements28/Reward")->GetComponent<Button>(), nullptr);
    // The result of Click is left unchecked, since there is no button to take it; only the lack of
    // any effect matters.
    run->Click("Achievements29/Reward");
    run->Step();
    EXPECT_TRUE(Tips(*run).empty());
    EXPECT_EQ(Prefs::GetInt("Diamond"), 0);
}

TEST(Achievements, PagesStopAtBothEnds) {
    auto run = MainScene();
    ASSERT_TRUE(run->Click("OpenUIAchievement"));
    run->Step();
    EXPECT_EQ(run->TextOf("UIAchievement/Card/page"), "1/3");
    // The steps build on each other in one open panel. From index 1, three presses of Next reach 2
    // and then change nothing; from there, four of Before reach 0 after two and stay.
    const struct {
        const char* press;
        int times;
        const char* shown;
        int page;
    } steps[] = {{"Before", 1, "1/3", 0},
                 {"Next", 1, "2/3", 1},
                 {"Next", 3, "3/3", 2},
                 {"Before", 4, "1/3", 0}};
    for (const auto& st : steps) {
        for (int k = 0; k < st.times; ++k) {
            ASSERT_TRUE(run->Click(st.press));
            run->Step();
        }
        EXPECT_EQ(run->TextOf("UIAchievement/Card/page"), st.shown);
        // Exactly the current page may be found. Both others must be hidden, so a turn that leaves
        // the old page showing fails.
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(run->Find("pageObjs" + std::to_string(p)) != nullptr, p == st.page)
                << st.shown << " page " << p;
    }
}

TEST(Achievements, ReportedCountsAreSavedAndShownWhenThePanelOpens) {
    auto run = MainScene();
    OpenAt(*run, 21);
    // The first opening shows the count at 0, so the later "(3/10)" proves that the panel
    // refreshes when it is opened again.
    EXPECT_EQ(run->TextOf("Achievements21/Progress"), "(0/10)");
    ASSERT_TRUE(run->Click("CloseUIAchievement"));
    run->Step();
    // The fight runs while the panel is closed and must be off again once it is open.
    EXPECT_TRUE(BaseData::isFight);
    GameManager::_instance->iAchievement->AddACCount(UIAchievement::AC_ShowAD, 3);
    // Read before the panel is reopened: the report itself writes the store, whether or not
    // anything is on screen.
    EXPECT_EQ(Prefs::GetInt("AC_ShowAD"), 3);
    ASSERT_TRUE(run->Click("OpenUIAchievement"));
    run->Step();
    EXPECT_FALSE(BaseData::isFight);
    EXPECT_EQ(run->TextOf("Achievements21/Progress"), "(3/10)");
}

TEST(Achievements, DeveloperShortcutsOnlyInDeveloperRuns) {
    {
        auto run = MainScene();
        // Find gives null for a hidden object too, so it could not tell a hidden panel from one
        // that isn't there.
        EXPECT_EQ(run->FindAny("DeveloperPanel"), nullptr);
    }
    auto run = MainScene([] {
        // The mode is needed only while the scene is set up. It is switched off again right after,
        // so later tests get an ordinary run, while the shortcuts of this one keep working.
        goals::SetDeveloperMode(true);
        Prefs::SetInt("PlayerLevel", 40);
        Prefs::SetInt("Coin", 900);
    });
    goals::SetDeveloperMode(false);
    ASSERT_TRUE(run->Click("OpenUIUserPanel"));
    run->Step();
    ASSERT_TRUE(run->Click("AddDayCount"));
    run->Step();
    // Pressed after AddDayCount on purpose for the last check: the reset takes level 40 and 900
    // coins down to 1 each, but must leave the added day.
    ASSERT_TRUE(run->Click("LevelZero"));
    run->Step();
    EXPECT_EQ(Prefs::GetInt("PlayerLevel"), 1);
    EXPECT_EQ(Prefs::GetInt("Coin"), 1);
    // The user panel is closed before OpenAt presses a button of the main screen.
    ASSERT_TRUE(run->Click("DisAllPanel"));
    run->Step();
    // One day of play makes the first goal claimable within the same run.
    OpenAt(*run, 0);
    Claim(*run, 0);
    // No landing days were seeded, so the 5 diamonds of entry 0 rest on the day added by the
    // shortcut.
    EXPECT_EQ(Prefs::GetInt("Diamond"), 5);
    EXPECT_EQ(run->TextOf("Achievements0/Reward/Text"), "已领取");
}
