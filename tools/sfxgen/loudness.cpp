/*
 * Turns a mono sample vector into loudness, peak and band-energy figures. Loudness runs the
 * samples through two K-weighting filters into a running sum of squares, cuts that sum into
 * windows of one block, then either gates and averages the windows or takes the loudest. Peaks
 * bypass the weighting and read the samples directly, or interpolate between them. Filters and
 * sums are built anew in every call and nothing mutable is shared, so the threads that level
 * different sounds can measure at the same time.
 */
#include "tools/sfxgen/loudness.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace sfx {
namespace {

constexpr double kPiD = 3.14159265358979323846;

// Second-order filter with coefficients already divided by a0; the defaults pass the input through
// unchanged. z1 and z2 carry history from sample to sample, so each signal needs a fresh instance,
// fed in order.
struct Biquad {
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    double z1 = 0.0, z2 = 0.0;
    double Run(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two K-weighting stages, from their analogue poles and zeros, so that any
// sample rate gets the same curve (at 48 kHz these are the published coefficients).
std::array<Biquad, 2> KWeighting(int rate) {
    std::array<Biquad, 2> k;
    {
        const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
        const double kk = std::tan(kPiD * f0 / rate);
        const double vh = std::pow(10.0, gainDb / 20.0);
        const double vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1.0 + kk / q + kk * kk;
        // The shelf has gain 1 at 0 Hz and vh, about 1.58, at half the sample rate.
        k[0].b0 = (vh + vb * kk / q + kk * kk) / a0;
        k[0].b1 = 2.0 * (kk * kk - vh) / a0;
        k[0].b2 = (vh - vb * kk / q + kk * kk) / a0;
        k[0].a1 = 2.0 * (kk * kk - 1.0) / a0;
        k[0].a2 = (1.0 - kk / q + kk * kk) / a0;
    }
    {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double kk = std::tan(kPiD * f0 / rate);
        const double a0 = 1.0 + kk / q + kk * kk;
        // The double zero at 0 Hz removes a constant offset, so it adds no lasting loudness. This
        // numerator is deliberately left undivided by a0.
        k[1].b0 = 1.0;
        k[1].b1 = -2.0;
        k[1].b2 = 1.0;
        k[1].a1 = 2.0 * (kk * kk - 1.0) / a0;
        k[1].a2 = (1.0 - kk / q + kk * kk) / a0;
    }
    return k;
}

// Butterworth sections (bilinear, prewarped); two with these Qs make a 4th-order filter.
Biquad Section(int rate, double hz, double q, bool highPass) {
    const double w = 2.0 * kPiD * hz / rate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    const double a0 = 1.0 + alpha;
    Biquad s;
    // Half the numerator's middle term, which gives unit gain in the passband: at half the rate
    // for a high-pass, at 0 Hz for a low-pass.
    const double side = highPass ? (1.0 + c) / 2.0 : (1.0 - c) / 2.0;
    s.b0 = side / a0;
    s.b1 = (highPass ? -2.0 * side : 2.0 * side) / a0;
    s.b2 = side / a0;
    s.a1 = -2.0 * c / a0;
    s.a2 = (1.0 - alpha) / a0;
    return s;
}
// 1 / (2 cos 22.5°) and 1 / (2 cos 67.5°), the pole pairs of a 4th-order Butterworth.
constexpr double kButterQ[2] = {0.5411961001461970, 1.3065629648763766};

std::vector<float> Butterworth4(const std::vector<float>& x, int rate, double hz, bool highPass) {
    Biquad s0 = Section(rate, hz, kButterQ[0], highPass);
    Biquad s1 = Section(rate, hz, kButterQ[1], highPass);
    std::vector<float> y(x.size());
    for (size_t i = 0; i < x.size(); ++i) y[i] = static_cast<float>(s1.Run(s0.Run(x[i])));
    return y;
}

// K-weighted squares, summed from the start: any window's energy is one subtraction.
std::vector<double> WeightedEnergySums(const std::vector<float>& x, int rate) {
    auto k = KWeighting(rate);
    // One entry more than the samples: sums[i] is the energy before sample i, so the window from a
    // to b is sums[b] - sums[a].
    std::vector<double> sums(x.size() + 1, 0.0);
    for (size_t i = 0; i < x.size(); ++i) {
        const double y = k[1].Run(k[0].Run(x[i]));
        sums[i + 1] = sums[i] + y * y;
    }
    return sums;
}

double Lufs(double meanSquare) {
    return meanSquare > 0.0 ? -0.691 + 10.0 * std::log10(meanSquare) : kSilentLufs;
}

size_t BlockLength(int rate) {
    return static_cast<size_t>(std::lround(0.4 * rate));
}

// Mean squares of windows of one block, `hop` apart; a sound shorter than a
// block is one window padded with silence.
std::vector<double> Windows(const std::vector<double>& sums, size_t block, size_t hop) {
    const size_t n = sums.size() - 1;
    std::vector<double> out;
    if (n < block) {
        // Divides by the full block, not by n: 100 ms of sound fills a quarter of the block and
        // reads about 6 dB lower than the same level sustained.
        out.push_back(sums[n] / static_cast<double>(block));
        return out;
    }
    // Only whole windows count. At 22050 Hz with a block of 8820 and a hop of 2205, 10000 samples
    // give one window and the last 1180 are not measured. A hop of 0 would never end.
    for (size_t at = 0; at + block <= n; at += hop)
        out.push_back((sums[at + block] - sums[at]) / static_cast<double>(block));
    return out;
}

double GatedLufs(const std::vector<float>& x, int rate) {
    if (x.empty()) return kSilentLufs;
    const size_t block = BlockLength(rate);
    const std::vector<double> blocks = Windows(WeightedEnergySums(x, rate), block, block / 4);
    // Averages energies, not decibels, and returns 0 when no block passes the gate.
    auto meanAbove = [&](double gateLufs) {
        double sum = 0.0;
        size_t count = 0;
        for (double e : blocks)
            if (Lufs(e) > gateLufs) {
                sum += e;
                ++count;
            }
        return count ? sum / static_cast<double>(count) : 0.0;
    };
    const double ungated = meanAbove(-70.0);
    if (ungated <= 0.0) return kSilentLufs;
    // Two blocks at -20 and -40 LUFS average to about -23, which puts the gate at -33; the quiet
    // block drops out and the result is -20.
    return Lufs(meanAbove(Lufs(ungated) - 10.0));
}

double Db(double v) {
    return v > 0.0 ? 20.0 * std::log10(v) : kSilentLufs;
}

}  // namespace

double IntegratedLufs(const std::vector<float>& x, int rate) {
    return GatedLufs(x, rate);
}

double MomentaryMaxLufs(const std::vector<float>& x, int rate) {
    if (x.empty()) return kSilentLufs;
    // At least one sample, since a very low rate would round the hop to 0.
    const auto hop = static_cast<size_t>(std::max(1L, std::lround(0.01 * rate)));
    const std::vector<double> w = Windows(WeightedEnergySums(x, rate), BlockLength(rate), hop);
    return Lufs(*std::max_element(w.begin(), w.end()));
}

double SamplePeakDb(const std::vector<float>& x) {
    float peak = 0.f;
    for (float s : x) peak = std::max(peak, std::fabs(s));
    return Db(peak);
}

// Three points between each pair of samples, by a Blackman-windowed sinc of 32
// taps a phase; each phase is scaled to unit gain so a steady level reads true.
double TruePeakDb(const std::vector<float>& x) {
    constexpr int kPhases = 4;
    constexpr int kHalf = 16;
    std::array<std::array<double, 2 * kHalf>, kPhases> taps{};
    // Phase 0 is the sample itself and is read directly below. Skipping it also keeps t off whole
    // numbers, so the sinc never divides by zero.
    for (int p = 1; p < kPhases; ++p) {
        double sum = 0.0;
        for (int k = 0; k < 2 * kHalf; ++k) {
            const double t = (k - kHalf + 1) - static_cast<double>(p) / kPhases;
            const double sinc = std::sin(kPiD * t) / (kPiD * t);
            const double u = (t + kHalf) / (2.0 * kHalf);  // 0..1 across the window
            const double window =
                0.42 - 0.5 * std::cos(2.0 * kPiD * u) + 0.08 * std::cos(4.0 * kPiD * u);
            taps[p][k] = sinc * window;
            sum += taps[p][k];
        }
        for (double& v : taps[p]) v /= sum;
    }
    double peak = 0.0;
    const auto n = static_cast<long>(x.size());
    for (long i = 0; i < n; ++i) {
        peak = std::max(peak, static_cast<double>(std::fabs(x[i])));
        for (int p = 1; p < kPhases; ++p) {
            double y = 0.0;
            for (int k = 0; k < 2 * kHalf; ++k) {
                // The taps reach from 15 samples before i to 16 after, around the point i + p/4.
                // Positions outside the sound count as silence.
                const long j = i + k - kHalf + 1;
                if (j >= 0 && j < n) y += taps[p][k] * x[j];
            }
            peak = std::max(peak, std::fabs(y));
        }
    }
    return Db(peak);
}

std::vector<float> HighPassed(const std::vector<float>& x, int rate, double hz) {
    return Butterworth4(x, rate, hz, true);
}

LoudnessReport Measure(const std::vector<float>& x, int rate) {
    LoudnessReport r;
    r.seconds = static_cast<double>(x.size()) / rate;
    r.lufs = IntegratedLufs(x, rate);
    r.momentaryMaxLufs = MomentaryMaxLufs(x, rate);
    r.samplePeakDb = SamplePeakDb(x);
    r.truePeakDb = TruePeakDb(x);
    r.phoneLufs = IntegratedLufs(HighPassed(x, rate, 400.0), rate);
    double all = 0.0;
    for (float v : x) all += double(v) * v;
    // Percentage of the unweighted energy, 0 for silence. The bands leave gaps and their filters
    // have sloping edges, so the three shares need not add up to 100.
    auto share = [&](const std::vector<float>& band) {
        double e = 0.0;
        for (float v : band) e += double(v) * v;
        return all > 0.0 ? 100.0 * e / all : 0.0;
    };
    r.lowSharePercent = share(Butterworth4(x, rate, 150.0, false));
    r.bodySharePercent =
        share(Butterworth4(Butterworth4(x, rate, 200.0, true), rate, 500.0, false));
    r.snapSharePercent =
        share(Butterworth4(Butterworth4(x, rate, 1000.0, true), rate, 3000.0, false));
    return r;
}

}  // namespace sfx
