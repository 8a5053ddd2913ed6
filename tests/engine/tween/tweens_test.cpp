// The starters: which property each one moves, in which space, and the
// generic To() for the other value types.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/scene.h"
#include "engine/tween/tweens.h"

using namespace eng;

namespace {

// Runs tween starters on real transforms and compares where the properties end up. The table test
// gives each starter a child under a shifted, scaled parent, plays one second through the scene
// and checks the child's local position and scale, so a mix-up of world and local space gives a
// wrong number. The remaining tests cover starters called with no target, colours whose curve
// overshoots, and a generic To that no object owns.
void ExpectNear(Vec3 got, Vec3 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

// One starter and the state the child must end in. Expectations are local values even for starters
// that take world coordinates, and properties the starter does not move are listed with their
// starting values.
struct StarterCase {
    std::string name;
    std::function<TweenHandle(Transform*)> start;
    Vec3 localPosition;  // of the child once done
    Vec3 localScale;
};

class StarterTest : public ::testing::TestWithParam<StarterCase> {};

// The child starts at local (1, 1), which is world (10 + 2 * 1, 2 * 1) = (12, 2). Checking
// position and scale for each starter also catches one that writes a property it should leave
// alone.
TEST_P(StarterTest, MovesItsPropertyInItsSpaceAndLeavesTheRest) {
    const StarterCase& c = GetParam();
    Scene scene("T");
    // Parent at (10, 0) scaled by 2: world and local coordinates differ.
    Transform* parent = scene.CreateObject("parent")->transform();
    parent->localPosition = {10.f, 0.f, 0.f};
    parent->localScale = {2.f, 2.f, 1.f};
    Transform* child = scene.CreateObject("child", parent)->transform();
    child->localPosition = {1.f, 1.f, 0.f};

    TweenHandle h = c.start(child);
    bool done = false;
    h.OnComplete([&] { done = true; });
    // Four steps of 0.25 s add up to the 1 s duration used in the table. StepSystems is called
    // instead of the manager's own Step, so this also covers the scene driving its tweens.
    for (int i = 0; i < 4; ++i) scene.StepSystems(0.25f);
    EXPECT_TRUE(done) << c.name;
    ExpectNear(child->localPosition, c.localPosition, c.name + " localPosition");
    ExpectNear(child->localScale, c.localScale, c.name + " localScale");
    ExpectNear(parent->localPosition, {10.f, 0.f, 0.f}, c.name + " parent untouched");
}

const Vec3 kOne{1.f, 1.f, 1.f};

// World targets are turned into local ones by (world - 10) / 2 for x and world / 2 for y: world
// (20, 4) becomes local (5, 2). The single-axis moves must keep the other local coordinate at 1.
INSTANTIATE_TEST_SUITE_P(
    Starters, StarterTest,
    ::testing::Values(
        StarterCase{"DOMove",
                    [](Transform* t) {
                        return DOMove(t, {20.f, 4.f, 0.f}, 1.f);
                    },
                    {5.f, 2.f, 0.f},
                    kOne},
        StarterCase{
            "DOMoveX", [](Transform* t) { return DOMoveX(t, 20.f, 1.f); }, {5.f, 1.f, 0.f}, kOne},
        StarterCase{
            "DOMoveY", [](Transform* t) { return DOMoveY(t, 4.f, 1.f); }, {1.f, 2.f, 0.f}, kOne},
        StarterCase{"DOLocalMove",
                    [](Transform* t) {
                        return DOLocalMove(t, {3.f, 4.f, 5.f}, 1.f);
                    },
                    {3.f, 4.f, 5.f},
                    kOne},
        StarterCase{"DOLocalMoveX",
                    [](Transform* t) { return DOLocalMoveX(t, 3.f, 1.f); },
                    {3.f, 1.f, 0.f},
                    kOne},
        StarterCase{"DOLocalMoveY",
                    [](Transform* t) { return DOLocalMoveY(t, 3.f, 1.f); },
                    {1.f, 3.f, 0.f},
                    kOne},
        StarterCase{"DOScale",
                    [](Transform* t) {
                        return DOScale(t, Vec3{2.f, 3.f, 1.f}, 1.f);
                    },
                    {1.f, 1.f, 0.f},
                    {2.f, 3.f, 1.f}},
        StarterCase{"DOScale uniform",
                    [](Transform* t) { return DOScale(t, 0.5f, 1.f); },
                    {1.f, 1.f, 0.f},
                    {0.5f, 0.5f, 0.5f}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, so "DOScale
        // uniform" has to become "DOScale_uniform".
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

// There is no scene to reach without a transform, so the starters must give back an inactive
// handle and DOKill must report zero kills.
TEST(TweenStartersTest, StartersWithoutATargetReturnAnEmptyHandle) {
    EXPECT_FALSE(DOMove(nullptr, {1.f, 1.f, 0.f}, 1.f).IsActive());
    EXPECT_FALSE(DOScale(nullptr, 2.f, 1.f).IsActive());
    EXPECT_FALSE(DOShakePosition(nullptr, 1.f, 1.f).IsActive());
    EXPECT_EQ(DOKill(nullptr), 0);
}

// At half time the factor is about 1.088. Red would be 0.2 + 0.8 * 1.088 = 1.07, blue 1 - 1.088 =
// -0.088 and alpha 1.088, so these are held to 0..1. Green is 0.5 * 1.088 = 0.544, still in range,
// and must not be cut back to its end value of 0.5.
TEST(TweenStartersTest, ColoursStayInRangeWhenTheCurveOvershoots) {
    Scene scene("T");
    Transform* t = scene.CreateObject("label")->transform();
    Color c{0.2f, 0.f, 1.f, 0.f};
    To<Color>(
        scene, t, [&] { return c; }, [&](Color v) { c = v; }, Color{1.f, 0.5f, 0.f, 1.f}, 1.f)
        .SetEase(Ease::OutBack);
    TweenManager& tm = scene.System<TweenManager>();
    tm.Step(0.5f);  // OutBack is about 1.088 here
    EXPECT_EQ(c.r, 1.f);
    EXPECT_EQ(c.b, 0.f);
    EXPECT_EQ(c.a, 1.f);
    EXPECT_NEAR(c.g, 0.5438f, 1e-3f) << "channels inside the range still overshoot";
    tm.Step(0.5f);
    EXPECT_EQ(c, (Color{1.f, 0.5f, 0.f, 1.f}));
}

TEST(TweenStartersTest, ATweenWithoutTargetRunsToTheEnd) {
    Scene scene("T");
    Vec2 anchor{0.f, 0.f};
    bool done = false;
    // With a null target nothing ends this tween early, so the captured locals have to outlive its
    // last step. Here it completes within the test.
    To<Vec2>(
        scene, nullptr, [&] { return anchor; }, [&](Vec2 v) { anchor = v; }, Vec2{4.f, -2.f}, 0.5f)
        .SetEase(Ease::Linear)
        .OnComplete([&] { done = true; });
    scene.StepSystems(0.25f);
    EXPECT_EQ(anchor, (Vec2{2.f, -1.f}));
    scene.StepSystems(0.25f);
    EXPECT_EQ(anchor, (Vec2{4.f, -2.f}));
    EXPECT_TRUE(done);
}

}  // namespace
