#pragma once
// Trigger colliders on game objects and the per-scene physics system that
// steps them. A contact begins on the first step two colliders overlap (and
// again after they have separated); OnTriggerEnter2D runs on the behaviours
// of both objects after the step, never while the world is being walked.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_system.h"
#include "engine/physics/physics_world.h"

namespace eng {

class PhysicsSystem;

class Collider2D : public Component {
public:
    ~Collider2D() override = default;

    /// Layer 0..31 and the layers it meets (a pair forms only when each side
    /// meets the other's layer). Set before the first step, or call Refresh.
    uint32_t layer = 0;
    uint32_t mask = kAllLayers;
    /// Centre relative to the object's position, world units.
    Vec2 offset;
    /// Picks the topmost collider in point queries (higher is on top).
    float queryOrder = 0.f;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool e);
    /// Applies changed shape, layer, mask or order to the world at the next
    /// step (fields set right after AddComponent need no call).
    void Refresh();
    /// Whether the world point lies inside (border included).
    bool OverlapPoint(Vec2 worldPoint) const;

protected:
    virtual ColliderDesc Describe() const = 0;
    void OnAttached() override;
    void OnDetaching() override;
    void OnActiveInHierarchyChanged(bool active) override;

private:
    friend class PhysicsSystem;
    PhysicsSystem* m_system = nullptr;
    size_t m_systemIndex = 0;  // position in the system's collider list
    BodyId m_body;
    ColliderId m_collider;
    bool m_enabled = true;
    bool m_dirty = true;  // shape or filter not yet given to the world
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

protected:
    ColliderDesc Describe() const override;
};

class BoxCollider2D : public Collider2D {
public:
    /// Full width and height in world units (scaled by the object's scale).
    Vec2 size{1.f, 1.f};

protected:
    ColliderDesc Describe() const override;
};

/// A velocity that moves its object every physics step (units per second).
class Rigidbody2D : public Component {
public:
    Vec2 velocity;

protected:
    void OnAttached() override;
    void OnDetaching() override;

private:
    friend class PhysicsSystem;
    // 32 bits keep the body within one cache line with its velocity.
    uint32_t m_systemIndex = 0;  // position in the system's body list
    PhysicsSystem* m_system = nullptr;
};

class PhysicsSystem : public SceneSystem {
public:
    explicit PhysicsSystem(Scene& scene);
    SystemPhase Phase() const override { return SystemPhase::Physics; }
    /// Moves bodies by their velocity, finds begin contacts, then calls
    /// OnTriggerEnter2D on both sides.
    void Step(float dt) override;

    /// The topmost enabled collider containing `worldPoint` whose layer is
    /// in `mask` (a zero-length ray at the pointer), or nullptr.
    Collider2D* OverlapPoint(Vec2 worldPoint, uint32_t mask = kAllLayers) const;

    PhysicsWorld& world() { return m_world; }
    size_t colliderCount() const { return m_colliderCount; }

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    void Add(Collider2D* c);
    void Remove(Collider2D* c);
    void AddBody(Rigidbody2D* b);
    void RemoveBody(Rigidbody2D* b);
    /// Closes the holes removals left once they are due, keeping the order
    /// of the rest.
    void CloseHoles();
    /// Gives the world the shapes of the colliders changed since the last
    /// step, in list order.
    void DescribeChanged();

    // What the step reads of each entry, side by side, so the walks load
    // only the transform besides: a moving body's velocity (and whether its
    // object is active) through its component, a collider's body directly.
    struct MovingBody {
        Rigidbody2D* body;
        Transform* transform;
    };
    struct ColliderEntry {
        Collider2D* collider;
        Transform* transform;
        BodyId body;
    };

    PhysicsWorld m_world;
    // Removal leaves a hole (a null entry) found by the stored index, closed
    // once holes are due (ordered_holes.h), so removing is constant time and
    // the lists keep their order (a collider's order decides ties in point
    // queries, a body's whether a child moves before or after its parent).
    std::vector<ColliderEntry> m_colliders;
    std::vector<MovingBody> m_bodies;
    size_t m_colliderCount = 0;
    size_t m_colliderHoles = 0;
    size_t m_bodyHoles = 0;
    // Colliders whose shape, layer, mask or order the world has yet to get.
    std::vector<Ref<Collider2D>> m_changed;
    std::vector<Collider2D*> m_changedScratch;  // kept between steps: no allocation
};

}  // namespace eng
