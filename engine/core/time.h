#pragma once
// The frame clock. Every behaviour, tween and timer reads the frame's
// duration from here; nothing reads the system clock for game time.

#include <cstdint>

namespace eng::Time {

/// Duration of the current frame in seconds (capped by the app).
float deltaTime();
/// Seconds of frame time since the program started.
double time();
/// Frames run since the program started.
int64_t frameCount();

/// Advances the clock by one frame of `dt` seconds; the frame loop calls it.
void BeginFrame(float dt);
/// Back to zero (tests).
void Reset();

}  // namespace eng::Time
