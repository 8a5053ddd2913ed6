#include "engine/audio/soft_limiter.h"

#include <array>
#include <cmath>

namespace eng::SoftLimiter {

float Curve(float x) {
    const float mag = std::fabs(x);
    if (!(mag > kThreshold)) return std::isnan(x) ? 0.f : x;
    const float span = kCeiling - kThreshold;
    const float bent = kThreshold + span * std::tanh((mag - kThreshold) / span);
    // tanh rounds to 1 in float far above the knee; keep the ceiling a strict bound.
    const float out = std::fmin(bent, std::nextafter(kCeiling, 0.f));
    return x < 0 ? -out : out;
}

namespace {

// Output for every input magnitude 0..32768 (the mixer's int16 range), built once (Prepare) so
// the mixer thread does one lookup per sample and no maths. Below the threshold an input
// comes out divided by the headroom (exactly doubled at 0.5).
struct Table {
    std::array<int16_t, 32769> out{};
    Table() {
        for (size_t i = 0; i < out.size(); ++i) {
            const float level = static_cast<float>(i) / 32768.f / kMixHeadroom;
            out[i] = static_cast<int16_t>(std::lround(Curve(level) * 32768.f));
        }
    }
};

const Table& Lookup() {
    static const Table table;
    return table;
}

}  // namespace

void Prepare() {
    Lookup();
}

void Process(int16_t* samples, size_t count) {
    const Table& table = Lookup();
    for (size_t i = 0; i < count; ++i) {
        const int s = samples[i];
        const int16_t mag = table.out[static_cast<size_t>(s < 0 ? -s : s)];
        samples[i] = static_cast<int16_t>(s < 0 ? -mag : mag);
    }
}

}  // namespace eng::SoftLimiter
