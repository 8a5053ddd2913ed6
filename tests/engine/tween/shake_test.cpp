// Position shakes: the waypoint path (count, timing, fading, turning) and the
// tween that follows it around the start position and back.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/tween/shake.h"
#include "engine/tween/tweens.h"

using namespace eng;

namespace {

// Tests shakes in two layers: the waypoints from BuildShakePath(), and the motion of a Transform
// that DOShakePosition() drives along them. The path tests need no scene and look at counts,
// segment lengths, offset sizes and turns. The tween tests step a scene and compare positions with
// the start or, in the last one, with a path built from the same seed. Both layers draw on the
// global Random, so a test whose result depends on the draws calls InitState() right before them.
float Len(Vec3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

struct CountCase {
    float duration;
    int vibrato;
    int want;
};

class ShakeCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(ShakeCountTest, WaypointCountFollowsVibratoTimesDuration) {
    const CountCase& c = GetParam();
    EXPECT_EQ(ShakeWaypointCount(c.duration, c.vibrato), c.want);
    // Larger counts are checked as numbers only, without building the path.
    if (c.want <= 1000) {
        EXPECT_EQ(BuildShakePath(c.duration, {1.f, 1.f, 0.f}, c.vibrato, 90.f, false, true).size(),
                  static_cast<size_t>(c.want));
    }
}

// The product is cut to a whole number, 0.35 * 10 = 3.5 giving 3, and kept between 2 and
// kMaxShakeWaypoints: 0.15 * 10 would give 1, and a vibrato of 0 or -5 even less, yet all of them
// want 2.
INSTANTIATE_TEST_SUITE_P(Counts, ShakeCountTest,
                         ::testing::Values(CountCase{1.f, 10, 10}, CountCase{0.5f, 10, 5},
                                           CountCase{0.35f, 10, 3}, CountCase{0.15f, 10, 2},
                                           CountCase{2.f, 30, 60}, CountCase{1.f, 0, 2},
                                           CountCase{1.f, -5, 2}, CountCase{0.f, 10, 2},
                                           CountCase{1e9f, 10, kMaxShakeWaypoints}));

class ShakePathFadeTest : public ::testing::TestWithParam<bool> {};

TEST_P(ShakePathFadeTest, ShrinksAndSlowsWhenFadingAndEndsOnTheStart) {
    const bool fade = GetParam();
    Random::InitState(7);
    const float s = 0.5f;
    auto path = BuildShakePath(1.f, {s, s, 0.f}, 10, 90.f, false, fade);
    const int n = static_cast<int>(path.size());
    ASSERT_EQ(n, 10);
    EXPECT_EQ(path.back().offset, Vec3{});
    EXPECT_EQ(path.back().endFraction, 1.f);
    float prevEnd = 0.f, prevSeg = 0.f;
    for (int i = 0; i < n; ++i) {
        float seg = path[i].endFraction - prevEnd;
        EXPECT_GT(seg, 0.f) << i;
        if (i > 0) {
            if (fade) {
                EXPECT_GT(seg, prevSeg)
                    << "segment " << i << " should last longer than the one before";
            } else {
                EXPECT_NEAR(seg, prevSeg, 1e-5f) << i;
            }
        }
        // The last waypoint is the return to the start, with offset zero, so it has no strength to
        // compare.
        if (i < n - 1) {
            // Fading takes s / n off per waypoint: with s = 0.5 and n = 10 the lengths run 0.5,
            // 0.45, 0.4 and so on down to 0.1 at i = 8. Equal strengths in x and y make the length
            // the same in every direction.
            float want = fade ? s - i * s / n : s;
            EXPECT_NEAR(Len(path[i].offset), want, 1e-5f) << "waypoint " << i;
            EXPECT_EQ(path[i].offset.z, 0.f);
        }
        prevEnd = path[i].endFraction;
        prevSeg = seg;
    }
    if (fade) {
        float first = path[0].endFraction;
        float last = 1.f - path[n - 2].endFraction;
        // For n = 10 this is 19 / 10: the last segment lasts 1.9 times as long as the first.
        EXPECT_NEAR(last / first, (2.f * n - 1.f) / n, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(FadeOrNot, ShakePathFadeTest, ::testing::Bool());

class ShakeTurnTest : public ::testing::TestWithParam<float> {};

TEST_P(ShakeTurnTest, EachWaypointTurnsAboutHalfARoundWithinTheRandomness) {
    const float randomness = GetParam();
    const float kDeg = std::numbers::pi_v<float> / 180.f;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        Random::InitState(seed);
        // Without fading the offsets before the last keep their full length, so the division by
        // Len() below never meets a zero; the loop leaves out the last one.
        auto path = BuildShakePath(2.f, {1.f, 1.f, 0.f}, 20, randomness, false, false);
        float widest = -1.f;  // cosine of the widest turn
        for (size_t i = 1; i + 1 < path.size(); ++i) {
            Vec3 a = path[i - 1].offset, b = path[i].offset;
            // The dot product over both lengths is the cosine of the turn. With a randomness of 30
            // the turn is at least 150 degrees, so the cosine is at most -0.866; with 180 there is
            // no limit left.
            float cosTurn = (a.x * b.x + a.y * b.y) / (Len(a) * Len(b));
            // Turning 180 +- r degrees: the angle between the two directions
            // is at least 180 - r.
            EXPECT_LE(cosTurn, std::cos((180.f - randomness) * kDeg) + 1e-4f)
                << "seed " << seed << " waypoint " << i;
            widest = std::max(widest, cosTurn);
        }
        if (randomness >= 30.f) {
            // Exact reversals would all give -1, so at least one turn must differ clearly from 180
            // degrees.
            EXPECT_GT(widest, -0.999f) << "the randomness is used";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Randomness, ShakeTurnTest, ::testing::Values(0.f, 30.f, 90.f, 180.f));

TEST(ShakePathTest, SnappingRoundsOffsetsToWholeUnits) {
    Random::InitState(3);
    for (const ShakeWaypoint& w : BuildShakePath(1.f, {3.f, 2.f, 0.f}, 10, 90.f, true, true)) {
        // A number equals its own rounding only if it is whole.
        EXPECT_EQ(w.offset.x, std::round(w.offset.x));
        EXPECT_EQ(w.offset.y, std::round(w.offset.y));
    }
}

class ShakeTweenTest : public ::testing::Test {
protected:
    Scene scene{"T"};
    Transform* camera = scene.CreateObject("Main Camera")->transform();

    /// Positions after each 1/64 s step of a 1 s shake (strength 0.3 x, 0.2 y)
    /// started from (5, 2, -10), seeded with `seed`.
    std::vector<Vec3> Run(uint32_t seed) {
        Random::InitState(seed);
        camera->localPosition = {0.f, 0.f, -10.f};
        // The position is changed after this call, and the tests expect the shake around the new
        // one, so the tween has to read its start on its first step and not here.
        DOShakePosition(camera, 1.f, Vec3{0.3f, 0.2f, 0.f}).OnComplete([this] { ++completions; });
        camera->localPosition = {5.f, 2.f, -10.f};  // moved before the first update
        std::vector<Vec3> out;
        // 64 steps of 1/64 s, a fraction that binary holds exactly, add up to exactly 1 s. The
        // other six show that nothing moves or completes again afterwards.
        for (int i = 0; i < 70; ++i) {
            scene.StepSystems(1.f / 64.f);
            out.push_back(camera->localPosition);
        }
        return out;
    }

    int completions = 0;
};

TEST_F(ShakeTweenTest, StaysWithinStrengthOfTheStartAndEndsExactlyOnIt) {
    std::vector<Vec3> p = Run(42);
    float moved = 0.f;
    for (size_t i = 0; i < p.size(); ++i) {
        EXPECT_LE(std::fabs(p[i].x - 5.f), 0.3f + 1e-5f) << i;
        EXPECT_LE(std::fabs(p[i].y - 2.f), 0.2f + 1e-5f) << i;
        EXPECT_EQ(p[i].z, -10.f) << i;
        moved = std::max(moved, Len(p[i] - Vec3{5.f, 2.f, -10.f}));
    }
    EXPECT_GT(moved, 0.1f) << "it does shake";
    // Index 63 is the position after the 64th step, the moment the shake ends.
    EXPECT_EQ(p[63], (Vec3{5.f, 2.f, -10.f})) << "exactly back on the start at the end";
    EXPECT_EQ(p.back(), (Vec3{5.f, 2.f, -10.f}));
    EXPECT_EQ(completions, 1);
}

TEST_F(ShakeTweenTest, SameSeedSameShake) {
    // Each run steps beyond the end of its shake, so the next one starts with no other tween on
    // the camera.
    std::vector<Vec3> a = Run(42);
    std::vector<Vec3> b = Run(42);
    std::vector<Vec3> c = Run(43);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(ShakeTweenTest, PassesThroughTheWaypointsAtTheirTimes) {
    Random::InitState(9);
    auto path = BuildShakePath(0.8f, {1.f, 1.f, 0.f}, 10, 60.f, false, true);
    // Seeding again replays the draws that BuildShakePath() used, so the tween must follow the
    // same path. This holds only while both calls have matching arguments, including the ones left
    // to their defaults.
    Random::InitState(9);
    camera->localPosition = {1.f, 1.f, 0.f};
    // The single strength of 1 must act on x and y as {1, 1, 0} does above.
    DOShakePosition(camera, 0.8f, 1.f, 10, 60.f);
    TweenManager& tm = scene.System<TweenManager>();
    float at = 0.f;
    Vec3 from;
    // Stops before the last waypoint; the exact return to the start is checked through p[63] in an
    // earlier test.
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        float next = path[i].endFraction * 0.8f;
        // Halfway through a segment, then at its waypoint.
        tm.Step((next - at) * 0.5f);
        Vec3 mid = camera->localPosition - Vec3{1.f, 1.f, 0.f};
        // Half of a segment's time must cover half of its distance, counted from the waypoint
        // before or, for the first, from the start.
        Vec3 wantMid = Lerp(from, path[i].offset, 0.5f);
        EXPECT_NEAR(mid.x, wantMid.x, 1e-4f) << "segment " << i;
        EXPECT_NEAR(mid.y, wantMid.y, 1e-4f) << "segment " << i;
        // Steps by what is left rather than by a second half, so that the two steps add up to the
        // whole segment.
        tm.Step(next - at - (next - at) * 0.5f);
        at = next;
        Vec3 off = camera->localPosition - Vec3{1.f, 1.f, 0.f};
        EXPECT_NEAR(off.x, path[i].offset.x, 1e-4f) << "waypoint " << i;
        EXPECT_NEAR(off.y, path[i].offset.y, 1e-4f) << "waypoint " << i;
        from = path[i].offset;
    }
}

}  // namespace
