#include "engine/app/frame_pacer.h"

#include <atomic>

namespace eng {
namespace {
std::atomic<bool> g_battery{false};
}  // namespace

void SetBatteryMode(bool on) {
    g_battery = on;
}
bool BatteryMode() {
    return g_battery;
}

double FramePacer::IntervalSec() const {
    if (m_battery) return 1.0 / kBatteryFps;
    if (m_fpsOverride > 0.0) return 1.0 / m_fpsOverride;
    return 1.0 / m_displayHz;
}

void FramePacer::OnPresent(double presentSec, double framePeriodSec) {
    // The judgement is made on the display's own interval: a blocking present
    // waits for the next refresh, which at a light frame is most of it. A
    // slow present (a large copy) on frames faster than the display is not one.
    const double refresh = 1.0 / m_displayHz;
    if (m_vsyncRequested && presentSec >= refresh / 3.0 && framePeriodSec >= 0.8 * refresh)
        ++m_blockingPresents;
    if (++m_presents < kWindow) return;
    m_vsyncBlocks = m_blockingPresents * 2 > kWindow;
    m_presents = 0;
    m_blockingPresents = 0;
}

double FramePacer::SleepAfterFrame(double frameStartSec, double nowSec) {
    const double interval = IntervalSec();
    // Only battery mode and --fps ask for fewer frames than the display
    // shows; otherwise a blocking vsync paces the loop already.
    const bool paceHere = m_battery || m_fpsOverride > 0.0 || !m_vsyncBlocks;
    if (!paceHere) {
        m_haveDeadline = false;
        return 0.0;
    }
    double due = (m_haveDeadline ? m_nextDue : frameStartSec) + interval;
    // A frame that ran long does not earn a burst of catch-up frames: the
    // schedule starts over from now.
    if (due < nowSec) due = nowSec;
    m_nextDue = due;
    m_haveDeadline = true;
    return due - nowSec;
}

}  // namespace eng
