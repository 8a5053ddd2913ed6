#include "tools/sfxgen/level.h"

#include <algorithm>
#include <cmath>

#include "tools/sfxgen/loudness.h"

namespace sfx {
namespace {

double FromDb(double db) {
    return std::pow(10.0, db / 20.0);
}

void Scale(Buffer& b, double db) {
    const auto k = static_cast<float>(FromDb(db));
    for (float& s : b) s *= k;
}

// Gain that keeps every sample under `ceiling`: the smallest gain any sample
// within the look-ahead needs, let go slowly after the peak, then averaged over
// half the look-ahead. Every sample that the average spans lies within the
// look-ahead of the peak, so the average never lets a peak through.
double Limit(Buffer& b, double ceiling) {
    const size_t look = Samples(0.0015);
    const size_t n = b.size();
    std::vector<double> need(n);
    for (size_t i = 0; i < n; ++i) {
        const double a = std::fabs(b[i]);
        need[i] = a > ceiling ? ceiling / a : 1.0;
    }
    std::vector<double> held(n, 1.0);
    const double release = 1.0 - std::exp(-1.0 / (0.05 * kRate));
    double g = 1.0;
    for (size_t i = 0; i < n; ++i) {
        double m = 1.0;
        for (size_t j = i >= look ? i - look : 0; j <= std::min(n - 1, i + look); ++j)
            m = std::min(m, need[j]);
        g = std::min(m, g + (1.0 - g) * release);
        held[i] = g;
    }
    const size_t half = look / 2;
    double deepest = 1.0;
    for (size_t i = 0; i < n; ++i) {
        const size_t from = i >= half ? i - half : 0;
        const size_t to = std::min(n - 1, i + half);
        double sum = 0.0;
        for (size_t j = from; j <= to; ++j) sum += held[j];
        const double gain = sum / static_cast<double>(to - from + 1);
        deepest = std::min(deepest, gain);
        b[i] = static_cast<float>(b[i] * gain);
    }
    return -20.0 * std::log10(deepest);
}

// A little under the ceiling, so rounding to 16 bits cannot lift a peak past it.
constexpr double kAimDb = kCeilingDb - 0.1;

}  // namespace

Buffer LevelEffect(Buffer raw, double targetLufs, LevelReport* report) {
    const double measured = IntegratedLufs(raw, kRate);
    if (measured <= kSilentLufs) Die("a silent effect cannot be levelled");
    double gainDb = targetLufs - measured;
    double aimDb = kAimDb;
    Buffer out;
    LevelReport r;
    // Limiting lowers the loudness a little, and the limiter sees samples, not the
    // peaks between them: a few rounds settle both.
    for (int round = 0; round < 8; ++round) {
        out = raw;
        Scale(out, gainDb);
        r.limitDb = 0.0;
        if (SamplePeakDb(out) > aimDb) r.limitDb = Limit(out, FromDb(aimDb));
        r.truePeakDb = TruePeakDb(out);
        r.lufs = IntegratedLufs(out, kRate);
        if (r.truePeakDb > kAimDb) {
            aimDb -= r.truePeakDb - kAimDb + 0.02;
            continue;
        }
        if (r.limitDb > kMaxLimitDb) {
            gainDb -= r.limitDb - kMaxLimitDb;
            continue;
        }
        if (std::fabs(r.lufs - targetLufs) < 0.05 ||
            (r.lufs < targetLufs && r.limitDb > kMaxLimitDb - 0.1))
            break;
        gainDb += targetLufs - r.lufs;
    }
    if (r.truePeakDb > kAimDb) {  // did not settle: fall back to a plain scale under the ceiling
        Scale(out, kAimDb - r.truePeakDb);
        r.truePeakDb = TruePeakDb(out);
        r.lufs = IntegratedLufs(out, kRate);
    }
    if (report) *report = r;
    return out;
}

Buffer LevelLoop(Buffer b, double targetLufs, LevelReport* report) {
    const double measured = IntegratedLufs(b, kRate);
    if (measured <= kSilentLufs) Die("a silent loop cannot be levelled");
    const double room = kAimDb - TruePeakDb(b);
    Scale(b, std::min(targetLufs - measured, room));
    if (report) *report = {IntegratedLufs(b, kRate), TruePeakDb(b), 0.0};
    return b;
}

}  // namespace sfx
