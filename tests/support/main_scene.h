#pragma once
// The real main scene for tests, with saved values written to the store
// before it loads.

#include <functional>
#include <memory>

#include "support/scene_runner.h"

namespace testsupport {

/// Registers every scene, runs `preset` (Prefs::SetInt ...), then loads "Game".
std::unique_ptr<SceneRunner> MainScene(std::function<void()> preset = {},
                                       SceneRunner::Options options = SceneRunner::Options{});

/// Steps past the loading screen until an enemy stands in front of the
/// hero, then kills the hero: the death panel shows (a test failure if not).
void DieInBattle(SceneRunner& run);

}  // namespace testsupport
