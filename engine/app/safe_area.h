#pragma once
// The parts of the output that a notch, rounded corners or the system's bars cover. The
// platform reports them (a browser from the page's safe-area insets); layout code keeps its
// controls inside.

#include "engine/core/types.h"

namespace eng {

/// Covered widths at each edge, in output pixels (origin top-left, like pointer positions).
struct SafeAreaInsets {
    float left = 0.f;
    float top = 0.f;
    float right = 0.f;
    float bottom = 0.f;
};

/// Negative or non-finite widths count as 0.
void SetSafeAreaInsets(SafeAreaInsets px);
SafeAreaInsets GetSafeAreaInsets();

}  // namespace eng
