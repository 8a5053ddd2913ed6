/*
 * Keeps the physics world in line with the scene's objects. Attached colliders get a body and a
 * shape in the world; each step then moves objects by velocity, redescribes dirty colliders,
 * copies object positions into the bodies and reports new contacts to behaviours. Positions flow
 * only from transforms to the world, never back. Components reach their list entry through a
 * stored index, and the world reaches a collider through the handle packed into its body's user
 * data.
 */
#include "engine/physics/collider2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ordered_holes.h"
#include "engine/core/prefetch.h"
#include "engine/core/scene.h"

namespace eng {
namespace {
// The slot fills the high 32 bits and the generation the low 32: slot 3, generation 5 packs to
// 0x0000000300000005. UnpackCollider splits it the same way, and its callers must test for null.
uint64_t PackHandle(const Object* o) {
    return (static_cast<uint64_t>(o->HandleSlot()) << 32) | o->HandleGeneration();
}
Collider2D* UnpackCollider(uint64_t v) {
    Object* o = detail::ResolveHandle(static_cast<uint32_t>(v >> 32),
                                      static_cast<uint32_t>(v & 0xFFFFFFFFu));
    return dynamic_cast<Collider2D*>(o);
}
// A mirrored object with scale (-2, 1) yields (2, 1), so flipping never turns a radius or size
// negative.
Vec2 AbsScale(const Transform* t) {
    Vec3 s = t->lossyScale();
    return {std::fabs(s.x), std::fabs(s.y)};
}
}  // namespace

void Collider2D::OnAttached() {
    if (Scene* s = scene()) s->System<PhysicsSystem>().Add(this);
}

void Collider2D::OnDetaching() {
    if (m_system) m_system->Remove(this);
}

// The body is on only while both the object is active and the component enabled; SetEnabled
// applies the same rule from the other side.
void Collider2D::OnActiveInHierarchyChanged(bool active) {
    if (m_system) m_system->m_world.SetEnabled(m_body, active && m_enabled);
}

// The dirty flag also means "already queued", so repeated calls before a step queue the collider
// once. Without a system only the flag is kept, and Add queues the collider when it is attached.
void Collider2D::Refresh() {
    if (m_dirty) return;
    m_dirty = true;
    if (m_system) m_system->m_changed.emplace_back(this);
}

void Collider2D::SetEnabled(bool e) {
    m_enabled = e;
    if (m_system) m_system->m_world.SetEnabled(m_body, e && gameObject()->activeInHierarchy());
}

// Tests the shape the world holds, so a move or field change made since the last step does not
// show yet.
bool Collider2D::OverlapPoint(Vec2 p) const {
    if (!m_system) return false;
    const PhysicsWorld& w = m_system->m_world;
    if (!w.IsValid(m_collider)) return false;
    return Contains(w.WorldShape(m_collider), p);
}

ColliderDesc CircleCollider2D::Describe() const {
    Vec2 s = AbsScale(transform());
    // A circle cannot stretch into an ellipse, so the larger axis scale wins: radius 0.5 at scale
    // (2, 3) becomes 1.5.
    ColliderDesc d =
        ColliderDesc::Circle({offset.x * s.x, offset.y * s.y}, radius * std::max(s.x, s.y));
    return d.Filter(layer, mask).Order(queryOrder);
}

ColliderDesc BoxCollider2D::Describe() const {
    Vec2 s = AbsScale(transform());
    ColliderDesc d =
        ColliderDesc::Box({offset.x * s.x, offset.y * s.y}, {size.x * s.x, size.y * s.y});
    return d.Filter(layer, mask).Order(queryOrder);
}

void Rigidbody2D::OnAttached() {
    if (Scene* s = scene()) s->System<PhysicsSystem>().AddBody(this);
}

void Rigidbody2D::OnDetaching() {
    if (m_system) m_system->RemoveBody(this);
}

PhysicsSystem::PhysicsSystem(Scene& scene) : SceneSystem(scene) {}

void PhysicsSystem::Add(Collider2D* c) {
    c->m_system = this;
    Vec3 p = c->transform()->position();
    c->m_body = m_world.CreateBody({p.x, p.y}, PackHandle(c));
    // The shape is described at the first step too, once the builder has
    // set radius, size and layers; this first one keeps queries working.
    c->m_collider = m_world.AddCollider(c->m_body, c->Describe());
    m_world.SetEnabled(c->m_body, c->gameObject()->activeInHierarchy());
    c->m_systemIndex = m_colliders.size();
    m_colliders.push_back({c, c->transform(), c->m_body});
    ++m_colliderCount;
    if (c->m_dirty) m_changed.emplace_back(c);
}

void PhysicsSystem::Remove(Collider2D* c) {
    m_world.DestroyBody(c->m_body);
    const size_t i = c->m_systemIndex;
    if (i < m_colliders.size() && m_colliders[i].collider == c) {
        // Nulling the entry instead of erasing it keeps the stored indices of all later colliders
        // valid.
        m_colliders[i].collider = nullptr;
        --m_colliderCount;
        ++m_colliderHoles;
    }
    c->m_system = nullptr;
}

void PhysicsSystem::AddBody(Rigidbody2D* b) {
    b->m_system = this;
    b->m_systemIndex = static_cast<uint32_t>(m_bodies.size());
    m_bodies.push_back({b, b->transform()});
}

void PhysicsSystem::RemoveBody(Rigidbody2D* b) {
    const size_t i = b->m_systemIndex;
    if (i < m_bodies.size() && m_bodies[i].body == b) {
        m_bodies[i].body = nullptr;
        ++m_bodyHoles;
    }
    b->m_system = nullptr;
}

void PhysicsSystem::CloseHoles() {
    if (HolesDue(m_colliderHoles, m_colliders.size())) {
        m_colliderHoles = 0;
        // The second callback writes each survivor's new index back; with a stale one, Remove
        // would miss the entry.
        eng::CloseHoles(
            m_colliders, [](const ColliderEntry& e) { return e.collider != nullptr; },
            [](const ColliderEntry& e, size_t i) { e.collider->m_systemIndex = i; });
    }
    if (HolesDue(m_bodyHoles, m_bodies.size())) {
        m_bodyHoles = 0;
        eng::CloseHoles(
            m_bodies, [](const MovingBody& b) { return b.body != nullptr; },
            [](const MovingBody& b, size_t i) {
                b.body->m_systemIndex = static_cast<uint32_t>(i);
            });
    }
}

void PhysicsSystem::DescribeChanged() {
    if (m_changed.empty()) return;
    std::vector<Collider2D*>& changed = m_changedScratch;
    changed.clear();
    // Drops entries that no longer resolve, have moved to another system or were already
    // described.
    for (const Ref<Collider2D>& r : m_changed)
        if (Collider2D* c = r.Get(); c && c->m_system == this && c->m_dirty) changed.push_back(c);
    m_changed.clear();
    // In list order, as the world's creation order decides point-query ties.
    std::sort(changed.begin(), changed.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->m_systemIndex < b->m_systemIndex;
    });
    for (Collider2D* c : changed) {
        c->m_dirty = false;
        // The shape is replaced, not edited, so m_collider changes here and an id copied earlier
        // goes stale.
        if (m_world.IsValid(c->m_collider)) m_world.RemoveCollider(c->m_collider);
        c->m_collider = m_world.AddCollider(c->m_body, c->Describe());
    }
}

void PhysicsSystem::Step(float dt) {
    // Bodies move their objects; colliders then follow their objects, so a
    // collider on a child of a moving object moves too.
    CloseHoles();
    for (size_t i = 0; i < m_bodies.size(); ++i) {
        if (i + kPrefetchAhead < m_bodies.size()) {
            const MovingBody& ahead = m_bodies[i + kPrefetchAhead];
            Prefetch(ahead.body);
            Prefetch(ahead.transform, 2);
        }
        const MovingBody& b = m_bodies[i];
        // Skips holes as well as bodies on inactive objects.
        if (!b.body || !b.body->objectActive()) continue;
        Transform* t = b.transform;
        const Vec2 v = b.body->velocity;
        Vec3 p = t->position();
        // At x = 1 with velocity 3 and dt 0.02 the object lands at 1.06; z is kept, as physics is
        // flat.
        t->SetPosition({p.x + v.x * dt, p.y + v.y * dt, p.z});
    }
    // Must come before the world's step, so that new shapes and filters count in this step's
    // contacts.
    DescribeChanged();
    for (size_t i = 0; i < m_colliders.size(); ++i) {
        if (i + kPrefetchAhead < m_colliders.size())
            Prefetch(m_colliders[i + kPrefetchAhead].transform, 2);
        const ColliderEntry& e = m_colliders[i];
        // A disabled body keeps its last copied position and catches up in the first step after it
        // is enabled again.
        if (!e.collider || !m_world.IsEnabled(e.body)) continue;
        Vec3 p = e.transform->position();
        m_world.SetPosition(e.body, {p.x, p.y});
    }
    // Zero time, because the objects were already moved above and only the contacts remain to be
    // found.
    m_world.Step(0.f);
    // Copy: trigger hooks may destroy colliders or create new ones.
    std::vector<ContactEvent> begins = m_world.BeginContacts();
    for (const ContactEvent& e : begins) {
        // Handles are resolved event by event, since a hook run for an earlier contact may have
        // destroyed either collider.
        Collider2D* a = UnpackCollider(e.userA);
        Collider2D* b = UnpackCollider(e.userB);
        if (!a || !b) continue;
        Ref<Collider2D> ra(a), rb(b);
        auto notify = [](Collider2D* self, Collider2D* other) {
            GameObject* go = self->gameObject();
            if (go->IsDestroying()) return;
            // Gathered before any hook runs, so a hook that adds a component cannot disturb the
            // walk over components().
            std::vector<Behaviour*> hearers;
            for (auto& comp : go->components())
                if (auto* beh = dynamic_cast<Behaviour*>(comp.get())) hearers.push_back(beh);
            Ref<Collider2D> otherRef(other);
            for (Behaviour* beh : hearers) {
                // An earlier hook may have destroyed the other collider; the remaining behaviours
                // then hear nothing.
                if (!otherRef) return;
                if (beh->isActiveAndEnabled()) beh->OnTriggerEnter2D(other);
            }
        };
        notify(a, b);
        // The second side is told only if both colliders survived the first side's hooks.
        if (ra && rb) notify(b, a);
    }
}

Collider2D* PhysicsSystem::OverlapPoint(Vec2 worldPoint, uint32_t mask) const {
    ColliderId id = m_world.QueryPoint(worldPoint, mask);
    if (!m_world.IsValid(id)) return nullptr;
    // The handle was stored on the body, not on the shape, hence the way through BodyOf.
    return UnpackCollider(m_world.UserData(m_world.BodyOf(id)));
}

}  // namespace eng
