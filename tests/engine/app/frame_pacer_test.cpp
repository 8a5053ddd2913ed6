#include "engine/app/frame_pacer.h"

#include <gtest/gtest.h>

using eng::FramePacer;

namespace {
constexpr double kDisplay = 1.0 / 60.0;

// Presents `n` frames whose present took `presentSec`, `periodSec` apart.
void Present(FramePacer& p, int n, double presentSec, double periodSec = kDisplay) {
    for (int i = 0; i < n; ++i) p.OnPresent(presentSec, periodSec);
}
}  // namespace

TEST(FramePacer, IntervalFollowsBatteryThenFpsThenTheDisplay) {
    const struct {
        double fps, displayHz;
        bool battery;
        double interval;
    } cases[] = {
        {0, 60, false, 1.0 / 60},  {0, 144, false, 1.0 / 144}, {0, 0, false, 1.0 / 60},
        {45, 60, false, 1.0 / 45}, {0, 60, true, 1.0 / 30},    {120, 60, true, 1.0 / 30},
    };
    for (const auto& c : cases) {
        FramePacer p(c.fps);
        p.SetDisplayHz(c.displayHz);
        p.SetBattery(c.battery);
        EXPECT_DOUBLE_EQ(p.IntervalSec(), c.interval) << c.fps << " " << c.displayHz;
    }
}

TEST(FramePacer, APresentThatReturnsAtOnceIsPacedToTheDisplay) {
    FramePacer p;
    Present(p, 32, 0.0002);
    EXPECT_FALSE(p.vsyncBlocks());
    // Frames of 2 ms: the loop sleeps the rest of each 1/60 s, on one schedule.
    double t = 100.0;
    double first = p.SleepAfterFrame(t, t + 0.002);
    EXPECT_NEAR(first, kDisplay - 0.002, 1e-9);
    t += 0.002 + first;
    double second = p.SleepAfterFrame(t, t + 0.002);
    EXPECT_NEAR(second, kDisplay - 0.002, 1e-9);
}

TEST(FramePacer, ABlockingVsyncIsLeftToPaceButBatteryModeStillHalvesTheRate) {
    FramePacer p;
    Present(p, 16, 0.012);
    EXPECT_TRUE(p.vsyncBlocks());
    EXPECT_EQ(p.SleepAfterFrame(10.0, 10.0 + kDisplay), 0.0);
    p.SetBattery(true);
    // The frame took one refresh; the next is due one more refresh later.
    EXPECT_NEAR(p.SleepAfterFrame(20.0, 20.0 + kDisplay), kDisplay, 1e-9);
}

TEST(FramePacer, ALongFrameStartsTheScheduleOverInsteadOfBursting) {
    FramePacer p(30.0);
    double s = p.SleepAfterFrame(0.0, 0.01);
    EXPECT_NEAR(s, 1.0 / 30 - 0.01, 1e-9);
    // The next frame took 200 ms: due at once, and the one after a full
    // interval later, not several frames back to back.
    const double start = 0.01 + s;
    EXPECT_EQ(p.SleepAfterFrame(start, start + 0.2), 0.0);
    EXPECT_NEAR(p.SleepAfterFrame(start + 0.2, start + 0.21), 1.0 / 30 - 0.01, 1e-9);
}

TEST(FramePacer, ASlowPresentIsNoVsyncWhenFramesComeFasterOrNoneWasAskedFor) {
    FramePacer fast;
    // 7 ms copies on frames 11 ms apart: slower than a refresh's third, but
    // the frames outrun the display, so nothing waits for it.
    Present(fast, 32, 0.007, 0.011);
    EXPECT_FALSE(fast.vsyncBlocks());
    FramePacer none;
    none.SetVsyncRequested(false);
    Present(none, 32, 0.012);
    EXPECT_FALSE(none.vsyncBlocks());
    EXPECT_GT(none.SleepAfterFrame(0.0, 0.002), 0.0);
}

TEST(FramePacer, VsyncJudgementFollowsTheLatestPresents) {
    FramePacer p;
    Present(p, 16, 0.012);
    ASSERT_TRUE(p.vsyncBlocks());
    // The driver stopped waiting (a window moved to a screen without vsync).
    Present(p, 16, 0.0001);
    EXPECT_FALSE(p.vsyncBlocks());
}
