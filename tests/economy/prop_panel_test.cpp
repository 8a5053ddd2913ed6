// The chest timer, the flying chest and the chest reward panel in the real
// main scene, with scripted videos.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "economy/ui_prop_panel.h"
#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "engine/resources/templates.h"
#include "engine/ui/rect_transform.h"
#include "frame/base_data.h"
#include "frame/game_manager.h"
#include "frame/save_data.h"
#include "presentation/reward_sin_move.h"
#include "scenes/scenes.h"
#include "support/main_scene.h"
#include "support/scene_runner.h"

using namespace eng;
using testsupport::MainScene;
using testsupport::SceneRunner;

namespace {
// Past the loading screen's fade-in, the battle running.
void ToBattle(SceneRunner& run) {
    // A fatal gtest assertion needs a function returning void and leaves only that function, so
    // after a timeout of 400 frames the calling test still goes on with its next line.
    ASSERT_TRUE(run.StepUntil([] { return BaseData::isFight; }, 400));
}
// The cast is unchecked, so the object passed in must be a UI object with a RectTransform.
Vec2 Anchored(GameObject* g) {
    return static_cast<RectTransform*>(g->transform())->anchoredPosition();
}
}  // namespace

// The saved count of 123 moves only when claims are left and the fight is running. Each of the
// other two rows takes away one of these conditions.
TEST(ChestTimer, CountsOnlyFoughtSecondsWhileClaimsAreLeft) {
    struct Case {
        const char* what;
        int claims;
        bool paused;
        int expectTimer;  // after 10 s past the loading screen
    } cases[] = {
        {"no claims left: the saved count stays", 0, false, 123},
        {"a paused fight does not count", 10, true, 123},
        {"a running fight counts whole seconds", 10, false, 133},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto run = MainScene([&] {
            Prefs::SetInt("FlyADCount", c.claims);
            Prefs::SetInt("FlyADTimer", 123);
        });
        ToBattle(*run);
        EXPECT_EQ(Prefs::GetInt("FlyADTimer"), 123) << "the loading screen's pause did not count";
        if (c.paused) GameManager::_instance->FightEnd();
        // A counted second drops its remainder: at 1/60 s a frame it takes 61.
        run->StepSeconds(10.5f);
        // At 60 frames a second, 10.5 s are 630 frames. Ten counts of 61 frames need 610 and an
        // eleventh would need 671, so 123 becomes 133. Exactly 10 s would give only nine counts.
        EXPECT_EQ(Prefs::GetInt("FlyADTimer"), c.expectTimer);
        EXPECT_EQ(run->Find("RewardObj(Clone)"), nullptr);
    }
}

TEST(ChestTimer, ASavedCountPastTheDrawnIntervalBringsAChestInTheFirstSecond) {
    auto run = MainScene([] { Prefs::SetInt("FlyADTimer", 300); });
    run->Step();
    // The interval is drawn at random from 280 up to 360 and could lie above the saved 300.
    // Setting it to 290 makes the chest due at the first counted second whatever was drawn.
    UIPropPanel::_instance->Rewardtimer = 290.f;
    ToBattle(*run);
    run->StepSeconds(1.02f);
    run->Step(2);
    GameObject* chest = run->Find("UIPropPanel/RewardObj(Clone)");
    ASSERT_NE(chest, nullptr) << "a child of the panel";
    // The default of -1 tells a stored 0 from a key that is absent.
    EXPECT_EQ(Prefs::GetInt("FlyADTimer", -1), 0) << "the count starts again";
    const float interval = UIPropPanel::_instance->Rewardtimer;
    EXPECT_GE(interval, 280.f);
    EXPECT_LT(interval, 360.f);
    EXPECT_LT(Anchored(chest).x, UIPropPanel::kChestStartX) << "drifting left from x 688";
    // The chest drifts 80 units a second, about 1.3 a frame, so a few frames after its birth it
    // has moved but is still within 10 units of its start.
    EXPECT_GT(Anchored(chest).x, UIPropPanel::kChestStartX - 10.f);
}

// A saved count of 400 lies above the longest interval, so the chest comes without fixing the
// interval first. The wait of 90 frames covers the 61 that the first counted second takes.
TEST(ChestTimer, TheChestOffersAutoAttackAndAVideoPaysIt) {
    auto run = MainScene([] {
        Prefs::SetInt("FlyADTimer", 400);
        Prefs::SetInt("FlyADCount", 4);
    });
    ToBattle(*run);
    ASSERT_TRUE(run->StepUntil([&] { return run->Find("RewardObj(Clone)") != nullptr; }, 90));
    run->Step(30);
    ASSERT_TRUE(run->Click("RewardObj(Clone)"));
    run->Step();
    EXPECT_EQ(run->Find("RewardObj(Clone)"), nullptr) << "the tapped chest is gone";
    ASSERT_NE(run->Find("rewardPanel2"), nullptr);
    EXPECT_EQ(run->Find("rewardPanel1"), nullptr);
    EXPECT_EQ(run->TextOf("Tex_reward"), "自动攻击5分钟");
    EXPECT_FALSE(BaseData::isFight);
    ASSERT_EQ(run->ads().requests().size(), 1u) << "a chest video preloaded";
    EXPECT_EQ(run->ads().requests()[0].slotId, "sim-reward-flybox")
        << "from data/settings/ads.json";

    ASSERT_TRUE(run->Click("VideoReceiveBtn2"));
    run->Step(3);
    EXPECT_EQ(run->ads().showCount(), 1);
    EXPECT_EQ(SaveData::FlyADCount, 3);
    EXPECT_EQ(Prefs::GetInt("FlyADCount"), 3);
    // The five minutes offered are stored as 300 seconds. The tolerance leaves room for a
    // countdown that has already begun.
    EXPECT_NEAR(SaveData::AutoAttackTime, 300.f, 0.5f);
    EXPECT_EQ(run->Find("rewardPanel"), nullptr);
    EXPECT_TRUE(BaseData::isFight);
    EXPECT_EQ(run->TextOf("Canvas/rew"), "飞行宝箱");
}

// Kind 2 has two ways out, kinds 0 and 1 are left through Close1. Claims and diamonds start at 5
// and 7, so both a wrong charge and a wrong payout would show up.
TEST(ChestPanel, ClosingOrGivingUpSpendsNothing) {
    struct Case {
        int kind;
        const char* control;
    } cases[] = {{2, "Close2"}, {2, "giveUpBtn"}, {0, "Close1"}, {1, "Close1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        auto run = MainScene([] {
            Prefs::SetInt("FlyADCount", 5);
            Prefs::SetInt("Diamond", 7);
        });
        ToBattle(*run);
        UIPropPanel::_instance->ShowRewardPanel(c.kind, {});
        run->Step(2);
        ASSERT_TRUE(run->Click(c.control));
        run->Step(2);
        EXPECT_EQ(Prefs::GetInt("FlyADCount"), 5);
        EXPECT_EQ(Prefs::GetInt("Diamond"), 7);
        EXPECT_EQ(Prefs::GetInt("SoulStone"), 0);
        EXPECT_EQ(SaveData::AutoAttackTime, 0.f);
        EXPECT_EQ(run->ads().showCount(), 0);
        EXPECT_EQ(run->Find("rewardPanel"), nullptr);
        EXPECT_TRUE(BaseData::isFight);
    }
}

// Kind 0 pays three diamonds and kind 1 one soul stone. No balance is saved beforehand, so the
// stored amounts equal the reward, and the zero in each row shows that the other currency was not
// touched.
TEST(ChestPanel, ThePlainClaimOfDiamondsAndSoulStones) {
    struct Case {
        int kind;
        const char* shown;
        int diamonds, stones;
    } cases[] = {{0, "+3", 3, 0}, {1, "+1", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto run = MainScene();
        ToBattle(*run);
        UIPropPanel::_instance->ShowRewardPanel(c.kind, {});
        run->Step();
        EXPECT_EQ(run->TextOf("Tex_rewardCount"), c.shown);
        ASSERT_TRUE(run->Click("receiveBtn"));
        EXPECT_EQ(Prefs::GetInt("Diamond"), c.diamonds);
        EXPECT_EQ(Prefs::GetInt("SoulStone"), c.stones);
        EXPECT_EQ(SaveData::FlyADCount, 10) << "a plain claim uses no daily claim";
        EXPECT_TRUE(BaseData::isFight);
    }
}

TEST(ChestMotion, WaitsWhilePausedBobsAtOnceAndLeavesOffScreen) {
    auto run = MainScene();
    ToBattle(*run);
    // The pause comes before the chest is made, so its starting position can be read before any
    // motion. Making it from the template directly keeps the test independent of the chest timer.
    GameManager::_instance->FightEnd();
    GameObject* chest =
        Templates::Instantiate(run->scene(), "RewardObj", run->Find("UIPropPanel")->transform());
    run->Step(2);
    const Vec2 start = Anchored(chest);
    EXPECT_GE(start.y, -RewardSinMove::kStartYRange);
    EXPECT_LE(start.y, RewardSinMove::kStartYRange);
    run->Step(30);
    EXPECT_EQ(Anchored(chest).x, start.x) << "paused: it stays where it was made";
    EXPECT_EQ(Anchored(chest).y, start.y);

    GameManager::_instance->FightOpen();
    run->Step();
    EXPECT_GT(Anchored(chest).y - start.y, 79.f) << "the first step lifts it by almost radius";
    EXPECT_NEAR(Anchored(chest).x - start.x, -80.f / 60.f, 1e-3f);
    // The chest destroys itself, after which the raw pointer must not be used; the Ref turns null
    // instead. Twenty seconds at 80 units a second allow 1600 units of travel.
    Ref<GameObject> ref(chest);
    ASSERT_TRUE(run->StepUntil([&] { return !ref.Get(); }, 60 * 20)) << "removed once off screen";
}
