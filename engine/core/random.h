#pragma once
// One seeded random engine for the process. The ranges are our own arithmetic
// on 32-bit draws, so a seed gives the same game on every platform.

#include <cstdint>

namespace eng::Random {

/// Reseeds the engine; a run with the same seed draws the same numbers.
void InitState(uint32_t seed);
/// Uniform integer in [lo, hi); lo when hi <= lo.
int Range(int lo, int hi);
/// Uniform float in [lo, hi], both ends included.
float Range(float lo, float hi);
/// Uniform float in [0, 1].
float value();
/// The raw next 32-bit draw.
uint32_t NextU32();

}  // namespace eng::Random
