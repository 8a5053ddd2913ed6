/*
 * Scales 16-bit samples down to silence in place, carrying the position in State so that one fade
 * can span successive buffers.
 */
#include "engine/audio/fade_ramp.h"

#include <algorithm>
#include <cmath>

namespace eng::FadeRamp {

State Make(double seconds, int rate) {
    const double frames = std::ceil(std::max(0.0, seconds) * std::max(rate, 1));
    // 0.006 s at 44100 gives 264.6, so 265 frames; the upper bound keeps the cast within int.
    const int total = static_cast<int>(std::clamp(frames, 1.0, 1e7));
    return {total, total};
}

void Apply(State& state, int16_t* samples, size_t frames, int channels) {
    const size_t width = static_cast<size_t>(std::max(channels, 1));
    const int total = std::max(state.totalFrames, 1);
    for (size_t f = 0; f < frames; ++f) {
        int16_t* frame = samples + f * width;
        if (state.framesLeft <= 0) {
            std::fill(frame, frame + width, int16_t{0});
            continue;
        }
        // Integer maths: the mixer thread runs this, and the result is the same everywhere.
        const int64_t left = state.framesLeft--;
        // With total 4, a steady 1000 becomes 1000, 750, 500, 250, then zeros.
        for (size_t c = 0; c < width; ++c) frame[c] = static_cast<int16_t>(frame[c] * left / total);
    }
}

}  // namespace eng::FadeRamp
