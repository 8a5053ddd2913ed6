#pragma once
// A short linear fade to silence, applied to a voice's samples buffer by
// buffer: a restarted or stopped sound ends in a few milliseconds instead of
// being cut mid-wave, which is heard as a click.

#include <cstddef>
#include <cstdint>

namespace eng::FadeRamp {

/// Where a fade stands: it lasts `totalFrames`, `framesLeft` of them still to come.
struct State {
    int totalFrames = 0;
    int framesLeft = 0;
};

/// A fade of `seconds` at `rate` frames a second (at least one frame).
State Make(double seconds, int rate);

/// Scales `frames` interleaved frames of `channels` samples by the fade, in place, and advances
/// it; frames past its end become silent. Frame k of the fade gets (framesLeft - k) / totalFrames.
void Apply(State& state, int16_t* samples, size_t frames, int channels);

}  // namespace eng::FadeRamp
