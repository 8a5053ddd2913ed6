// What 攻击 and the health bar teach: a tap before the attack is due is
// remembered and fires when it is, the ring fills towards the next attack,
// a new hero is pointed at 攻击 until the first attack, and low health
// turns the health text red and pulses the screen's edges.

#include <gtest/gtest.h>

#include <string>

#include "battle/pp_controller.h"
#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/base_data.h"
#include "frame/game_manager.h"
#include "support/main_scene.h"
#include "support/scene_runner.h"

using namespace eng;
using testsupport::Hero;
using testsupport::MainScene;
using testsupport::SceneRunner;

namespace {
// Waits at most 400 steps for both a target and a running fight, then two seconds more without
// tapping, so callers start with an attack due and none made. It returns void because ASSERT_TRUE
// requires that.
void UntilEngaged(SceneRunner& run) {
    ASSERT_TRUE(
        run.StepUntil([&] { return Hero(run)->enemy.Get() != nullptr && BaseData::isFight; }, 400));
    run.StepSeconds(2.f);  // the first attack is due
}
}  // namespace

TEST(AttackFeedback, ATapBeforeTheAttackIsDueIsRememberedAndFiresWhenItIs) {
    auto run = MainScene();
    UntilEngaged(*run);
    PPController* h = Hero(*run);
    ASSERT_TRUE(run->Click("basePanel/Hit"));
    run->Step(2);
    EXPECT_EQ(h->attacksMade(), 1) << "due: the tap attacks at once";
    // Three taps while the lunge and the next interval run: one is kept.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(run->Click("basePanel/Hit"));
        run->Step(2);
    }
    // Readiness below 1 shows that the tap is held because the attack isn't due yet, not because
    // it went unnoticed.
    EXPECT_TRUE(h->tapQueued());
    EXPECT_LT(h->AttackReadiness(), 1.f);
    ASSERT_TRUE(run->StepUntil([&] { return h->attacksMade() == 2; }, 120))
        << "the remembered tap fires once the attack is due";
    EXPECT_FALSE(h->tapQueued());
    // As long as the wait in UntilEngaged that makes an attack due, so a second remembered tap
    // would have had time to fire.
    run->StepSeconds(2.f);
    EXPECT_EQ(h->attacksMade(), 2) << "the extra taps added nothing";
}

TEST(AttackFeedback, ATapWhileTheBattleIsStoppedIsDropped) {
    auto run = MainScene();
    UntilEngaged(*run);
    PPController* h = Hero(*run);
    GameManager::_instance->FightEnd();
    // The attack was already due, so only the stopped battle can keep this tap from counting.
    h->TapAttack();
    EXPECT_FALSE(h->tapQueued());
    GameManager::_instance->FightOpen();
    // Had the tap been held, reopening the fight would let it fire within these steps.
    run->Step(3);
    EXPECT_EQ(h->attacksMade(), 0);
}

TEST(AttackFeedback, TheFirstRunHintPointsAtAttackUntilTheFirstAttackOnlyForANewHero) {
    {
        auto run = MainScene();
        UntilEngaged(*run);
        EXPECT_NE(run->Find("FirstRunHint"), nullptr) << "a new hero is shown where to tap";
        Hero(*run)->TapAttack();
        run->Step(2);
        EXPECT_EQ(run->Find("FirstRunHint"), nullptr) << "gone after the first attack";
    }
    // No attack is made in this run, so the hint's absence comes from the saved level alone.
    auto run = MainScene([] { Prefs::SetInt("PlayerLevel", 12); });
    run->Step(5);
    EXPECT_EQ(run->Find("FirstRunHint"), nullptr) << "a player who has played sees none";
}

TEST(AttackFeedback, LowHealthTurnsTheHealthTextRedAndPulsesTheEdges) {
    struct Case {
        float health;
        // 0.2 and 0.19 pin the edge: exactly a fifth of full health doesn't warn yet, anything
        // tested below it does.
        bool warned;
    } cases[] = {{0.5f, false}, {0.2f, false}, {0.19f, true}, {0.01f, true}};
    for (const Case& c : cases) {
        auto run = MainScene([&] { Prefs::SetFloat("PercentageOfHP", c.health); });
        run->Step(5);
        EXPECT_EQ(run->Find("LowHealthVignette") != nullptr, c.warned) << c.health;
        const Text* hp = run->Find("UIHeroPanel/Tex_Hp")->GetComponent<Text>();
        // Red text is recognised by its low green channel; the same check must fail for the
        // healthy cases.
        EXPECT_EQ(hp->color.g < 0.5f, c.warned) << c.health;
    }
}

TEST(AttackFeedback, LevelUpWarnsBeforeTheNextLevelMeetsANewEnemyBand) {
    struct Case {
        int level;
        bool warned;
    } cases[] = {{8, false}, {9, true}, {10, false}, {89, true}, {99, true}, {100, false}};
    for (const Case& c : cases) {
        auto run = MainScene([&] { Prefs::SetInt("PlayerLevel", c.level); });
        run->Step(3);
        EXPECT_EQ(run->Find("btn_LevelUp/newBandWarning") != nullptr, c.warned) << c.level;
    }
}

TEST(AttackFeedback, TheSummonPageWarnsWhenTheBagIsFull) {
    // Four pets leave room and five fill the bag, so the pair tests both sides of the limit.
    for (int bag : {4, 5}) {
        auto run = MainScene([&] {
            Prefs::SetInt("SoulStone", 4);
            Prefs::SetInt("PetBagIndex", bag);
            // Fills the slots from 1 with IDs from 2 up, as pet ID 1 means no pet: a bag of 4
            // holds 2, 3, 4 and 5.
            for (int i = 1; i <= bag; ++i) Prefs::SetInt("PetBag" + std::to_string(i), i + 1);
        });
        ASSERT_TRUE(run->StepUntil([] { return BaseData::isFight; }, 400));
        // The summon page is reached through the pet panel, so the clicks must come in this order,
        // each with steps to take effect.
        ASSERT_TRUE(run->Click("OpenUIPetPanel"));
        run->Step(2);
        ASSERT_TRUE(run->Click("OpencallPanel"));
        run->Step(2);
        EXPECT_EQ(run->Find("bagFullWarning") != nullptr, bag == 5) << bag;
    }
}
