// The limiter on the final mix: exact below its threshold, smooth above it,
// never at full scale, whatever is stacked into it.

#include "engine/audio/soft_limiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/audio/fade_ramp.h"

using namespace eng;

TEST(SoftLimiter, CurveIsExactBelowTheThresholdAndBoundedAbove) {
    const float cases[] = {0.f, 0.1f, 0.5f, SoftLimiter::kThreshold};
    for (float x : cases) {
        EXPECT_FLOAT_EQ(SoftLimiter::Curve(x), x);
        EXPECT_FLOAT_EQ(SoftLimiter::Curve(-x), -x);
    }
    const float loud[] = {0.75f, 1.f, 2.f, 10.f, 1e6f, std::numeric_limits<float>::infinity()};
    for (float x : loud) {
        SCOPED_TRACE(x);
        EXPECT_LT(SoftLimiter::Curve(x), SoftLimiter::kCeiling);
        EXPECT_GT(SoftLimiter::Curve(x), SoftLimiter::kThreshold);
        EXPECT_FLOAT_EQ(SoftLimiter::Curve(-x), -SoftLimiter::Curve(x));
    }
    EXPECT_EQ(SoftLimiter::Curve(NAN), 0.f);
}

TEST(SoftLimiter, CurveRisesWithoutStepsOrKinks) {
    // Fine steps across the knee and far beyond: always rising (a limiter must not fold
    // loud input back down), no jump, and a slope that changes gradually at the threshold.
    const float step = 1e-4f;
    float prev = SoftLimiter::Curve(0.f);
    float prevSlope = 1.f;
    for (float x = step; x < 3.f; x += step) {
        const float y = SoftLimiter::Curve(x);
        ASSERT_GE(y, prev) << x;
        ASSERT_LT(y - prev, 1.01f * step) << "a jump at " << x;
        const float slope = (y - prev) / step;
        ASSERT_LT(std::fabs(slope - prevSlope), 0.05f) << "a kink at " << x;
        prev = y;
        prevSlope = slope;
    }
}

TEST(SoftLimiter, ProcessGivesTheHeadroomBackAndNeverReachesFullScale) {
    // Samples as the mixer leaves them at half level: quiet ones come back exactly doubled,
    // the mixer's own clamp (both ends) comes out under the ceiling.
    std::vector<int16_t> samples = {0,      1,     -1,     1000,  -1000, 11000,
                                    -11000, 16384, -16384, 32767, -32768};
    const std::vector<int16_t> in = samples;
    SoftLimiter::Process(samples.data(), samples.size());
    const int ceiling = static_cast<int>(SoftLimiter::kCeiling * 32768.f);
    for (size_t i = 0; i < in.size(); ++i) {
        SCOPED_TRACE(in[i]);
        if (std::abs(in[i]) <= 11000) {
            EXPECT_EQ(samples[i], 2 * in[i]);
        }
        EXPECT_LE(std::abs(static_cast<int>(samples[i])), ceiling);
        EXPECT_EQ(samples[i] < 0, in[i] < 0);
    }
    EXPECT_GT(samples[9], samples[7]) << "louder in, louder out";
}

TEST(FadeRamp, FadesToSilenceAcrossBuffersWithoutAStep) {
    // 10 frames of fade over stereo buffers of 4 frames: the gain falls evenly from the first
    // frame on, carries across buffer edges, and stays at 0 after the end.
    FadeRamp::State ramp = FadeRamp::Make(10.0 / 1000, 1000);
    ASSERT_EQ(ramp.totalFrames, 10);
    std::vector<int16_t> out;
    for (int buffer = 0; buffer < 4; ++buffer) {
        std::vector<int16_t> frames(8, 1000);
        FadeRamp::Apply(ramp, frames.data(), 4, 2);
        out.insert(out.end(), frames.begin(), frames.end());
    }
    for (size_t f = 0; f < 16; ++f) {
        SCOPED_TRACE(f);
        const int expected = f < 10 ? 1000 * (10 - static_cast<int>(f)) / 10 : 0;
        EXPECT_EQ(out[2 * f], expected);
        EXPECT_EQ(out[2 * f + 1], expected);
    }
    EXPECT_EQ(FadeRamp::Make(0.0, 44100).totalFrames, 1) << "never a division by zero";
}
