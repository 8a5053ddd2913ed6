// Overlap rules of the three shape pairs, run through a whole world so that
// offsets, the broadphase and the exact tests are all on the path. Touching
// counts as overlapping.

#include <gtest/gtest.h>

#include <ostream>

#include "engine/physics/physics_world.h"
#include "physics_test_helpers.h"

namespace {

using eng::ColliderDesc;
using eng::PhysicsWorld;
using eng::Vec2;

// One row of the table: two bodies with a collider each, and whether they must overlap. PrintTo is
// a friend so that gtest finds it by argument lookup and shows the row's name in failures instead
// of dumping the struct's bytes.
struct OverlapCase {
    const char* name;
    Vec2 posA;
    ColliderDesc a;
    Vec2 posB;
    ColliderDesc b;
    bool overlap;
    friend void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }
};

// Takes the radius first so that the offset can be left out, the reverse of the order Circle()
// wants. The offset adds to the body's position: C(1, {5, 0}) on a body at the origin is centred
// at x = 5, so a unit circle at 6.5 is 1.5 away, within the radius sum of 2, and overlaps.
ColliderDesc C(float r, Vec2 offset = {}) {
    return ColliderDesc::Circle(offset, r);
}
// The size is the full width and height, not half of it. B({1, 1}) at x = 1.5 has its left side at
// 1.5 - 0.5 = 1, just touching a unit circle at the origin.
ColliderDesc B(Vec2 size, Vec2 offset = {}) {
    return ColliderDesc::Box(offset, size);
}

// Values are picked to be exact in float, so "touching" really is touching.
const OverlapCase kCases[] = {
    // circle / circle
    {"circles apart", {0, 0}, C(1), {3, 0}, C(1), false},
    {"circles touching", {0, 0}, C(1), {2, 0}, C(1), true},
    {"circles a hair apart", {0, 0}, C(1), {2.001f, 0}, C(1), false},
    {"circles diagonal overlap", {0, 0}, C(1), {1.25f, 1.25f}, C(1), true},
    {"circles diagonal, boxes overlap but circles do not", {0, 0}, C(1), {1.5f, 1.5f}, C(1), false},
    {"small circle inside big one", {0, 0}, C(3), {0.5f, 0}, C(0.5f), true},
    {"point circle on a rim", {0, 0}, C(2), {0, 2}, C(0), true},
    {"offset brings circles together", {0, 0}, C(1, {5, 0}), {6.5f, 0}, C(1), true},
    {"offset takes circles apart", {0, 0}, C(1, {-5, 0}), {1.5f, 0}, C(1), false},
    {"small circles sharing one grid cell",
     {0.25f, 0.25f},
     C(0.125f),
     {0.5f, 0.5f},
     C(0.25f),
     true},
    {"offsets on both sides", {0, 0}, C(1, {0, 10}), {10, 0}, C(1, {-10, 11.5f}), true},
    // circle / box
    {"circle touching box side", {0, 0}, C(1), {1.5f, 0}, B({1, 1}), true},
    {"circle short of box side", {0, 0}, C(1), {2.125f, 0}, B({2, 2}), false},
    {"circle touching box corner (3-4-5)", {0, 0}, C(5), {4.5f, 3.5f}, B({1, 1}), true},
    {"circle misses box corner inside its bounds", {0, 0}, C(5), {4.5f, 3.625f}, B({1, 1}), false},
    {"circle centre inside box", {0, 0}, C(0.125f), {0.5f, 0.5f}, B({10, 10}), true},
    {"box inside circle", {0, 0}, C(10), {1, 1}, B({1, 1}), true},
    {"circle beside box above its top", {0, 0}, C(1), {0, -3}, B({8, 2}), false},
    {"box offset onto circle", {0, 0}, C(1), {10, 0}, B({2, 2}, {-11.5f, 0}), true},
    {"circle offset off box", {0, 0}, C(1, {0, 4}), {0, 0}, B({2, 2}), false},
    // box / box
    {"boxes overlap", {0, 0}, B({2, 2}), {1.5f, 0}, B({2, 2}), true},
    {"boxes share an edge", {0, 0}, B({2, 2}), {2, 0}, B({2, 2}), true},
    {"boxes share a corner", {0, 0}, B({2, 2}), {2, 2}, B({2, 2}), true},
    {"boxes apart along x only", {0, 0}, B({2, 2}), {2.125f, 0}, B({2, 2}), false},
    {"boxes apart along y only", {0, 0}, B({2, 2}), {0, 2.125f}, B({2, 2}), false},
    {"boxes overlap in x, apart in y", {0, 0}, B({4, 1}), {1, 3}, B({4, 1}), false},
    {"thin box on an edge", {0, 0}, B({2, 2}), {1, 0}, B({0, 4}), true},
    {"cross without corners inside", {0, 0}, B({6, 1}), {0, 0}, B({1, 6}), true},
    {"box offset away", {0, 0}, B({2, 2}, {0, 3}), {0, 0}, B({2, 2}), false},
    {"box offset onto box", {0, 0}, B({2, 2}, {0, 3}), {0, 4.5f}, B({2, 2}), true},
};

class ShapeOverlap : public ::testing::TestWithParam<OverlapCase> {};

// Each row is checked twice per creation order: through the contact events of a stepped world, and
// by calling the exact test on the same colliders. If only the event check fails, the fault lies
// on the way to the exact test rather than in the shape maths.
TEST_P(ShapeOverlap, BeginMatchesTable) {
    const OverlapCase& c = GetParam();
    // Both creation orders, so the pair reaches the exact test with either shape first.
    for (bool swap : {false, true}) {
        // A fresh world for each order, so no contact from the previous round exists and any
        // overlap has to show up as a begin event.
        PhysicsWorld world;
        // Declared outside the branches so that a and b keep their roles from the table whichever
        // is created first.
        physics_test::Thing a, b;
        if (!swap) {
            a = physics_test::Add(world, c.posA, c.a);
            b = physics_test::Add(world, c.posB, c.b);
        } else {
            b = physics_test::Add(world, c.posB, c.b);
            a = physics_test::Add(world, c.posA, c.a);
        }
        // A step of zero time still has to find contacts, and it leaves the bodies exactly where
        // the table puts them.
        world.Step(0.f);
        EXPECT_EQ(physics_test::HasPair(world.BeginContacts(), a.body, b.body), c.overlap)
            << c.name << (swap ? " (B created first)" : "");
        EXPECT_EQ(eng::Overlaps(world.WorldShape(a.collider), world.WorldShape(b.collider)),
                  c.overlap)
            << c.name;
    }
}

// There is no name generator, since the row names hold spaces and slashes that gtest doesn't
// accept in test names. Tests are numbered by row instead, so inserting a row renumbers those
// after it.
INSTANTIATE_TEST_SUITE_P(Table, ShapeOverlap, ::testing::ValuesIn(kCases));

TEST(ShapeContains, BorderIsInsideAndCircleCornersAreNot) {
    // Unlike B(), a Shape holds half extents: centre {1, 1} with {1, 0.5} spans x from 0 to 2 and
    // y from 0.5 to 1.5. The two points expected outside miss that by 0.125, one above the top and
    // one left of the side.
    const eng::Shape box{eng::ShapeType::Box, {1, 1}, 0.f, {1, 0.5f}};
    EXPECT_TRUE(eng::Contains(box, {2, 1.5f}));  // corner
    EXPECT_TRUE(eng::Contains(box, {0, 1}));     // left edge
    EXPECT_FALSE(eng::Contains(box, {1, 1.625f}));
    EXPECT_FALSE(eng::Contains(box, {-0.125f, 1}));

    const eng::Shape circle{eng::ShapeType::Circle, {0, 0}, 5.f, {}};
    EXPECT_TRUE(eng::Contains(circle, {3, 4}));   // on the rim
    // 4² + 4² = 32 is more than 5² = 25, while the point {3, 4} above gives exactly 25.
    EXPECT_FALSE(eng::Contains(circle, {4, 4}));  // inside the bounds, outside the circle
}

}  // namespace
