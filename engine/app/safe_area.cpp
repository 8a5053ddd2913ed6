#include "engine/app/safe_area.h"

#include <cmath>

namespace eng {
namespace {
SafeAreaInsets g_insets;

float Width(float v) {
    return std::isfinite(v) && v > 0.f ? v : 0.f;
}
}  // namespace

void SetSafeAreaInsets(SafeAreaInsets px) {
    g_insets = {Width(px.left), Width(px.top), Width(px.right), Width(px.bottom)};
}

SafeAreaInsets GetSafeAreaInsets() {
    return g_insets;
}

}  // namespace eng
