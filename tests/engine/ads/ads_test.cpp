// The rewarded-video services: the simulated one of the desktop build and
// the scripted one of the tests.

#include <gtest/gtest.h>

#include "engine/ads/scripted_ad_service.h"
#include "engine/ads/simulated_ad_service.h"

using namespace eng;

namespace {
// Checks the order of callbacks from the two rewarded-video services by logging each one as a
// string. A test loads an ad, pumps the service until the load callback hands the ad over,
// registers this same object as the interaction listener, calls Show and pumps again. The ad and
// this object then own each other through shared pointers, so tests reset the ad at the end to
// break the cycle.
struct Events : RewardVideoAdListener, RewardAdInteractionListener {
    std::vector<std::string> log;
    std::shared_ptr<RewardVideoAd> ad;
    void OnError(int, const std::string& m) override { log.push_back("error:" + m); }
    void OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> a) override {
        log.push_back("load");
        ad = std::move(a);
    }
    void OnRewardVideoCached() override { log.push_back("cached"); }
    void OnAdShow() override { log.push_back("show"); }
    void OnAdClose() override { log.push_back("close"); }
    void OnVideoComplete() override { log.push_back("complete"); }
    void OnVideoError() override { log.push_back("videoerror"); }
    // A refused reward is logged without its name and amount.
    void OnRewardVerify(bool ok, int amount, const std::string& name) override {
        log.push_back(ok ? "verify:" + name + ":" + std::to_string(amount) : "verify:no");
    }
};

// Advances in steps of 1/60 s, as a frame loop would, so the total can run slightly past the time
// asked for.
void Pump(AdService& s, float seconds) {
    for (float t = 0; t < seconds; t += 1.f / 60.f) s.Pump(1.f / 60.f);
}
}  // namespace

TEST(SimulatedAds, LoadsThenPlaysToTheRewardAndCloses) {
    // A load takes 0.5 s and a video 3 s. The pumps stop on either side of each: 0.4 s then 0.6 s
    // in total for the load, 2.9 s then 3.1 s for the video.
    SimulatedAdService svc({0.5f, 3.f});
    auto ev = std::make_shared<Events>();
    svc.LoadRewardVideoAd({"slot-1", "双倍金币"}, ev);
    Pump(svc, 0.4f);
    EXPECT_TRUE(ev->log.empty()) << "a load takes a moment";
    Pump(svc, 0.2f);
    ASSERT_EQ(ev->log, (std::vector<std::string>{"load", "cached"}));
    ev->ad->SetInteractionListener(ev);
    ev->ad->Show();
    Pump(svc, 2.9f);
    EXPECT_EQ(ev->log.back(), "show");
    Pump(svc, 0.2f);
    EXPECT_EQ(ev->log.back(), "verify:双倍金币:1");
    svc.CloseVideo();
    // The close is looked for after one more pump, which gives the service a turn to report it.
    svc.Pump(1.f / 60.f);
    EXPECT_EQ(ev->log.back(), "close");
    EXPECT_FALSE(svc.playing());
    ev->ad.reset();  // the ad holds its listener; the listener held the ad
}

TEST(SimulatedAds, ClosingEarlyGivesNoRewardAndAnEmptySlotIsRefused) {
    SimulatedAdService svc({0.f, 3.f});
    auto ev = std::make_shared<Events>();
    svc.LoadRewardVideoAd({"", "x"}, ev);
    svc.Pump(0.1f);
    ASSERT_EQ(ev->log.size(), 1u);
    EXPECT_EQ(ev->log[0].rfind("error:", 0), 0u);

    ev->log.clear();
    svc.LoadRewardVideoAd({"slot", "x"}, ev);
    svc.Pump(0.1f);
    ev->ad->SetInteractionListener(ev);
    ev->ad->Show();
    Pump(svc, 1.f);
    svc.CloseVideo();
    // Runs well past the video's 3 s to show that no reward arrives after an early close.
    Pump(svc, 5.f);
    EXPECT_EQ(ev->log, (std::vector<std::string>{"load", "cached", "show", "close"}));
    ev->ad.reset();
}

TEST(ScriptedAds, OutcomesFollowTheScriptInOrder) {
    using O = ScriptedAdService::Outcome;
    struct Case {
        O outcome;
        std::vector<std::string> want;
    } cases[] = {
        {O::Complete, {"load", "cached", "show", "complete", "verify:r:1", "close"}},
        {O::CloseEarly, {"load", "cached", "show", "close"}},
        {O::Error, {"error:scripted error"}},
        {O::NeverCached, {"load", "show", "close"}},
        {O::VideoError, {"load", "cached", "show", "videoerror", "close"}},
    };
    ScriptedAdService svc;
    // The whole script is queued up front; each load below then takes the next outcome in order.
    for (const auto& c : cases) svc.QueueOutcome(c.outcome);
    for (const auto& c : cases) {
        auto ev = std::make_shared<Events>();
        svc.LoadRewardVideoAd({"slot", "r"}, ev);
        // Zero seconds are enough, since the scripted service delivers what is pending without
        // waiting on time.
        svc.Pump(0);
        // The Error outcome hands over no ad, so there is nothing to show.
        if (ev->ad) {
            ev->ad->SetInteractionListener(ev);
            ev->ad->Show();
            svc.Pump(0);
        }
        EXPECT_EQ(ev->log, c.want);
        ev->ad.reset();
    }
    // Refused loads count as requests too: five cases, five entries.
    EXPECT_EQ(svc.requests().size(), 5u);
    EXPECT_EQ(svc.requests()[0].userId, "user123");
}
