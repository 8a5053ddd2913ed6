// Contact reporting: begin once per overlap, end on separation, filters,
// movement, disabling, and removal while the events are being handled.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "physics_test_helpers.h"

namespace {

using eng::BodyId;
using eng::ColliderDesc;
using eng::PhysicsWorld;
using eng::Vec2;
using physics_test::Add;
using physics_test::CountWith;
using physics_test::HasPair;

constexpr uint32_t Bit(uint32_t layer) {
    return 1u << layer;
}

TEST(PhysicsMotion, EnabledBodiesMoveByVelocityTimesDt) {
    PhysicsWorld world;
    const BodyId moving = world.CreateBody({1, 1});
    const BodyId disabled = world.CreateBody({1, 1});
    world.SetVelocity(moving, {2, -4});
    world.SetVelocity(disabled, {2, -4});
    world.SetEnabled(disabled, false);

    world.Step(0.5f);
    world.Step(0.25f);
    EXPECT_EQ(world.Position(moving), (Vec2{2.5f, -2.f}));
    EXPECT_EQ(world.Position(disabled), (Vec2{1, 1}));
    EXPECT_EQ(world.Velocity(moving), (Vec2{2, -4}));

    // A teleport between steps is where the next step starts from.
    world.SetPosition(moving, {10, 10});
    world.Step(0.5f);
    EXPECT_EQ(world.Position(moving), (Vec2{11, 8}));
}

TEST(PhysicsContacts, BeginOncePerOverlapAndAgainAfterSeparating) {
    PhysicsWorld world;
    const auto gate = Add(world, {0, 0}, ColliderDesc::Box({}, {1, 1}));
    // Starts left of the gate, crosses it at 1 unit per step.
    const auto runner = Add(world, {-3, 0}, ColliderDesc::Circle({}, 0.25f));
    world.SetVelocity(runner.body, {1, 0});

    std::vector<int> begins, ends;
    auto run = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            world.Step(1.f);
            begins.push_back(CountWith(world.BeginContacts(), runner.body));
            ends.push_back(CountWith(world.EndContacts(), runner.body));
            if (begins.back() > 0) {
                EXPECT_TRUE(HasPair(world.BeginContacts(), gate.body, runner.body));
            }
        }
    };
    run(5);  // x = -2, -1, 0, 1, 2: inside the gate only at 0
    world.SetVelocity(runner.body, {-1, 0});
    run(4);  // x = 1, 0, -1, -2

    EXPECT_EQ(begins, (std::vector<int>{0, 0, 1, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(ends, (std::vector<int>{0, 0, 0, 1, 0, 0, 0, 1, 0}));
}

TEST(PhysicsContacts, StayingInsideReportsNothingFurther) {
    PhysicsWorld world;
    const auto zone = Add(world, {0, 0}, ColliderDesc::Box({}, {10, 10}), 7);
    const auto walker = Add(world, {0, 0}, ColliderDesc::Circle({}, 0.5f), 9);
    world.SetVelocity(walker.body, {0.5f, 0.25f});

    world.Step(1.f);
    ASSERT_EQ(world.BeginContacts().size(), 1u);
    const eng::ContactEvent& e = world.BeginContacts()[0];
    // A is the lower slot; the user values travel with the event.
    EXPECT_EQ(e.bodyA, zone.body);
    EXPECT_EQ(e.bodyB, walker.body);
    EXPECT_EQ(e.colliderA, zone.collider);
    EXPECT_EQ(e.colliderB, walker.collider);
    EXPECT_EQ(e.userA, 7u);
    EXPECT_EQ(e.userB, 9u);
    for (int i = 0; i < 5; ++i) {
        world.Step(1.f);
        EXPECT_TRUE(world.BeginContacts().empty());
        EXPECT_TRUE(world.EndContacts().empty());
    }
}

struct FilterCase {
    uint32_t layerA, maskA, layerB, maskB;
    bool meet;
};

class PhysicsFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(PhysicsFilter, PairFormsOnlyWhenEachMaskHoldsTheOtherLayer) {
    const FilterCase& c = GetParam();
    PhysicsWorld world;
    const auto a = Add(world, {0, 0}, ColliderDesc::Circle({}, 1).Filter(c.layerA, c.maskA));
    const auto b = Add(world, {0.5f, 0}, ColliderDesc::Circle({}, 1).Filter(c.layerB, c.maskB));
    world.Step(0.f);
    EXPECT_EQ(HasPair(world.BeginContacts(), a.body, b.body), c.meet);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PhysicsFilter,
    ::testing::Values(FilterCase{1, Bit(2), 2, Bit(1), true},             // each meets the other
                      FilterCase{1, Bit(2), 2, 0, false},                 // B accepts nothing
                      FilterCase{1, 0, 2, Bit(1), false},                 // A accepts nothing
                      FilterCase{1, Bit(2), 2, Bit(3), false},            // B looks elsewhere
                      FilterCase{1, Bit(1), 1, Bit(1), true},             // a layer meeting itself
                      FilterCase{1, Bit(2), 1, Bit(2), false},            // same layer, not itself
                      FilterCase{31, Bit(0), 0, Bit(31), true},           // top and bottom bits
                      FilterCase{3, eng::kAllLayers, 4, ~Bit(3), false},  // all but one
                      FilterCase{0, eng::kAllLayers, 0, eng::kAllLayers, true}));

// Whether two layers can meet at all is decided from all their members'
// masks together; one member that meets more than its layer-mates must count.
TEST(PhysicsContacts, OneWiderMaskInALayerStillPairs) {
    PhysicsWorld world;
    const auto odd = Add(world, {0, 0}, ColliderDesc::Circle({}, 0.5f).Filter(0, Bit(1) | Bit(3)));
    for (int i = 0; i < 5; ++i)
        Add(world, {3.f + i, 0}, ColliderDesc::Circle({}, 0.5f).Filter(0, Bit(1)));
    const auto probe = Add(world, {0.5f, 0}, ColliderDesc::Box({}, {1, 1}).Filter(3, Bit(0)));
    world.Step(0.f);
    EXPECT_TRUE(HasPair(world.BeginContacts(), odd.body, probe.body));
    EXPECT_EQ(world.BeginContacts().size(), 1u);
}

TEST(PhysicsContacts, FilterChangeEndsAndRestartsThePair) {
    PhysicsWorld world;
    const auto a = Add(world, {0, 0}, ColliderDesc::Circle({}, 1).Filter(1, Bit(2)));
    const auto b = Add(world, {0, 0}, ColliderDesc::Circle({}, 1).Filter(2, Bit(1)));
    world.Step(0.f);
    ASSERT_TRUE(HasPair(world.BeginContacts(), a.body, b.body));

    world.SetFilter(b.collider, 2, 0);
    world.Step(0.f);
    EXPECT_TRUE(HasPair(world.EndContacts(), a.body, b.body));

    world.SetFilter(b.collider, 2, Bit(1));
    world.Step(0.f);
    EXPECT_TRUE(HasPair(world.BeginContacts(), a.body, b.body));
}

TEST(PhysicsContacts, CollidersOfOneBodyNeverPair) {
    PhysicsWorld world;
    const BodyId body = world.CreateBody({0, 0});
    world.AddCollider(body, ColliderDesc::Circle({}, 1));
    world.AddCollider(body, ColliderDesc::Box({0.5f, 0}, {1, 1}));
    const auto other = Add(world, {1, 0}, ColliderDesc::Circle({}, 0.25f));
    world.Step(0.f);
    // Only the two pairs with the other body.
    EXPECT_EQ(world.BeginContacts().size(), 2u);
    EXPECT_EQ(CountWith(world.BeginContacts(), other.body), 2);
}

TEST(PhysicsContacts, DisablingEndsContactsAndEnablingBeginsThemAgain) {
    PhysicsWorld world;
    const auto zone = Add(world, {0, 0}, ColliderDesc::Box({}, {4, 4}));
    const auto item = Add(world, {0, 0}, ColliderDesc::Circle({}, 0.5f));
    world.SetVelocity(item.body, {0.25f, 0});
    world.Step(1.f);
    ASSERT_TRUE(HasPair(world.BeginContacts(), zone.body, item.body));

    world.SetEnabled(item.body, false);
    world.Step(1.f);
    EXPECT_TRUE(HasPair(world.EndContacts(), zone.body, item.body));
    EXPECT_EQ(world.Position(item.body), (Vec2{0.25f, 0}));  // not moved while disabled
    world.Step(1.f);
    EXPECT_TRUE(world.BeginContacts().empty());
    EXPECT_TRUE(world.EndContacts().empty());

    world.SetEnabled(item.body, true);
    world.Step(1.f);
    EXPECT_TRUE(HasPair(world.BeginContacts(), zone.body, item.body));
}

TEST(PhysicsContacts, RemovingAndAddingWhileHandlingBeginsIsSafe) {
    PhysicsWorld world;
    const auto hero = Add(world, {0, 0}, ColliderDesc::Box({}, {2, 2}), 1000);
    std::vector<physics_test::Thing> coins;
    for (int i = 0; i < 6; ++i)
        coins.push_back(Add(world, {-0.75f + 0.3f * i, 0}, ColliderDesc::Circle({}, 0.1f), i));
    world.Step(0.f);
    ASSERT_EQ(world.BeginContacts().size(), 6u);

    // The handler collects each coin, and a collected coin spawns a fresh one in
    // its place (reusing the freed slot) that also touches the hero. The list
    // being walked must stay exactly as the step left it.
    const std::vector<eng::ContactEvent> before = world.BeginContacts();
    std::vector<BodyId> spawned;
    size_t seen = 0;
    for (const eng::ContactEvent& e : world.BeginContacts()) {
        const BodyId coin = e.bodyA == hero.body ? e.bodyB : e.bodyA;
        const Vec2 at = world.Position(coin);
        world.DestroyBody(coin);
        spawned.push_back(Add(world, at, ColliderDesc::Circle({}, 0.1f), 100 + seen).body);
        ASSERT_EQ(world.BeginContacts().size(), before.size());
        EXPECT_EQ(world.BeginContacts()[seen].bodyB, before[seen].bodyB);
        ++seen;
    }
    EXPECT_EQ(seen, 6u);
    EXPECT_EQ(world.BodyCount(), 7u);

    // Destroyed coins end silently; every newcomer gets its own begin.
    world.Step(0.f);
    EXPECT_TRUE(world.EndContacts().empty());
    EXPECT_EQ(world.BeginContacts().size(), 6u);
    for (const BodyId b : spawned) EXPECT_TRUE(HasPair(world.BeginContacts(), hero.body, b));
    for (const auto& c : coins) EXPECT_FALSE(world.IsValid(c.body));
}

TEST(PhysicsContacts, EventsNamingABodyDestroyedMeanwhileAreRecognisable) {
    PhysicsWorld world;
    const auto hero = Add(world, {0, 0}, ColliderDesc::Box({}, {2, 2}));
    const auto first = Add(world, {0, 0}, ColliderDesc::Circle({}, 0.1f), 11);
    const auto second = Add(world, {0.5f, 0}, ColliderDesc::Circle({}, 0.1f), 22);
    world.Step(0.f);
    ASSERT_EQ(world.BeginContacts().size(), 2u);

    // Handling the first event destroys the second coin too (a chain reaction).
    world.DestroyBody(first.body);
    world.DestroyBody(second.body);
    for (const eng::ContactEvent& e : world.BeginContacts()) {
        const bool heroIsA = e.bodyA == hero.body;
        EXPECT_FALSE(world.IsValid(heroIsA ? e.bodyB : e.bodyA));
        EXPECT_FALSE(world.IsValid(heroIsA ? e.colliderB : e.colliderA));
        EXPECT_TRUE(world.IsValid(heroIsA ? e.bodyA : e.bodyB));
    }
    // The copied user values still say which coins they were.
    std::set<uint64_t> users;
    for (const eng::ContactEvent& e : world.BeginContacts()) users.insert(e.userB);
    EXPECT_EQ(users, (std::set<uint64_t>{11, 22}));
}

TEST(PhysicsContacts, ReusedBodySlotGetsAFreshBegin) {
    PhysicsWorld world;
    const auto hero = Add(world, {0, 0}, ColliderDesc::Box({}, {2, 2}));
    const auto old = Add(world, {0, 0}, ColliderDesc::Circle({}, 0.5f));
    world.Step(0.f);
    ASSERT_TRUE(HasPair(world.BeginContacts(), hero.body, old.body));

    // Destroyed and replaced before the next step, in the same place and slot.
    world.DestroyBody(old.body);
    const auto fresh = Add(world, {0, 0}, ColliderDesc::Circle({}, 0.5f));
    ASSERT_EQ(fresh.body.index, old.body.index);
    ASSERT_EQ(fresh.collider.index, old.collider.index);
    ASSERT_NE(fresh.body, old.body);

    world.Step(0.f);
    EXPECT_TRUE(HasPair(world.BeginContacts(), hero.body, fresh.body));
    EXPECT_TRUE(world.EndContacts().empty());
}

TEST(PhysicsContacts, ReaddedColliderGetsAFreshBeginAndRemovalEndsSilently) {
    PhysicsWorld world;
    const auto hero = Add(world, {0, 0}, ColliderDesc::Box({}, {2, 2}));
    const auto item = Add(world, {0, 0}, ColliderDesc::Circle({}, 0.5f));
    world.Step(0.f);
    ASSERT_EQ(world.BeginContacts().size(), 1u);

    world.RemoveCollider(item.collider);
    const eng::ColliderId again = world.AddCollider(item.body, ColliderDesc::Circle({}, 0.5f));
    ASSERT_EQ(again.index, item.collider.index);
    world.Step(0.f);
    ASSERT_EQ(world.BeginContacts().size(), 1u);
    EXPECT_EQ(world.BeginContacts()[0].colliderA, hero.collider);
    EXPECT_EQ(world.BeginContacts()[0].colliderB, again);

    world.RemoveCollider(again);
    world.Step(0.f);
    EXPECT_TRUE(world.BeginContacts().empty());
    EXPECT_TRUE(world.EndContacts().empty());
    EXPECT_TRUE(world.IsValid(item.body));
}

TEST(PhysicsContacts, DestroyingABodyRemovesAllItsColliders) {
    PhysicsWorld world;
    const BodyId body = world.CreateBody({0, 0});
    const eng::ColliderId c1 = world.AddCollider(body, ColliderDesc::Circle({}, 1));
    const eng::ColliderId c2 = world.AddCollider(body, ColliderDesc::Box({}, {1, 1}));
    const eng::ColliderId c3 = world.AddCollider(body, ColliderDesc::Circle({3, 0}, 1));
    world.RemoveCollider(c2);  // unlink from the middle of the body's list
    const auto other = Add(world, {0, 0}, ColliderDesc::Circle({}, 5));
    world.Step(0.f);
    EXPECT_EQ(CountWith(world.BeginContacts(), other.body), 2);

    world.DestroyBody(body);
    EXPECT_FALSE(world.IsValid(c1));
    EXPECT_FALSE(world.IsValid(c3));
    EXPECT_EQ(world.ColliderCount(), 1u);
    world.Step(0.f);
    EXPECT_TRUE(world.BeginContacts().empty());
    EXPECT_TRUE(world.EndContacts().empty());
}

// Overlap is sampled once per step at the new positions, with no swept test:
// a body that crosses a thin trigger within one step is never seen inside it.
// The game keeps triggers thicker than a step's travel instead.
TEST(PhysicsContacts, FastBodyCanTunnelThroughAThinTrigger) {
    PhysicsWorld world;
    const auto wall = Add(world, {0, 0}, ColliderDesc::Box({}, {0.125f, 4}));
    const auto bullet = Add(world, {-1, 0}, ColliderDesc::Circle({}, 0.125f));
    world.SetVelocity(bullet.body, {120, 0});  // 2 units per 1/60 s step
    world.Step(1.f / 60.f);
    EXPECT_GT(world.Position(bullet.body).x, 0.5f);
    EXPECT_FALSE(HasPair(world.BeginContacts(), wall.body, bullet.body));

    // Slow enough to land inside on some step: seen.
    world.SetPosition(bullet.body, {-1, 0});
    world.SetVelocity(bullet.body, {30, 0});
    bool seen = false;
    for (int i = 0; i < 8; ++i) {
        world.Step(1.f / 60.f);
        seen = seen || HasPair(world.BeginContacts(), wall.body, bullet.body);
    }
    EXPECT_TRUE(seen);
}

TEST(PhysicsHandles, StaleHandlesAreInvalidAndDoNotReachTheNewOccupant) {
    PhysicsWorld world;
    const BodyId old = world.CreateBody({1, 2}, 5);
    world.DestroyBody(old);
    const BodyId now = world.CreateBody({3, 4}, 6);
    ASSERT_EQ(now.index, old.index);
    EXPECT_FALSE(world.IsValid(old));
    EXPECT_FALSE(world.IsValid(BodyId{}));
    EXPECT_FALSE(world.IsValid(eng::ColliderId{}));
    EXPECT_TRUE(world.IsValid(now));
#ifdef NDEBUG
    // Release builds ignore calls on stale handles.
    world.SetPosition(old, {9, 9});
    world.SetVelocity(old, {9, 9});
    world.SetUserData(old, 99);
    world.SetEnabled(old, false);
    world.DestroyBody(old);
    EXPECT_EQ(world.AddCollider(old, ColliderDesc::Circle({}, 1)), eng::ColliderId{});
    EXPECT_EQ(world.Position(now), (Vec2{3, 4}));
    EXPECT_EQ(world.UserData(now), 6u);
    EXPECT_TRUE(world.IsEnabled(now));
    EXPECT_EQ(world.BodyCount(), 1u);
    EXPECT_EQ(world.Position(old), (Vec2{}));
#else
    // Debug builds stop at the first misuse.
    EXPECT_DEATH(world.SetPosition(old, {9, 9}), "stale or invalid body");
    EXPECT_DEATH(world.DestroyBody(old), "stale or invalid body");
    EXPECT_DEATH(world.RemoveCollider(eng::ColliderId{}), "stale or invalid collider");
#endif
}

TEST(PhysicsHandles, BadCollidersAndValuesAreReportedAndRefused) {
    PhysicsWorld world;
    const BodyId body = world.CreateBody({0, 0});
    eng::Log::Capture log;
    EXPECT_EQ(world.AddCollider(body, ColliderDesc::Circle({}, 1).Filter(32, 1)),
              eng::ColliderId{});
    EXPECT_EQ(world.AddCollider(body, ColliderDesc::Circle({}, -1)), eng::ColliderId{});
    EXPECT_EQ(world.AddCollider(body, ColliderDesc::Box({}, {1, NAN})), eng::ColliderId{});
    EXPECT_EQ(world.ColliderCount(), 0u);
    EXPECT_TRUE(log.HasError("out of range"));
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "non-finite"), 2);

    world.SetPosition(body, {INFINITY, 0});
    world.SetVelocity(body, {NAN, 0});
    world.Step(1.f);
    EXPECT_EQ(world.Position(body), (Vec2{0, 0}));
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "non-finite"), 4);
}

}  // namespace
