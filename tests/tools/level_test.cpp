// Levelling a sound to its loudness under the peak ceiling: a plain scale when
// the peaks allow it, the look-ahead limiter when they do not, and where both
// give out.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tools/sfxgen/level.h"
#include "tools/sfxgen/loudness.h"

using namespace sfx;

namespace {

Buffer Tone(double hz, float amplitude, double seconds) {
    Buffer x(Samples(seconds));
    for (size_t i = 0; i < x.size(); ++i)
        x[i] =
            amplitude * static_cast<float>(std::sin(kTwoPi * hz * static_cast<double>(i) / kRate));
    return x;
}

// A steady tone with one spike 12 dB over it, as a hit's crack sits over its body.
Buffer SpikedTone() {
    Buffer x = Tone(800.0, 0.05f, 0.5);
    for (size_t i = 0; i < 20; ++i)
        x[3000 + i] += 0.15f * std::sin(kPi * static_cast<double>(i) / 20);
    return x;
}

TEST(LevelEffect, ReachesItsLoudnessUnderTheCeiling) {
    struct Case {
        const char* what;
        Buffer sound;
        double target;
        bool limited;
    } cases[] = {
        {"a tone, room to spare", Tone(800.0, 0.01f, 0.5), -20.0, false},
        {"a spike over a tone", SpikedTone(), -16.0, true},
    };
    for (const Case& c : cases) {
        LevelReport r;
        const Buffer out = LevelEffect(c.sound, c.target, &r);
        EXPECT_NEAR(IntegratedLufs(out, kRate), c.target, 0.1) << c.what;
        EXPECT_NEAR(r.lufs, IntegratedLufs(out, kRate), 0.01) << c.what;
        EXPECT_LE(TruePeakDb(out), kCeilingDb) << c.what;
        EXPECT_EQ(r.limitDb > 0.0, c.limited) << c.what;
        EXPECT_LE(r.limitDb, kMaxLimitDb) << c.what;
        EXPECT_EQ(out.size(), c.sound.size()) << c.what;
    }
}

TEST(LevelEffect, PeaksHeldNoDeeperThanTheLimitSoATooPeakySoundStaysQuieter) {
    Buffer click(Samples(0.3), 0.f);
    for (size_t i = 0; i < 30; ++i) click[100 + i] = std::sin(kPi * static_cast<double>(i) / 30);
    LevelReport r;
    const Buffer out = LevelEffect(click, -14.0, &r);
    EXPECT_LE(TruePeakDb(out), kCeilingDb);
    EXPECT_LE(r.limitDb, kMaxLimitDb + 0.05);
    EXPECT_LT(r.lufs, -14.5);
}

TEST(LevelLoop, ScalesOnlyAndStopsAtTheCeiling) {
    // Loud enough for its peaks: the target. Too peaky: as loud as the ceiling lets it.
    LevelReport r;
    const Buffer quiet = LevelLoop(Tone(500.0, 0.01f, 2.0), -20.0, &r);
    EXPECT_NEAR(IntegratedLufs(quiet, kRate), -20.0, 0.05);
    const Buffer peaky = LevelLoop(SpikedTone(), -10.0, &r);
    EXPECT_LE(TruePeakDb(peaky), kCeilingDb);
    EXPECT_GT(TruePeakDb(peaky), kCeilingDb - 0.3);
    EXPECT_LT(r.lufs, -12.0);
    // A plain scale: every sample keeps its ratio to the first crest.
    const Buffer in = SpikedTone();
    EXPECT_NEAR(peaky[3010] / peaky[100], in[3010] / in[100], 1e-3);
}

}  // namespace
