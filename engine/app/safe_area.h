#pragma once
// The one road by which the safe area reaches the layout. The platform reports
// the parts of the screen that a notch, rounded corners or the system's bars
// cover (SetSafeAreaInsets: the web page from its env(safe-area-inset-*)
// insets, an Android build from the display cut-out); the --safe-area flag
// stands in for that report in tests and screenshots. Every frame the app
// turns the two (the flag wins) into the insets of the game's view and hands
// them to the canvas (Canvas::SetSafeAreaPx), which the SafeArea rects of the
// HUD follow.

#include <optional>

#include "engine/core/types.h"
#include "engine/ui/canvas.h"

namespace eng {

/// The platform's report, in output pixels of the whole window (origin top-left, like pointer
/// positions); negative or non-finite widths count as 0. From any thread, before the app starts
/// and at any time after (a rotation, a resized page): the next frame lays out by it.
void SetSafeAreaInsets(SafeInsets px);
SafeInsets GetSafeAreaInsets();

/// The insets of the game's view `viewPx`, a rect of an output of `outPx` (all of it in
/// landscape, a band across a portrait window): `flag` when given, else the platform's report,
/// each edge less the part of it that lies outside the view.
SafeInsets SafeAreaForView(const std::optional<SafeInsets>& flag, Vec2 outPx, Rect viewPx);

}  // namespace eng
