#pragma once
// The busiest second of each noisy moment of the game, played through the
// scene's real sound manager (its clips, levels, voice pools and restarts) on
// a test clock, recorded and rendered offline as the mixer would output it.
// The mix test and tools/mix-sim both use it.

#include <string>
#include <vector>

#include "engine/audio/mix_render.h"

namespace mixsim {

/// Which mix chain renders: the current one, or the one before headroom, limiter, voice pools
/// and faded restarts (music at full level, every restart a cut, the mixer's clamp alone).
enum class Chain { Current, Before };

struct BusySecond {
    std::string name;   // "collecting", "battle", "shooting", "draw"
    std::string scene;  // the scene whose sound manager plays it
    std::string what;   // the requests, in words
};

/// The four busy seconds.
const std::vector<BusySecond>& BusySeconds();

/// Plays `name` (one of BusySeconds()) and renders its busiest second. Needs the game's asset
/// roots set and the audio silent (Audio::Init(false)); leaves the audio silent, unrecorded and
/// on the steady clock. An unknown name renders nothing (an empty result).
eng::MixRender::Result Render(const std::string& name, Chain chain);

}  // namespace mixsim
