#pragma once
// Renders recorded mixer events (Audio::MixEvents) offline into the output the
// device would have given: each clip decoded and converted as the mixer
// converts it, summed voice by voice with the mixer's own arithmetic (volume
// steps of 1/128, a clamp to 16 bits after every voice), restarts faded with
// the same ramp, then the limiter. Used by the mix test and tools/mix-sim to
// look at the busiest moments of a scene, sample by sample.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/soft_limiter.h"

namespace eng::MixRender {

struct Options {
    int rate = 44100;                            // output frames per second (stereo)
    float headroom = SoftLimiter::kMixHeadroom;  // the gain voices are mixed at
    bool limiter = true;   // the final soft limiter (made for kMixHeadroom); off: the clamp alone
    double fromSec = 0.0;  // the window rendered, on the events' clock
    double toSec = 1.0;
};

struct Result {
    std::vector<int16_t> samples;  // interleaved stereo, the window only
    int peak = 0;                  // largest |sample|
    size_t clipped = 0;            // samples at full scale (|s| >= 32767)
    size_t limited = 0;            // samples the limiter turned down by more than 1 dB
    double sumPeak = 0.0;          // largest |sum| of the voices before any clamp, in full scale
    double PeakDbfs() const;
    double ClippedPercent() const;
    double LimitedPercent() const;
    double SumPeakDbfs() const;
};

/// Renders `events` (sorted by time, as recorded) over the window of `options`. Sounds started
/// before the window are rendered from their start. A file that cannot be read is left out, with
/// one error line naming it; `missing` (if given) receives such paths.
Result Render(const std::vector<Audio::MixEvent>& events, const Options& options,
              std::vector<std::string>* missing = nullptr);

}  // namespace eng::MixRender
