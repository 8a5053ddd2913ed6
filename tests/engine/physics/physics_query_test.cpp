// Point queries: the topmost collider under a point, filtered by layer.

#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "physics_test_helpers.h"

namespace {

using eng::ColliderDesc;
using eng::ColliderId;
using eng::PhysicsWorld;
using physics_test::Add;

TEST(PhysicsQuery, HighestOrderWinsWhateverTheCreationOrder) {
    PhysicsWorld world;
    // Box takes full sizes, so this one spans -2 to 2 on both axes, which the corner and
    // just-outside queries below rely on.
    const auto low = Add(world, {0, 0}, ColliderDesc::Box({}, {4, 4}).Order(1));
    const auto top = Add(world, {0, 0}, ColliderDesc::Circle({}, 1).Order(5));
    const auto mid = Add(world, {0.5f, 0}, ColliderDesc::Box({}, {2, 2}).Order(3));

    EXPECT_EQ(world.QueryPoint({0, 0}), top.collider);
    // The box at x = 0.5 with width 2 covers -0.5 to 1.5, so 1.25 hits both boxes and order 3
    // beats 1.
    EXPECT_EQ(world.QueryPoint({1.25f, 0}), mid.collider);  // outside the circle
    EXPECT_EQ(world.QueryPoint({-1.75f, 1.75f}), low.collider);
    EXPECT_EQ(world.QueryPoint({2, 2}), low.collider);  // the corner counts
    EXPECT_EQ(world.QueryPoint({2.125f, 0}), ColliderId{});

    // No Step runs in between: a changed order counts from the next query on.
    world.SetOrder(low.collider, 10);
    EXPECT_EQ(world.QueryPoint({0, 0}), low.collider);
}

TEST(PhysicsQuery, TiesGoToTheMostRecentlyAddedNotTheHighestSlot) {
    PhysicsWorld world;
    const auto first = Add(world, {0, 0}, ColliderDesc::Circle({}, 1));
    const auto second = Add(world, {0, 0}, ColliderDesc::Circle({}, 1));
    // Here the newest collider also has the higher slot, so this alone can't tell the two tie
    // rules apart.
    EXPECT_EQ(world.QueryPoint({0, 0}), second.collider);

    // The newest lands in the lowest slot; it still wins the tie.
    world.DestroyBody(first.body);
    const auto third = Add(world, {0, 0}, ColliderDesc::Circle({}, 1));
    // Without slot reuse the last check would also pass for a rule that picks the highest index.
    ASSERT_LT(third.collider.index, second.collider.index);
    EXPECT_EQ(world.QueryPoint({0, 0}), third.collider);
}

TEST(PhysicsQuery, MaskSkipsLayersAndDisabledBodiesAreIgnored) {
    PhysicsWorld world;
    // A contact mask of 0 doesn't hide a collider from queries; only its layer is tested against
    // the query's mask.
    const auto button = Add(world, {0, 0}, ColliderDesc::Box({}, {2, 1}).Filter(3, 0).Order(1));
    const auto overlay = Add(world, {0, 0}, ColliderDesc::Box({}, {8, 8}).Filter(5, 0).Order(9));

    EXPECT_EQ(world.QueryPoint({0, 0}), overlay.collider);
    EXPECT_EQ(world.QueryPoint({0, 0}, 1u << 3), button.collider);
    EXPECT_EQ(world.QueryPoint({0, 0}, ~(1u << 5)), button.collider);
    EXPECT_EQ(world.QueryPoint({0, 0}, 0), ColliderId{});

    world.SetEnabled(overlay.body, false);
    EXPECT_EQ(world.QueryPoint({0, 0}), button.collider);
}

TEST(PhysicsQuery, ReadsTeleportedPositionsWithoutAStep) {
    PhysicsWorld world;
    const auto card = Add(world, {0, 0}, ColliderDesc::Box({1, 0}, {1, 1}));
    EXPECT_EQ(world.QueryPoint({1, 0}), card.collider);  // offset applied
    world.SetPosition(card.body, {10, 10});
    // The offset moves with the body: the box centre goes from (1, 0) to (11, 10), leaving nothing
    // here.
    EXPECT_EQ(world.QueryPoint({1, 0}), ColliderId{});
    EXPECT_EQ(world.QueryPoint({11, 10}), card.collider);
    EXPECT_EQ(world.BodyOf(card.collider), card.body);
}

}  // namespace
