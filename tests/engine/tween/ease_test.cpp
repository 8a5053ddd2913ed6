// Easing curves: known values, exact ends, and the symmetries between the
// in, out and in-out forms that a wrong sign or constant breaks.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/tween/ease.h"

using namespace eng;

namespace {

// Tests the easing curves as plain functions of time, without a scene or a tween. A table checks
// single points, and several tests go through AllEases(), so a curve added to that list is covered
// by them at once. The symmetry test and the test against going backwards name their curves or
// exceptions by hand, so those lists need a look whenever a curve is added.
struct EasePoint {
    Ease ease;
    float t;
    float want;
};

// Lets a failure message name the curve instead of showing a bare number.
std::string Name(Ease e) {
    return std::string(EaseName(e));
}

class EaseValueTest : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EaseValueTest, MatchesHandComputedValue) {
    const EasePoint& p = GetParam();
    EXPECT_NEAR(Evaluate(p.ease, p.t), p.want, 1e-5f) << Name(p.ease) << " at " << p.t;
}

// OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375. OutBounce is sampled four times because it has four
// pieces, joined at 1, 2 and 2.5 parts of 2.75, and each sample falls in a different one.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseValueTest,
    ::testing::Values(
        EasePoint{Ease::Linear, 0.25f, 0.25f}, EasePoint{Ease::OutQuad, 0.25f, 0.4375f},
        EasePoint{Ease::OutQuad, 0.5f, 0.75f}, EasePoint{Ease::OutQuad, 0.75f, 0.9375f},
        EasePoint{Ease::InQuad, 0.5f, 0.25f}, EasePoint{Ease::InOutQuad, 0.25f, 0.125f},
        EasePoint{Ease::InOutQuad, 0.75f, 0.875f}, EasePoint{Ease::InCubic, 0.5f, 0.125f},
        EasePoint{Ease::OutCubic, 0.5f, 0.875f}, EasePoint{Ease::InOutCubic, 0.25f, 0.0625f},
        EasePoint{Ease::InSine, 0.5f, 0.29289322f}, EasePoint{Ease::OutSine, 0.5f, 0.70710678f},
        EasePoint{Ease::InOutSine, 0.25f, 0.14644661f}, EasePoint{Ease::OutBack, 0.5f, 1.0876975f},
        EasePoint{Ease::InBack, 0.5f, -0.0876975f}, EasePoint{Ease::InOutBack, 0.25f, -0.0996818f},
        EasePoint{Ease::OutBounce, 0.2f, 0.3025f}, EasePoint{Ease::OutBounce, 0.5f, 0.765625f},
        EasePoint{Ease::OutBounce, 0.8f, 0.94f}, EasePoint{Ease::OutBounce, 0.98f, 0.989275f}));

TEST(EaseTest, EveryCurveIsExactlyZeroAndOneAtItsEndsAndClampsOutside) {
    for (Ease e : AllEases()) {
        // Compared exactly, so that a finished tween lands on its target and not a rounding error
        // beside it.
        EXPECT_EQ(Evaluate(e, 0.f), 0.f) << Name(e);
        EXPECT_EQ(Evaluate(e, 1.f), 1.f) << Name(e);
        EXPECT_EQ(Evaluate(e, -0.5f), 0.f) << Name(e);
        EXPECT_EQ(Evaluate(e, 1.5f), 1.f) << Name(e);
        // NaN fails every ordered comparison, so a plain test for below 0 or above 1 would let it
        // through.
        EXPECT_EQ(Evaluate(e, NAN), 0.f) << Name(e);
    }
}

TEST(EaseTest, OutCurvesMirrorInCurvesAndInOutCurvesArePointSymmetric) {
    struct Family {
        Ease in, out, inOut;
    };
    const Family families[] = {{Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
                               {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
                               {Ease::InSine, Ease::OutSine, Ease::InOutSine},
                               {Ease::InBack, Ease::OutBack, Ease::InOutBack}};
    for (const Family& f : families) {
        for (float t = 0.05f; t < 1.f; t += 0.05f) {
            // For example, OutQuad at 0.25 is 0.4375, and 1 - InQuad(0.75) = 1 - 0.5625 gives the
            // same.
            EXPECT_NEAR(Evaluate(f.out, t), 1.f - Evaluate(f.in, 1.f - t), 1e-5f)
                << Name(f.out) << " at " << t;
            EXPECT_NEAR(Evaluate(f.inOut, t), 1.f - Evaluate(f.inOut, 1.f - t), 1e-5f)
                << Name(f.inOut) << " at " << t;
        }
        // Adding up 0.05 drifts a little, so the exact middle gets its own check.
        EXPECT_NEAR(Evaluate(f.inOut, 0.5f), 0.5f, 1e-6f) << Name(f.inOut);
    }
}

TEST(EaseTest, EveryCurveIsContinuous) {
    // The piecewise curves must meet where their pieces join; the steepest
    // curve moves about 0.006 per thousandth here.
    for (Ease e : AllEases()) {
        float prev = 0.f;
        // Counting in whole numbers makes the last sample exactly 1, so the join with the fixed
        // end value is tested too.
        for (int i = 1; i <= 1000; ++i) {
            float v = Evaluate(e, i / 1000.f);
            EXPECT_LT(std::fabs(v - prev), 0.01f) << Name(e) << " jumps at " << i / 1000.f;
            prev = v;
        }
    }
}

TEST(EaseTest, CurvesWithoutOvershootNeverGoBackwards) {
    for (Ease e : AllEases()) {
        // The back curves leave the range from 0 to 1, and the bounce falls again after each hit,
        // so going backwards is right for these.
        if (e == Ease::InBack || e == Ease::OutBack || e == Ease::InOutBack || e == Ease::OutBounce)
            continue;
        float prev = 0.f;
        for (int i = 1; i <= 200; ++i) {
            float v = Evaluate(e, i / 200.f);
            EXPECT_GE(v, prev - 1e-6f) << Name(e) << " at " << i / 200.f;
            EXPECT_LE(v, 1.f) << Name(e);
            prev = v;
        }
    }
}

TEST(EaseTest, NamesRoundTrip) {
    for (Ease e : AllEases()) EXPECT_EQ(EaseFromName(EaseName(e)), e) << Name(e);
    // A name in the wrong case gives no curve rather than a default one.
    EXPECT_EQ(EaseFromName("outquad"), std::nullopt);
    EXPECT_EQ(EaseFromName(""), std::nullopt);
}

}  // namespace
