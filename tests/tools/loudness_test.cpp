// The loudness meter the sound synthesiser levels by: K-weighted loudness of
// steady tones, both gates, short sounds, true peaks between samples, and the
// phone's high-pass.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tools/sfxgen/loudness.h"

using namespace sfx;

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

std::vector<float> Tone(double hz, double dbfs, double seconds, double phase = 0.0) {
    std::vector<float> x(static_cast<size_t>(seconds * kRate));
    const double a = std::pow(10.0, dbfs / 20.0);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = static_cast<float>(
            a * std::sin(2.0 * kPi * hz * static_cast<double>(i) / kRate + phase));
    return x;
}

// Raised-cosine ends: a tone that starts at full swing would overshoot between
// its first samples.
std::vector<float> Faded(std::vector<float> x) {
    const size_t n = kRate / 100;
    for (size_t i = 0; i < n; ++i) {
        const auto g = static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / n));
        x[i] *= g;
        x[x.size() - 1 - i] *= g;
    }
    return x;
}

std::vector<float> Then(std::vector<float> a, const std::vector<float>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(Loudness, SteadyTonesReadAsTheWeightingCurveSays) {
    // A full-scale 1 kHz tone on one channel reads -3.01 LUFS; the curve lifts
    // 4 kHz by 3.3 dB over 1 kHz and lowers 100 Hz by 1.8 dB.
    struct Case {
        double hz, dbfs, lufs;
    } cases[] = {{1000, -20, -23.0}, {1000, -6, -9.0}, {4000, -20, -19.7}, {100, -20, -24.8}};
    for (const Case& c : cases)
        EXPECT_NEAR(IntegratedLufs(Tone(c.hz, c.dbfs, 2.0), kRate), c.lufs, 0.15) << c.hz << " Hz";
}

TEST(Loudness, GatesLeaveOutSilenceAndTheQuietPart) {
    const auto loud = Tone(1000, -20, 4.0);
    // Silence is under the absolute gate; a part 20 dB down is under the relative
    // one (ungated, each would read -25 LUFS). The blocks that straddle the step
    // stay in and cost a little.
    EXPECT_NEAR(IntegratedLufs(Then(loud, std::vector<float>(3 * kRate, 0.f)), kRate), -23.1, 0.15);
    EXPECT_NEAR(IntegratedLufs(Then(loud, Tone(1000, -40, 2.0)), kRate), -23.1, 0.15);
    // A part 6 dB down is kept: a third of the time at a quarter of the power.
    EXPECT_NEAR(IntegratedLufs(Then(loud, Tone(1000, -26, 2.0)), kRate), -24.25, 0.15);
    EXPECT_EQ(IntegratedLufs(std::vector<float>(kRate, 0.f), kRate), kSilentLufs);
    EXPECT_EQ(IntegratedLufs({}, kRate), kSilentLufs);
}

TEST(Loudness, ASoundShorterThanABlockCountsOverTheWholeBlock) {
    // 100 ms of tone in a 400 ms block: a quarter of the energy, 6 dB down.
    EXPECT_NEAR(IntegratedLufs(Tone(1000, -20, 0.1), kRate), -29.0, 0.2);
    EXPECT_NEAR(MomentaryMaxLufs(Tone(1000, -20, 0.1), kRate), -29.0, 0.2);
    // Longer: the loudest 400 ms of a tone that gets quieter halfway.
    EXPECT_NEAR(MomentaryMaxLufs(Then(Tone(1000, -20, 1.0), Tone(1000, -30, 1.0)), kRate), -23.0,
                0.2);
}

TEST(Loudness, TruePeakFindsTheCrestBetweenSamples) {
    // A quarter-rate tone sampled 45 degrees off its crest: every sample sits 3 dB down.
    const auto x = Faded(Tone(kRate / 4.0, -6, 0.5, kPi / 4.0));
    EXPECT_NEAR(SamplePeakDb(x), -9.0, 0.05);
    EXPECT_NEAR(TruePeakDb(x), -6.0, 0.3);
    const auto low = Faded(Tone(440, -6, 0.5));
    EXPECT_NEAR(TruePeakDb(low), -6.0, 0.05);
}

TEST(Loudness, ThePhoneHighPassTakesTheBassAndKeepsTheMiddle) {
    struct Case {
        double hz, maxDrop, minDrop;
    } cases[] = {{100, 99, 40}, {200, 30, 20}, {1000, 0.2, 0}, {3000, 0.1, 0}};
    for (const Case& c : cases) {
        const auto x = Tone(c.hz, -20, 2.0);
        const LoudnessReport r = Measure(x, kRate);
        EXPECT_LE(r.lufs - r.phoneLufs, c.maxDrop) << c.hz << " Hz";
        EXPECT_GE(r.lufs - r.phoneLufs, c.minDrop) << c.hz << " Hz";
    }
    EXPECT_GT(Measure(Tone(80, -20, 1.0), kRate).lowSharePercent, 90.0);
    EXPECT_LT(Measure(Tone(400, -20, 1.0), kRate).lowSharePercent, 1.0);
    EXPECT_GT(Measure(Tone(300, -20, 1.0), kRate).bodySharePercent, 90.0);
    EXPECT_GT(Measure(Tone(2000, -20, 1.0), kRate).snapSharePercent, 90.0);
}

}  // namespace
