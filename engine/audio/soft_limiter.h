#pragma once
// The last stage of the mix: a soft clipper that lets stacked sounds get loud
// without ever reaching full scale. Voices and music are mixed at kMixHeadroom
// (so the mixer's own clamp sits 6 dB above what the player hears), and this
// stage gives that level back through a curve that is exact below its
// threshold and bends smoothly towards a ceiling above it. It looks at one
// sample at a time: no lookahead, no delay, one table read per sample.

#include <cstddef>
#include <cstdint>

namespace eng::SoftLimiter {

/// Gain every voice and the music are mixed at before the limiter; the limiter's makeup gain is
/// its inverse, so a lone sound comes out at the level it was asked for.
inline constexpr float kMixHeadroom = 0.5f;
/// Levels (fractions of full scale) up to this pass unchanged.
inline constexpr float kThreshold = 0.7f;
/// No output sample reaches past this fraction of full scale.
inline constexpr float kCeiling = 0.98f;

/// The curve on a level in full-scale units (after makeup): identity up to kThreshold, then
/// kThreshold + (kCeiling - kThreshold) * tanh((x - kThreshold) / (kCeiling - kThreshold)), odd
/// in x. Continuous with a continuous slope, strictly below kCeiling for every finite x.
float Curve(float x);

/// Builds the curve's table (a millisecond of maths) if it is not built yet. The device's open
/// calls it on the game thread, so the mixer thread never does.
void Prepare();

/// Applies makeup gain and the curve to interleaved signed 16-bit samples mixed at
/// kMixHeadroom, in place. Any channel count; `count` is the number of samples.
void Process(int16_t* samples, size_t count);

}  // namespace eng::SoftLimiter
