#include "engine/app/safe_area.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace eng {
namespace {
// An Android build reports from SDL's Java thread while the game reads on its own.
std::mutex g_mutex;
SafeInsets g_report;

float Width(float v) {
    return std::isfinite(v) && v > 0.f ? v : 0.f;
}
}  // namespace

void SetSafeAreaInsets(SafeInsets px) {
    const std::lock_guard lock(g_mutex);
    g_report = {Width(px.left), Width(px.top), Width(px.right), Width(px.bottom)};
}

SafeInsets GetSafeAreaInsets() {
    const std::lock_guard lock(g_mutex);
    return g_report;
}

SafeInsets SafeAreaForView(const std::optional<SafeInsets>& flag, Vec2 outPx, Rect viewPx) {
    const SafeInsets in = flag ? *flag : GetSafeAreaInsets();
    // A notch above a portrait window's band covers the bar, not the game.
    const float aboveView = viewPx.y, belowView = outPx.y - viewPx.y - viewPx.h;
    const float leftOfView = viewPx.x, rightOfView = outPx.x - viewPx.x - viewPx.w;
    return {std::max(0.f, Width(in.left) - leftOfView), std::max(0.f, Width(in.top) - aboveView),
            std::max(0.f, Width(in.right) - rightOfView),
            std::max(0.f, Width(in.bottom) - belowView)};
}

}  // namespace eng
