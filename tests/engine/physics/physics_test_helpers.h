#pragma once
// Small helpers shared by the physics tests: building bodies in one line and
// looking pairs up in event lists.

#include <algorithm>
#include <vector>

#include "engine/physics/physics_world.h"

namespace physics_test {

/// One body with one collider, both handles kept.
struct Thing {
    eng::BodyId body;
    eng::ColliderId collider;
};

inline Thing Add(eng::PhysicsWorld& world, eng::Vec2 position, const eng::ColliderDesc& desc,
                 uint64_t user = 0) {
    Thing t;
    t.body = world.CreateBody(position, user);
    t.collider = world.AddCollider(t.body, desc);
    return t;
}

/// True when `events` holds the pair of bodies `a` and `b`, in either order.
inline bool HasPair(const std::vector<eng::ContactEvent>& events, eng::BodyId a, eng::BodyId b) {
    return std::any_of(events.begin(), events.end(), [&](const eng::ContactEvent& e) {
        return (e.bodyA == a && e.bodyB == b) || (e.bodyA == b && e.bodyB == a);
    });
}

/// Number of events that involve body `a`.
inline int CountWith(const std::vector<eng::ContactEvent>& events, eng::BodyId a) {
    return static_cast<int>(
        std::count_if(events.begin(), events.end(),
                      [&](const eng::ContactEvent& e) { return e.bodyA == a || e.bodyB == a; }));
}

}  // namespace physics_test
