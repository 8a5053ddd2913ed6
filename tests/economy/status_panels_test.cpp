// The hero and enemy status blocks, the level-up and potion bar, and the
// death panel (the battle paused behind it, one choice per opening), in the
// real main scene.

#include <gtest/gtest.h>

#include <functional>

#include "battle/pp_controller.h"
#include "battle/ui_experience_panel.h"
#include "economy/example.h"
#include "economy/ui_die_panel.h"
#include "economy/ui_hero_panel.h"
#include "economy/ui_pet_panel.h"
#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/grey.h"
#include "engine/ui/image.h"
#include "frame/base_data.h"
#include "frame/game_manager.h"
#include "frame/save_data.h"
#include "goals/sign_panel_ui.h"
#include "scenes/scenes.h"
#include "support/main_scene.h"
#include "support/scene_runner.h"

using namespace eng;
using testsupport::DieInBattle;
using testsupport::Hero;
using testsupport::MainScene;
using testsupport::PastLoading;
using testsupport::SceneRunner;
using testsupport::TipShowing;
using Outcome = ScriptedAdService::Outcome;

namespace {
// Boots the real main scene and drives its status panels as a player would, checking labels,
// button states, saved values and whether the battle runs. Tests seed Prefs in the callback given
// to MainScene, step frames, press objects by name, then read the result back from the labels,
// Prefs and the statics SaveData::Level and BaseData::isFight. The death-panel tests share one
// rule: isFight stays false until the panel itself is dismissed. Here a null from Find means that
// the object is not showing, so panels that may be hidden are reached through FindAny instead.
std::string IconOf(SceneRunner& run, const std::string& slot) {
    Image* img = run.Find(slot + "/Icon")->GetComponent<Image>();
    return img->sprite ? img->sprite->path : "";
}
// Uses FindAny so that a panel the test has not opened can still be reached. The result is
// dereferenced unchecked, so the name has to exist in the scene.
template <class T>
T* Panel(SceneRunner& run, const std::string& name) {
    return run.FindAny(name)->GetComponent<T>();
}
}  // namespace

// The cases sit on the edges of the rule: at level 1 the price is 48, so 48 coins enable the
// button and 47 do not. At level 100 a million coins change nothing, because the label gives the
// top-level text in place of a price.
TEST(ExpansionBar, PriceAgainstCoinsAndTheTopLevel) {
    struct Case {
        int level, coins;
        const char* text;
        bool usable;
    } cases[] = {{1, 48, "48", true}, {1, 47, "48", false}, {100, 1000000, "等级已满", false}};
    for (const Case& c : cases) {
        auto run = MainScene([&] {
            Prefs::SetInt("PlayerLevel", c.level);
            Prefs::SetInt("Coin", c.coins);
        });
        run->Step(2);
        EXPECT_EQ(run->TextOf("tex_LevelUp"), c.text) << c.level << "/" << c.coins;
        EXPECT_EQ(run->Interactable("btn_LevelUp"), c.usable) << c.level << "/" << c.coins;

        // Pressed past the loading screen: the exact price buys the level; a
        // coin short buys nothing.
        PastLoading(*run);
        // The click's result is not asserted, since two of the three cases press a disabled
        // button. What counts is that level and coins then stay as they were.
        run->Click("btn_LevelUp");
        EXPECT_EQ(SaveData::Level, c.usable ? c.level + 1 : c.level) << c.level << "/" << c.coins;
        // The affordable case starts with exactly the price, so 48 - 48 leaves 0 coins.
        EXPECT_EQ(Prefs::GetInt("Coin"), c.usable ? 0 : c.coins) << c.level << "/" << c.coins;
    }
}

TEST(ExpansionBar, LevelUpSpendsThePriceAndPotionsFollowTheStock) {
    auto run = MainScene([] { Prefs::SetInt("Coin", 100); });
    // Waits out the loading screen, whose fade-in lasts 2 s, so that the clicks below reach the
    // buttons.
    run->StepSeconds(2.2f);
    EXPECT_EQ(run->TextOf("HpRestore/Count"), "X 0");
    EXPECT_FALSE(run->Interactable("HpRestore"));
    GameManager::_instance->AddHpRestore(1);
    // The stock changed outside the panel, so a frame has to pass before the label and the button
    // are read again.
    run->Step();
    EXPECT_EQ(run->TextOf("HpRestore/Count"), "X 1");
    ASSERT_TRUE(run->Click("btn_LevelUp"));
    EXPECT_EQ(SaveData::Level, 2);
    EXPECT_EQ(Prefs::GetInt("Coin"), 52);
    // The two 52s are different quantities that happen to be equal: 100 - 48 = 52 coins are left,
    // and the label now shows the price of the next level, which is also 52.
    EXPECT_EQ(run->TextOf("tex_LevelUp"), "52");
    ASSERT_TRUE(run->Click("HpRestore"));
    EXPECT_EQ(Prefs::GetInt("HpRestore"), 0);
    run->Step();
    EXPECT_EQ(run->TextOf("HpRestore/Count"), "X 0");
}

// The hero carries a weapon but no armour and no pet, so one scene covers both a filled slot and
// the empty-slot text and icon.
TEST(HeroPanel, StatsSlotsAndTalentPoints) {
    auto run = MainScene([] {
        Prefs::SetInt("weaponID", 2);
        Prefs::SetInt("Durable", 17);
    });
    run->Step(2);
    EXPECT_EQ(run->TextOf("Tex_Hp"), "HP:16667/16667");
    EXPECT_EQ(run->TextOf("UIHeroPanel/Tex_Rate"), "Rate:140") << "rate shown x10";
    EXPECT_EQ(run->TextOf("Weapon/Text"), "17/20") << "current before maximum";
    EXPECT_EQ(IconOf(*run, "Weapon"), "WeaponAnim/WeaponSprites/WoodenSword");
    EXPECT_EQ(run->TextOf("Armor/Text"), "暂无装备");
    EXPECT_EQ(IconOf(*run, "Armor"), "Armor/NullArmor");
    EXPECT_EQ(run->TextOf("Pet/Text"), "暂无装备");
    UIHeroPanel* panel = UIHeroPanel::_instance.Get();
    // The three calls build on each other and their order matters: 0 leaves the key unwritten, -1
    // from 0 is held at 0 but does write the key, and 5 then raises the count from 0 to 1, not to
    // 5.
    panel->SetTalentCountNum(0);
    EXPECT_FALSE(Prefs::HasKey("TalentCount")) << "0 changes and saves nothing";
    panel->SetTalentCountNum(-1);
    // The fallback of -5 tells a stored 0 from a missing key, so this line also proves that the
    // value was saved.
    EXPECT_EQ(Prefs::GetInt("TalentCount", -5), 0) << "never below 0, and saved";
    panel->SetTalentCountNum(5);
    EXPECT_EQ(Prefs::GetInt("TalentCount"), 1) << "one point per call";
    EXPECT_EQ(run->TextOf("TalentCountNum"), "1");
}

TEST(EnemyPanel, ShowsTheEnemyInFrontOfTheHeroOnly) {
    auto run = MainScene();
    run->Step();
    EXPECT_EQ(run->Find("UIEnemyPanel/Panel"), nullptr) << "hidden while the first enemy walks in";
    // The frame on which the enemy arrives is not fixed, so the test polls, giving up after 200
    // frames.
    ASSERT_TRUE(run->StepUntil([&] { return run->Find("UIEnemyPanel/Panel") != nullptr; }, 200));
    EXPECT_FALSE(run->TextOf("UIEnemyPanel/Panel/Tex_Name").empty());
    // rfind with position 0 is a starts-with test; the numbers after the prefix depend on the
    // enemy and are left open.
    EXPECT_EQ(run->TextOf("UIEnemyPanel/Panel/Tex_Hp").rfind("HP:", 0), 0u);
    EXPECT_EQ(run->Find("UIEnemyPanel")->GetComponent<Image>()->color.a, 1.f);
}

// Covers the price of 2 soul stones from both sides and the way out without any: 1 stone is
// refused, 2 are spent down to 0 with level 20 kept, and giving up with 0 stones halves level 20
// to 10.
TEST(DiePanel, RevivalForSoulStonesAndGivingUp) {
    struct Case {
        int stones;
        bool giveUp;
    } cases[] = {{1, false}, {2, false}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stones);
        auto run = MainScene([&] {
            Prefs::SetInt("SoulStone", c.stones);
            Prefs::SetInt("PlayerLevel", 20);
        });
        // Waits for an enemy and a running battle first; otherwise isFight could be false below
        // for a reason that has nothing to do with the death.
        ASSERT_TRUE(
            run->StepUntil([&] { return Hero(*run)->enemy.Get() && BaseData::isFight; }, 400));
        PPController* h = Hero(*run);
        // One point more than the current health takes the hero below zero whatever the level's
        // maximum is.
        h->Hurt(h->hp + 1.f);
        run->Step(2);
        ASSERT_NE(run->Find("UIDiePanel"), nullptr) << "shown at zero health";
        EXPECT_FALSE(BaseData::isFight) << "the battle waits";
        if (c.giveUp) {
            ASSERT_TRUE(run->Click("giveUp"));
            EXPECT_EQ(SaveData::Level, 10) << "the penalty, once";
        } else {
            ASSERT_TRUE(run->Click("reliveBtn2"));
            if (c.stones < 2) {
                EXPECT_TRUE(TipShowing(*run, "魂石数量不足"));
                // A refused purchase leaves the panel open, so this case must skip the checks
                // after the branch, which expect a closed panel and a resumed battle.
                EXPECT_NE(run->Find("UIDiePanel"), nullptr) << "the panel stays";
                continue;
            }
            EXPECT_EQ(Prefs::GetInt("SoulStone"), 0);
            EXPECT_EQ(SaveData::Level, 20);
        }
        run->Step();
        EXPECT_EQ(run->Find("UIDiePanel"), nullptr);
        EXPECT_TRUE(BaseData::isFight);
        // Both ways out end with full health: the saved share is back at 1, so a restart would not
        // load a dead hero.
        EXPECT_FLOAT_EQ(Prefs::GetFloat("PercentageOfHP"), 1.f);
        EXPECT_GT(h->hp, 0.f);
    }
}

TEST(DiePanel, ADeadHeroStaysPausedThroughARestartBehindThePanel) {
    // Saved dead: the panel shows on the first frame, and the loading
    // screen's fade-in ending 2 s later must not start the battle under it.
    auto run = MainScene([] {
        Prefs::SetFloat("PercentageOfHP", -0.05f);
        Prefs::SetFloat("AutoAttackTime", 100.f);
    });
    run->Step(900);
    EXPECT_NE(run->Find("UIDiePanel"), nullptr);
    EXPECT_FALSE(BaseData::isFight);
    // Reading with a fallback of 0 accepts a key that was never written as well as a stored 0.
    EXPECT_EQ(Prefs::GetInt("killCount", 0), 0) << "no kills behind the panel";
    EXPECT_EQ(Prefs::GetInt("Coin", 0), 0);
    EXPECT_EQ(Prefs::GetInt("FlyADTimer", 0), 0) << "the chest timer waits";
    EXPECT_LE(Hero(*run)->hp, 0.f);
}

// Each case calls one route that could restart the battle while the death panel is up. The closing
// methods are called directly, so those panels need not have been opened first.
TEST(DiePanel, NoOtherResumerStartsTheBattleBehindIt) {
    struct Case {
        const char* who;
        std::function<void(SceneRunner&)> resume;
    } cases[] = {
        {"the game manager itself", [](SceneRunner&) { GameManager::_instance->FightOpen(); }},
        {"the training panel closing",
         [](SceneRunner& r) { Panel<UIExperiencePanel>(r, "UIExperiencePanel")->Close(); }},
        {"the sign-in panel closing",
         [](SceneRunner& r) { Panel<SignPanelUI>(r, "SignPanelUI")->ClosePanel(); }},
        {"the pet panel closing",
         [](SceneRunner& r) { Panel<UIPetPanel>(r, "UIPetPanel")->CloseUIPetPanel(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        auto run = MainScene([] { Prefs::SetInt("PlayerLevel", 20); });
        DieInBattle(*run);
        c.resume(*run);
        // Keeps stepping after the call so that a resume arriving some frames later would be
        // caught too.
        run->Step(120);
        EXPECT_FALSE(BaseData::isFight);
        EXPECT_NE(run->Find("UIDiePanel"), nullptr);
        ASSERT_TRUE(run->Click("giveUp"));
        run->Step();
        EXPECT_TRUE(BaseData::isFight) << "the panel's own dismissal resumes it";
    }
}

TEST(DiePanel, WhileTheRevivalVideoIsOnItsWayTheOtherChoicesAreDead) {
    // Each way the video can end without a revival gives the choices back.
    struct Case {
        Outcome outcome;
        float secondsUntilGone;
    } cases[] = {
        {Outcome::NeverCached, 11.f}, {Outcome::CloseEarly, 0.1f}, {Outcome::VideoError, 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        auto run = MainScene([] {
            Prefs::SetInt("PlayerLevel", 20);
            Prefs::SetInt("SoulStone", 5);
        });
        // Has to be queued before the death, because the panel requests its video on opening and
        // that request takes the queued outcome.
        run->ads().QueueOutcome(c.outcome);  // the death panel's preload
        DieInBattle(*run);
        UIDiePanel* panel = Panel<UIDiePanel>(*run, "UIDiePanel");
        ASSERT_TRUE(run->Click("reliveBtn"));
        // Only a video that is not cached keeps the choice pending long enough to look at; the
        // other two outcomes are expected to be over within 0.1 s.
        if (c.outcome == Outcome::NeverCached) {
            EXPECT_EQ(panel->choice(), UIDiePanel::Choice::Video);
            EXPECT_TRUE(IsGreyed(run->Find("giveUp")));
            EXPECT_TRUE(IsGreyed(run->Find("reliveBtn2")));
            // The click is expected to land on the greyed button and return true. The refusal is
            // therefore proved by the unchanged level and stones, not by the click's result.
            ASSERT_TRUE(run->Click("giveUp"));
            ASSERT_TRUE(run->Click("reliveBtn2"));
            panel->On_GiveUp();  // not even a direct call takes it
            EXPECT_EQ(SaveData::Level, 20) << "no penalty while the video is on its way";
            EXPECT_EQ(Prefs::GetInt("SoulStone"), 5);
            EXPECT_NE(run->Find("UIDiePanel"), nullptr);
        }
        run->StepSeconds(c.secondsUntilGone);
        EXPECT_EQ(panel->choice(), UIDiePanel::Choice::None);
        EXPECT_FALSE(IsGreyed(run->Find("giveUp")));
        ASSERT_TRUE(run->Click("giveUp"));
        // Level 20 to 10 is a single penalty, so the attempts made while the video was pending
        // left nothing behind to be applied later.
        EXPECT_EQ(SaveData::Level, 10) << "giving up works again";
        EXPECT_EQ(run->Find("UIDiePanel"), nullptr);
    }
}

TEST(DiePanel, AfterGivingUpTheRevivalVideoIsDead) {
    auto run = MainScene([] { Prefs::SetInt("PlayerLevel", 20); });
    DieInBattle(*run);
    run->Step();
    Example* videos = GameManager::_instance->example.Get();
    ASSERT_TRUE(videos->IsCached()) << "the revival video is ready";
    ASSERT_TRUE(run->Click("giveUp"));
    ASSERT_EQ(SaveData::Level, 10);
    // Asks for the ready video after the choice has been made, as a late press would. The steps
    // that follow give any reward time to arrive.
    videos->ShowRewardAdCoin();
    run->Step(2);
    EXPECT_FALSE(TipShowing(*run, "玩家复活成功")) << "no revival after the penalty";
    EXPECT_EQ(run->Find("UIDiePanel"), nullptr);
    EXPECT_EQ(SaveData::Level, 10);

    // The next death opens the panel afresh, with every choice alive.
    DieInBattle(*run);
    // The second death happens in the same scene, so a choice left over from the first opening
    // would show up here.
    EXPECT_EQ(Panel<UIDiePanel>(*run, "UIDiePanel")->choice(), UIDiePanel::Choice::None);
    EXPECT_FALSE(IsGreyed(run->Find("giveUp")));
}
