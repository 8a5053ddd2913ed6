#pragma once
// The full-screen "video" of the simulated ad service: a dark screen with a
// moving picture, the seconds left until the reward, and a close control.
// Built in the running scene on a canvas above everything, so it blocks the
// game beneath it while it plays.

#include <memory>

#include "engine/ads/simulated_ad_service.h"

namespace eng {

/// A presenter that draws the simulated video with the engine's UI.
std::unique_ptr<AdPresenter> MakeAdOverlay();

}  // namespace eng
