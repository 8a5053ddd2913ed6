#pragma once
// How long the main loop waits between frames, and whether it draws at all.
//
// A frame is drawn and presented only while its window can be seen; hidden,
// minimised or backgrounded, the loop blocks on events instead. While seen,
// frames are paced to a target interval: the display's refresh rate, the
// --fps rate, or 30 fps in battery mode (a player setting). A present that
// waits for the display's vertical blank already paces the frames; one that
// returns at once (no vsync, or a driver that ignores it) would let the loop
// spin, so the pacer then sleeps until the next frame is due.
//
// The pacer only does arithmetic on the times it is given, so the loop's
// decisions can be tested without a window or a clock.

namespace eng {

/// Battery mode: frames paced to 30 fps. A player setting; the game sets it
/// when its saved switch is read or flipped.
void SetBatteryMode(bool on);
bool BatteryMode();

class FramePacer {
public:
    static constexpr double kBatteryFps = 30.0;
    static constexpr double kDefaultDisplayHz = 60.0;
    /// While nothing is seen, the loop wakes at least this often (seconds).
    static constexpr double kHiddenWaitSec = 1.0;

    /// `fpsOverride` > 0: the --fps rate (then the present never waits for vsync).
    explicit FramePacer(double fpsOverride = 0.0) : m_fpsOverride(fpsOverride) {}

    /// The display's refresh rate; 0 or less keeps 60.
    void SetDisplayHz(double hz) { m_displayHz = hz > 0.0 ? hz : kDefaultDisplayHz; }
    void SetBattery(bool on) { m_battery = on; }
    bool battery() const { return m_battery; }

    /// Seconds between frames: 1/30 in battery mode, else 1/--fps, else the display's.
    double IntervalSec() const;

    /// Whether the renderer was asked to wait for vsync at all; without,
    /// every present is taken as returning at once.
    void SetVsyncRequested(bool on) { m_vsyncRequested = on; }
    /// Records how long one present took and the time since the previous
    /// frame started, so the pacer knows whether the present waits for the
    /// display (a blocking vsync): it waits a good part of a refresh, and
    /// frames then come no faster than the display's rate.
    void OnPresent(double presentSec, double framePeriodSec);
    /// The presents have been seen to wait for the display's refresh.
    bool vsyncBlocks() const { return m_vsyncBlocks; }

    /// Seconds to sleep after a frame that started at `frameStartSec` and
    /// ended at `nowSec` (any steady clock), so the next starts when due; 0
    /// when it is already due or the present paces the frames itself. Call
    /// once per shown frame.
    double SleepAfterFrame(double frameStartSec, double nowSec);
    /// The window was hidden: the next shown frame starts a fresh schedule.
    void Reset() { m_haveDeadline = false; }

private:
    double m_fpsOverride;
    double m_displayHz = kDefaultDisplayHz;
    bool m_battery = false;
    bool m_vsyncRequested = true;
    // Presents that waited at least a third of the interval, out of the last
    // kWindow: most of them mean the driver blocks on vsync.
    static constexpr int kWindow = 16;
    int m_presents = 0;
    int m_blockingPresents = 0;
    bool m_vsyncBlocks = false;
    bool m_haveDeadline = false;
    double m_nextDue = 0.0;
};

}  // namespace eng
