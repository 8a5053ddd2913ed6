#pragma once
// The real main scene for tests, with saved values written to the store
// before it loads.

#include <functional>
#include <memory>
#include <string>

#include "support/scene_runner.h"

class PPController;

namespace testsupport {

/// Registers every scene, runs `preset` (Prefs::SetInt ...), then loads "Game".
std::unique_ptr<SceneRunner> MainScene(std::function<void()> preset = {},
                                       SceneRunner::Options options = SceneRunner::Options{});

/// Frames that get past the loading screen's fade-in, which takes every tap
/// for its first 120 frames.
inline constexpr int kPastLoadingFrames = 125;

/// Steps the main scene past its loading screen, so taps reach the panels.
void PastLoading(SceneRunner& run);

/// The main scene's hero (the object "pController"); the scene must hold it.
PPController* Hero(SceneRunner& run);

/// A tip (a "BGTip(Clone)" on screen) shows exactly `text`.
bool TipShowing(SceneRunner& run, const std::string& text);

/// Steps past the loading screen until an enemy stands in front of the
/// hero, then kills the hero: the death panel shows (a test failure if not).
void DieInBattle(SceneRunner& run);

}  // namespace testsupport
