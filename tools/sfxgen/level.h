// sfxgen: Levels: every file is scaled to a loudness (LUFS, see loudness.h) with
// its true peak held under one ceiling, so sounds of one family play equally loud
// and stacked sounds leave the mixer headroom.
#pragma once

#include "tools/sfxgen/dsp.h"

namespace sfx {

constexpr double kCeilingDb = -3.0;  // true peak of every file, dBFS
constexpr double kMaxLimitDb = 6.0;  // most an effect's peaks may be held down to reach its level

struct LevelReport {
    double lufs = 0.0;        ///< loudness reached
    double truePeakDb = 0.0;  ///< true peak reached
    double limitDb = 0.0;     ///< deepest gain reduction of the peak limiter
};

/// Scales an effect to `targetLufs`. Peaks that would pass the ceiling are held
/// down by a look-ahead limiter (1.5 ms attack, 50 ms release), by at most
/// kMaxLimitDb; past that the effect stays quieter than its target.
Buffer LevelEffect(Buffer b, double targetLufs, LevelReport* report = nullptr);

/// Scales a music loop to `targetLufs`, lower if its true peak would pass the
/// ceiling. No limiter: its state would not carry over the seam.
Buffer LevelLoop(Buffer b, double targetLufs, LevelReport* report = nullptr);

}  // namespace sfx
