// Rewarded videos in the real main scene: the grant follows the kind last
// requested, failures grant nothing and tell the player, and the desktop
// build's simulated video keeps the battle paused while it covers it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "battle/pp_controller.h"
#include "economy/example.h"
#include "economy/ui_prop_panel.h"
#include "engine/ads/ad_overlay.h"
#include "engine/ads/simulated_ad_service.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "frame/base_data.h"
#include "frame/game_manager.h"
#include "frame/save_data.h"
#include "goals/developer_panel.h"
#include "scenes/scenes.h"
#include "support/main_scene.h"
#include "support/scene_runner.h"

using namespace eng;
using testsupport::DieInBattle;
using testsupport::Hero;
using testsupport::MainScene;
using testsupport::SceneRunner;
using testsupport::TipShowing;
using Outcome = ScriptedAdService::Outcome;

namespace {
// Fetched from the singleton on each call, since each test builds its own scene; call it only
// while a scene is running.
Example* Videos() {
    return GameManager::_instance->example.Get();
}
}  // namespace

TEST(AdOutcomes, ShowBeforeAnyRequestOnlyReportsIt) {
    auto run = MainScene();
    run->Step(2);
    Videos()->ShowRewardAd();
    Videos()->ShowRewardAdCoin();
    run->Step(2);
    EXPECT_EQ(run->ads().showCount(), 0);
    EXPECT_EQ(run->TextOf("information"), "请先加载广告");
    EXPECT_EQ(Prefs::GetInt("Diamond"), 0);
}

TEST(AdOutcomes, ARevivalByVideoSpendsNoSoulStones) {
    // Five stones are seeded so that a revival paid in stones would show up as a smaller balance
    // at the end.
    auto run = MainScene([] { Prefs::SetInt("SoulStone", 5); });
    DieInBattle(*run);
    ASSERT_EQ(run->ads().requests().size(), 1u) << "the death panel preloads the revival";
    EXPECT_EQ(run->ads().requests()[0].rewardName, "双倍金币");
    run->Step();
    ASSERT_TRUE(run->Click("reliveBtn"));
    run->Step(2);
    PPController* h = Hero(*run);
    EXPECT_EQ(h->hp, h->maxHp);
    EXPECT_EQ(run->Find("UIDiePanel"), nullptr);
    EXPECT_EQ(Prefs::GetInt("SoulStone"), 5);
    EXPECT_EQ(run->TextOf("Canvas/rew"), "您看双倍金币");
    EXPECT_EQ(Prefs::GetInt("AC_ShowAD"), 1);
    EXPECT_TRUE(BaseData::isFight);
}

TEST(AdOutcomes, ADeathWhileAChestVideoIsLoadedRevivesOnCompletion) {
    // Six is a marker: a chest claim takes one from the count, as the next test shows with 10 to
    // 9, so a 6 at the end proves that none was made.
    auto run = MainScene([] { Prefs::SetInt("FlyADCount", 6); });
    ASSERT_TRUE(run->StepUntil([] { return BaseData::isFight; }, 400));
    UIPropPanel::_instance->ShowRewardPanel(2, {});
    run->Step(2);
    ASSERT_TRUE(Videos()->IsCached());
    ASSERT_TRUE(run->Click("Close2"));
    EXPECT_TRUE(Videos()->IsCached()) << "closing the panel keeps the chest video";
    DieInBattle(*run);
    EXPECT_EQ(Videos()->rewardEnum, Example::doubleCoin) << "the death's request replaced it";
    run->Step(2);
    Videos()->ShowRewardAdFlyBox();  // whichever show runs, the kind decides
    run->Step(2);
    EXPECT_EQ(run->Find("UIDiePanel"), nullptr);
    EXPECT_EQ(Prefs::GetInt("FlyADCount"), 6) << "no chest claim";
    EXPECT_EQ(SaveData::AutoAttackTime, 0.f);
}

TEST(AdOutcomes, AVideoClosedEarlyGrantsNothingAndNeedsANewRequest) {
    auto run = MainScene();
    ASSERT_TRUE(run->StepUntil([] { return BaseData::isFight; }, 400));
    // Queued before the panel opens, because opening it already sends the first request. The
    // queued outcome covers that one request; the retry below runs to completion.
    run->ads().QueueOutcome(Outcome::CloseEarly);
    UIPropPanel::_instance->ShowRewardPanel(2, {});
    run->Step(2);
    ASSERT_TRUE(run->Click("VideoReceiveBtn2"));
    run->Step(2);
    EXPECT_EQ(run->ads().showCount(), 1);
    EXPECT_EQ(SaveData::FlyADCount, 10);
    EXPECT_EQ(SaveData::AutoAttackTime, 0.f);
    EXPECT_NE(run->Find("rewardPanel2"), nullptr) << "the panel stays open";
    EXPECT_FALSE(BaseData::isFight);
    // The video closed early is used up: a direct show finds nothing cached and falls back to the
    // hint until a new request is made.
    Videos()->ShowRewardAdFlyBox();
    EXPECT_EQ(run->TextOf("information"), "请先加载广告");

    // The button itself asks again and plays the new video.
    ASSERT_TRUE(run->Click("VideoReceiveBtn2"));
    // The retry has to ask, be answered and play to its end. Requests now number two, the panel's
    // own and this one, and the claim takes the count from 10 to 9.
    run->Step(3);
    EXPECT_EQ(run->ads().requests().size(), 2u);
    EXPECT_EQ(SaveData::FlyADCount, 9);
}

TEST(AdOutcomes, NoVideoTellsThePlayerAndTheWaitEnds) {
    // An error is answered within a few frames, while a video that is never cached ends only when
    // the wait gives up: 60 * 11 = 660 frames, or 11 s at 60 frames a second, outlast it.
    struct Case {
        Outcome outcome;
        int framesToWait;
    } cases[] = {{Outcome::Error, 4}, {Outcome::NeverCached, 60 * 11}};
    for (const Case& c : cases) {
        auto run = MainScene();
        ASSERT_TRUE(run->StepUntil([] { return BaseData::isFight; }, 400));
        ASSERT_TRUE(run->Click("OpenSignPanelUI"));
        run->ads().QueueOutcome(c.outcome);
        ASSERT_TRUE(run->Click("X5reviceButton"));
        if (c.outcome == Outcome::NeverCached) {
            EXPECT_NE(run->Find("AdWaiting"), nullptr) << "the press waits, visibly";
        }
        run->Step(c.framesToWait);
        EXPECT_EQ(run->Find("AdWaiting"), nullptr);
        EXPECT_TRUE(TipShowing(*run, Example::kNoVideoTip));
        EXPECT_EQ(run->ads().showCount(), 0);
        EXPECT_EQ(Prefs::GetInt("Diamond"), 0);
        EXPECT_NE(run->Find("SignPanelUI"), nullptr) << "the panel stays";
    }
}

TEST(AdOutcomes, DiagnosticCaptionsAreLoggedAndDrawnOnlyInADeveloperRun) {
    for (bool developer : {false, true}) {
        SCOPED_TRACE(developer);
        Log::Capture log;
        auto run = MainScene([&] { goals::SetDeveloperMode(developer); });
        // Cleared as soon as the scene is built, so the mode cannot leak into later tests. The
        // developer run still draws its captions, because the mode is taken while the scene is set
        // up.
        goals::SetDeveloperMode(false);
        DieInBattle(*run);
        run->Step();
        ASSERT_TRUE(run->Click("reliveBtn"));
        run->Step(2);
        ASSERT_EQ(run->TextOf("Canvas/rew"), "您看双倍金币") << "written in every run";
        ASSERT_EQ(run->TextOf("information"), "rewardVideoAd close");
        EXPECT_EQ(log.Count(LogLevel::Info, "rewardVideoAd complete"), 1);
        EXPECT_EQ(log.Count(LogLevel::Info, "OnRewardVideoCached"), 1);
        run->Render();
        // The captions are written in both runs, so the painter's list is checked instead: each
        // caption drawn once gives 2, and a normal run gives 0.
        int drawn = 0;
        for (const auto& t : run->painter().texts)
            drawn += t.text == "您看双倍金币" || t.text == "rewardVideoAd close";
        EXPECT_EQ(drawn, developer ? 2 : 0);
    }
}

TEST(AdOutcomes, AVideoWhosePanelWentInTheSameFrameIsNotShown) {
    auto run = MainScene();
    ASSERT_TRUE(run->StepUntil([] { return BaseData::isFight; }, 400));
    GameObject* sign = run->FindAny("SignPanelUI");
    sign->SetActive(true);
    Videos()->Watch(Example::reLive, sign);  // answered on the next frame's input step
    sign->SetActive(false);                  // ... which comes before the wait could see this
    run->Step(2);
    EXPECT_EQ(run->ads().showCount(), 0);
    EXPECT_FALSE(Videos()->IsBusy());
}

TEST(SimulatedVideo, CoversTheGameKeepsTheBattlePausedAndPaysOnlyWhenWatched) {
    for (bool watch : {false, true}) {
        SCOPED_TRACE(watch);
        auto run = MainScene();
        SimulatedAdService::Settings settings;
        // Loading takes about 12 frames at 60 a second, well inside the 60 allowed below. The 2 s
        // video is outlasted by 2.5 s of stepping but cut off by 1 s.
        settings.loadDelaySec = 0.2f;
        settings.videoSec = 2.f;
        auto sim = std::make_unique<SimulatedAdService>(settings);
        // Kept because the move below hands ownership to Ads; the pointer holds only as long as
        // Ads keeps this service.
        SimulatedAdService* service = sim.get();
        sim->SetPresenter(MakeAdOverlay());
        // Installed before the death, so that the death panel's preload goes to this service and
        // not to the scripted one.
        Ads::SetService(std::move(sim));
        DieInBattle(*run);
        ASSERT_TRUE(run->Click("reliveBtn"));
        ASSERT_TRUE(run->StepUntil([&] { return run->Find("AdOverlay") != nullptr; }, 60));
        run->StepSeconds(watch ? 2.5f : 1.f);
        EXPECT_FALSE(BaseData::isFight) << "paused under the video";
        ASSERT_TRUE(run->Click("AdClose"));
        run->Step(2);
        EXPECT_FALSE(service->playing());
        EXPECT_EQ(run->Find("AdOverlay"), nullptr);
        // Comparing with watch checks both directions: a watched video removes the panel, resumes
        // the battle and restores health; a cut one leaves the hero dead under the panel with the
        // battle held.
        EXPECT_EQ(run->Find("UIDiePanel") == nullptr, watch);
        EXPECT_EQ(BaseData::isFight, watch) << "resumed only by a revival";
        EXPECT_EQ(Hero(*run)->hp > 0.f, watch);
    }
}
