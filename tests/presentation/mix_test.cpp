// The game's busiest seconds, played through each scene's real sound manager
// and rendered as the mixer outputs them: nothing may clip.

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/resources/sprites.h"
#include "tools/mixsim/busy_seconds.h"

using namespace eng;

namespace {

class BusyMix : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Resources::SetAssetRoots({IDLE_SOURCE_DIR "/assets", IDLE_BINARY_DIR "/assets"});
        Audio::Init(false);
    }
    void TearDown() override {
        Audio::Shutdown();
        Log::SetQuiet(false);
    }
};

TEST_F(BusyMix, NoBusySecondClips) {
    ASSERT_EQ(mixsim::BusySeconds().size(), 4u);
    for (const mixsim::BusySecond& busy : mixsim::BusySeconds()) {
        SCOPED_TRACE(busy.name);
        const MixRender::Result now = mixsim::Render(busy.name, mixsim::Chain::Current);
        ASSERT_EQ(now.samples.size(), 2u * 44100) << "one second of stereo";
        EXPECT_EQ(now.clipped, 0u) << "peak " << now.PeakDbfs() << " dBFS";
        EXPECT_GT(now.PeakDbfs(), -12.0) << "it is heard, not just quiet";
    }
}

TEST_F(BusyMix, TheCollectingSecondStacksPastFullScaleAndOnlyTheOldChainClipsIt) {
    // The busiest moment of all is a real test of the limiter: its voices add up to more than
    // full scale, which the old chain (no headroom, no limiter) flattened into clipped samples.
    const MixRender::Result before = mixsim::Render("collecting", mixsim::Chain::Before);
    const MixRender::Result now = mixsim::Render("collecting", mixsim::Chain::Current);
    EXPECT_GT(now.SumPeakDbfs(), 0.0);
    EXPECT_GT(before.clipped, 0u);
    EXPECT_EQ(now.clipped, 0u);
}

TEST_F(BusyMix, UnknownNameRendersNothing) {
    EXPECT_TRUE(mixsim::Render("nowhere", mixsim::Chain::Current).samples.empty());
}

}  // namespace
