#pragma once
// Overlap-only 2D physics for triggers: bodies carry circle and box colliders,
// move by their velocity, and report when their colliders start (and stop)
// overlapping. There is no collision response, no gravity, no rotation.
//
// The world knows nothing of game objects. Each body holds a 64-bit user value
// that the engine uses to find the object it belongs to.
//
// Shapes are closed: touching edges, corners and rims count as overlapping.
// Colliders of one body never pair with each other.
//
// Contacts are sampled once per Step at the bodies' new positions: a body fast
// enough to cross another within one step is never seen overlapping it, and
// no begin is reported (no swept tests). Keep triggers thick compared with the
// distance a body travels in one step. The enabled flag is sampled the same
// way: a body disabled and enabled again between two steps keeps its contacts.
//
// Handles are checked. A call with a stale or invalid handle asserts in debug
// builds; in release builds it does nothing, and getters return zero values.
//
// Events are collected during Step and read afterwards; nothing is called back
// while the world is walked. Creating and destroying bodies and colliders
// while reading the events is safe: the event lists are not touched until the
// next Step. Destruction is immediate: the handle is invalid at once, the
// slot may be reused by the next creation, and the destroyed collider's
// contacts are dropped without an end event. Events already collected that
// name it stay in the list, so check IsValid() before acting on one.

#include <cstdint>
#include <vector>

#include "engine/core/types.h"
#include "engine/physics/grid_broadphase.h"
#include "engine/physics/shapes.h"

namespace eng {

/// Checked handle to a body: slot index and generation. The default handle is never valid.
struct BodyId {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool operator==(const BodyId&) const = default;
};

/// Checked handle to a collider: slot index and generation. The default handle is never valid.
struct ColliderId {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool operator==(const ColliderId&) const = default;
};

/// How to build a collider. Shapes are placed at the body position plus `offset`.
struct ColliderDesc {
    ShapeType type = ShapeType::Circle;
    Vec2 offset;
    float radius = 0.5f;         // circles
    Vec2 size{1.f, 1.f};         // boxes: full width and height
    uint32_t layer = 0;          // 0..31
    uint32_t mask = kAllLayers;  // bit n set: meets colliders on layer n
    float order = 0.f;           // point queries pick the highest order

    /// A circle of `radius` centred at body position + `offset`.
    static ColliderDesc Circle(Vec2 offset, float radius) {
        ColliderDesc d;
        d.type = ShapeType::Circle;
        d.offset = offset;
        d.radius = radius;
        return d;
    }
    /// An axis-aligned box of full `size` centred at body position + `offset`.
    static ColliderDesc Box(Vec2 offset, Vec2 size) {
        ColliderDesc d;
        d.type = ShapeType::Box;
        d.offset = offset;
        d.size = size;
        return d;
    }
    /// Same collider on `layerIndex`, meeting the layers whose bits are set in `meets`.
    ColliderDesc& Filter(uint32_t layerIndex, uint32_t meets) {
        layer = layerIndex;
        mask = meets;
        return *this;
    }
    /// Same collider with point-query `drawOrder` (higher is on top).
    ColliderDesc& Order(float drawOrder) {
        order = drawOrder;
        return *this;
    }
};

/// Two colliders that started (or stopped) overlapping. A is the one in the lower slot; the
/// user values are copies taken during the Step, still readable if a body is destroyed.
struct ContactEvent {
    ColliderId colliderA;
    ColliderId colliderB;
    BodyId bodyA;
    BodyId bodyB;
    uint64_t userA = 0;
    uint64_t userB = 0;
};

class PhysicsWorld {
public:
    struct Settings {
        /// Broadphase grid cell edge in world units; best near the typical collider size.
        float cellSize = 1.f;
    };

    PhysicsWorld() : PhysicsWorld(Settings{}) {}
    /// Empty world using the given broadphase settings.
    explicit PhysicsWorld(Settings settings);

    // --- bodies --------------------------------------------------------------
    /// New enabled body at `position` with zero velocity. Non-finite positions are logged and
    /// replaced by the origin.
    BodyId CreateBody(Vec2 position, uint64_t userData = 0);
    /// Destroys the body and all its colliders at once; their contacts end without end events.
    void DestroyBody(BodyId body);
    /// True while `body` names a live body.
    bool IsValid(BodyId body) const;

    /// Teleports the body (allowed any time between steps). Non-finite values are logged and
    /// ignored.
    void SetPosition(BodyId body, Vec2 position);
    /// The body's position; the origin for an invalid handle.
    Vec2 Position(BodyId body) const;
    /// Sets the velocity in units per second. Non-finite values are logged and ignored.
    void SetVelocity(BodyId body, Vec2 velocity);
    /// The body's velocity; zero for an invalid handle.
    Vec2 Velocity(BodyId body) const;
    /// A disabled body is neither moved nor paired nor found by QueryPoint; its contacts
    /// end (with end events) at the next Step.
    void SetEnabled(BodyId body, bool enabled);
    /// Whether the body is enabled; false for an invalid handle.
    bool IsEnabled(BodyId body) const;
    /// Replaces the value the engine uses to find the body's object.
    void SetUserData(BodyId body, uint64_t userData);
    /// The body's user value; 0 for an invalid handle.
    uint64_t UserData(BodyId body) const;

    // --- colliders -----------------------------------------------------------
    /// Attaches a collider to `body`. Returns an invalid handle (and logs) when the body is
    /// invalid, the layer is above 31, or a size, radius or offset is negative or non-finite.
    ColliderId AddCollider(BodyId body, const ColliderDesc& desc);
    /// Removes the collider at once; its contacts end without end events.
    void RemoveCollider(ColliderId collider);
    /// True while `collider` names a live collider.
    bool IsValid(ColliderId collider) const;
    /// The body the collider is attached to; an invalid handle for an invalid collider.
    BodyId BodyOf(ColliderId collider) const;
    /// Moves the collider to `layer` (0..31) meeting `mask`; pairs follow at the next Step.
    void SetFilter(ColliderId collider, uint32_t layer, uint32_t mask);
    /// Changes the point-query order (higher is on top). Non-finite values are logged and ignored.
    void SetOrder(ColliderId collider, float order);
    /// The collider's shape at its body's current position.
    Shape WorldShape(ColliderId collider) const;

    // --- simulation ----------------------------------------------------------
    /// Moves every enabled body by velocity * dt, then finds the overlapping pairs and
    /// replaces the begin and end lists. Not re-entrant.
    void Step(float dt);
    /// Pairs that overlap now and did not at the previous Step (or were not both alive and
    /// enabled then). Valid until the next Step; sorted by collider slots.
    const std::vector<ContactEvent>& BeginContacts() const { return m_begins; }
    /// Pairs of live colliders that overlapped at the previous Step and no longer do (moved
    /// apart, disabled, or filtered out). Valid until the next Step.
    const std::vector<ContactEvent>& EndContacts() const { return m_ends; }

    // --- queries -------------------------------------------------------------
    /// The topmost collider of an enabled body whose layer is in `mask` and whose shape
    /// contains `p` (border included): highest order, ties to the most recently added.
    /// Invalid handle when none. Reads current positions; linear in the collider count.
    ColliderId QueryPoint(Vec2 p, uint32_t mask = kAllLayers) const;

    /// Live bodies.
    size_t BodyCount() const { return m_bodyCount; }
    /// Live colliders.
    size_t ColliderCount() const { return m_colliderCount; }

private:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    // Bodies and colliders live in slot arrays, split so that each step reads
    // only what it needs: positions and velocities, then the collider shapes.
    // A slot's generation moves on both when it is freed and when it is
    // reused, so a handle is valid exactly when its generation matches, and
    // checking one reads a single small array.
    struct BodyMeta {
        uint64_t userData = 0;
        uint32_t firstCollider = kNone;
        bool enabled = false;
    };
    struct ColliderShape {
        Vec2 offset;
        Vec2 extent;  // circles: (radius, radius); boxes: half width, half height
        uint32_t body = kNone;
        uint32_t mask = 0;
        uint8_t layer = 0;
        ShapeType type = ShapeType::Circle;
        bool alive = false;
    };
    struct ColliderMeta {
        uint64_t sequence = 0;  // creation order, breaks order ties in QueryPoint
        float order = 0.f;
        uint32_t nextInBody = kNone;
    };
    // An overlapping pair of collider slots, low slot in the high half of the key.
    struct Pair {
        uint64_t key = 0;
        uint32_t generationA = 0;
        uint32_t generationB = 0;
    };

    /// Slot of a live body, or kNone.
    uint32_t BodySlot(BodyId id) const;
    /// Slot of a live collider, or kNone.
    uint32_t ColliderSlot(ColliderId id) const;
    Shape ShapeOf(uint32_t collider) const;
    void FreeCollider(uint32_t index);
    ContactEvent MakeEvent(uint64_t key) const;

    GridBroadphase m_broadphase;

    std::vector<uint32_t> m_bodyGeneration;
    std::vector<Vec2> m_bodyPosition;
    std::vector<Vec2> m_bodyVelocity;
    std::vector<uint8_t> m_bodyActive;  // alive and enabled: moved and paired
    std::vector<BodyMeta> m_bodyMeta;
    std::vector<uint32_t> m_freeBodies;
    std::vector<uint32_t> m_colliderGeneration;
    std::vector<ColliderShape> m_colliderShape;
    std::vector<ColliderMeta> m_colliderMeta;
    std::vector<uint32_t> m_freeColliders;
    size_t m_bodyCount = 0;
    size_t m_colliderCount = 0;
    uint64_t m_nextSequence = 0;

    std::vector<Pair> m_pairs;  // overlapping at the last Step, sorted by key

    // Scratch reused by every Step so a steady scene allocates nothing.
    std::vector<BroadphaseProxy> m_proxies;
    std::vector<uint32_t> m_proxyCollider;
    std::vector<ProxyPair> m_candidates;
    std::vector<Pair> m_newPairs;

    std::vector<ContactEvent> m_begins;
    std::vector<ContactEvent> m_ends;
};

}  // namespace eng
