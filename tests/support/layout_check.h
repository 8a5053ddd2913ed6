#pragma once
// Checks what a player sees on one screen of a scene: walks every active
// canvas in draw order (as Canvas::Draw does), measures each visible text with
// the game's real font, and reports, one line each:
//   - a text that wraps in a box meant for one line, or leaves its box;
//   - a text or control outside the screen or outside the safe area;
//   - a text overlapping another visible text, or a control it is not part of;
//   - a control whose touch area is under 88 x 88 reference units;
//   - a player-facing text under 22 reference units (floating combat numbers
//     excepted).
// Only the top layer counts: everything drawn before the last full-screen
// blocker (a modal panel's dimming) was checked on the screen underneath.

#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace testsupport {

/// The problems on the current frame of `scene` at the current output size,
/// each naming the objects' paths and the sizes involved; empty when none.
std::vector<std::string> CheckLayout(eng::Scene& scene);

/// The smallest touch side and text size that count as legible and tappable.
inline constexpr float kMinTouchUnits = 88.f;
inline constexpr float kMinTextUnits = 22.f;

}  // namespace testsupport
