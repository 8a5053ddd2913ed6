/*
 * Steps an overlap-only world held in parallel slot arrays, which the free lists recycle and whose
 * generations decide whether a handle still matches. Step moves the active bodies, turns their
 * colliders into widened boxes for the broadphase, confirms the candidates with the exact shape
 * test, and merges the sorted result with the previous step's pairs to get begin and end events.
 * The setters only change stored state, so contacts react to them at the next Step, while
 * QueryPoint reads that state directly. Collider slots hold body slots and bodies head a linked
 * list of their colliders, so creation and removal must keep both directions in agreement.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <span>
#include <utility>

#include "engine/core/log.h"

namespace eng {
namespace {

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Gives a pair one key whichever way round it is passed: slots 7 and 3 become 0x0000000300000007.
// Sorting by key therefore sorts by lower slot, then by higher slot.
uint64_t PairKey(uint32_t a, uint32_t b) {
    const uint32_t lo = std::min(a, b), hi = std::max(a, b);
    return (static_cast<uint64_t>(lo) << 32) | hi;
}

// Generations skip 0 so that a default handle never matches a slot.
uint32_t NextGeneration(uint32_t g) {
    // 0xFFFFFFFF + 1 wraps to 0 in unsigned arithmetic, so that step lands on 1 instead.
    return g + 1 == 0 ? 1 : g + 1;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Settings settings) : m_broadphase(settings.cellSize) {
    // Written as a negated conjunction so that NaN, which fails each comparison, is reported too.
    if (!(std::isfinite(settings.cellSize) && settings.cellSize > 0.f))
        Log::Error("physics: cell size {} is not a positive number, using 1", settings.cellSize);
}

// --- handles -----------------------------------------------------------------

uint32_t PhysicsWorld::BodySlot(BodyId id) const {
    // The range check must come first, since a handle's index may lie beyond the array. A disabled
    // body still resolves here, because disabling does not touch the generation.
    return id.index < m_bodyGeneration.size() && m_bodyGeneration[id.index] == id.generation
               ? id.index
               : kNone;
}

uint32_t PhysicsWorld::ColliderSlot(ColliderId id) const {
    return id.index < m_colliderGeneration.size() && m_colliderGeneration[id.index] == id.generation
               ? id.index
               : kNone;
}

bool PhysicsWorld::IsValid(BodyId body) const {
    return BodySlot(body) != kNone;
}
bool PhysicsWorld::IsValid(ColliderId collider) const {
    return ColliderSlot(collider) != kNone;
}

// --- bodies ------------------------------------------------------------------

BodyId PhysicsWorld::CreateBody(Vec2 position, uint64_t userData) {
    if (!Finite(position)) {
        Log::Error("physics: body created at a non-finite position, placed at the origin");
        position = {};
    }
    // The most recently freed slot is reused first. Otherwise all five body arrays grow together,
    // because one index must be valid in each of them.
    uint32_t index;
    if (!m_freeBodies.empty()) {
        index = m_freeBodies.back();
        m_freeBodies.pop_back();
    } else {
        index = static_cast<uint32_t>(m_bodyMeta.size());
        m_bodyGeneration.push_back(0);
        m_bodyMeta.emplace_back();
        m_bodyPosition.emplace_back();
        m_bodyVelocity.emplace_back();
        m_bodyActive.push_back(0);
    }
    // A fresh slot goes from 0 to 1, destruction makes it 2 and reuse makes it 3, so a handle
    // holding generation 1 matches neither the free slot nor its next owner.
    const uint32_t generation = m_bodyGeneration[index] = NextGeneration(m_bodyGeneration[index]);
    BodyMeta& b = m_bodyMeta[index];
    b.userData = userData;
    b.firstCollider = kNone;
    b.enabled = true;
    m_bodyPosition[index] = position;
    // A reused slot still holds the velocity of its former body, so it is cleared here.
    m_bodyVelocity[index] = {};
    m_bodyActive[index] = 1;
    ++m_bodyCount;
    return {index, generation};
}

void PhysicsWorld::DestroyBody(BodyId body) {
    const uint32_t slot = BodySlot(body);
    assert(slot != kNone && "DestroyBody: stale or invalid body handle");
    if (slot == kNone) return;
    BodyMeta& b = m_bodyMeta[slot];
    for (uint32_t c = b.firstCollider; c != kNone;) {
        // The link is read before the call because FreeCollider resets nextInBody, which would cut
        // the walk short after one collider.
        const uint32_t next = m_colliderMeta[c].nextInBody;
        FreeCollider(c);
        c = next;
    }
    b.firstCollider = kNone;
    // Bump now so the old handle stops matching even before the slot is reused.
    m_bodyGeneration[slot] = NextGeneration(m_bodyGeneration[slot]);
    // Step tests only this byte before moving a slot, so a freed slot has to be marked inactive.
    m_bodyActive[slot] = 0;
    m_freeBodies.push_back(slot);
    --m_bodyCount;
}

void PhysicsWorld::SetPosition(BodyId body, Vec2 position) {
    const uint32_t slot = BodySlot(body);
    assert(slot != kNone && "SetPosition: stale or invalid body handle");
    if (slot == kNone) return;
    // A NaN stored here would spread into the shapes and broadphase boxes of all the body's
    // colliders.
    if (!Finite(position)) {
        Log::Error("physics: non-finite position ignored");
        return;
    }
    m_bodyPosition[slot] = position;
}

Vec2 PhysicsWorld::Position(BodyId body) const {
    const uint32_t slot = BodySlot(body);
    assert(slot != kNone && "Position: stale or invalid body handle");
    return slot != kNone ? m_bodyPosition[slot] : Vec2{};
}

void PhysicsWorld::SetVelocity(BodyId body, Vec2 velocity) {
    const uint32_t slot = BodySlot(body);
    assert(slot != kNone && "SetVelocity: stale or invalid body handle");
    if (slot == kNone) return;
    if (!Finite(velocity)) {
        Log::Error("physics: non-finite velocity ignored");
        return;
    }
    m_bodyVelocity[slot] = velocity;
}

Vec2 PhysicsWorld::Velocity(BodyId body) const {
    const uint32_t slot = BodySlot(body);
    assert(slot != kNone && "Velocity: stale or invalid body handle");
    return slot != kNone ? m_bodyVelocity[slot] : Vec2{};
}

void PhysicsWorld::SetEnabled(BodyId body, bool enabled) {
    const uint32_t slot = BodySlot(body);
    assert(slot != kNone && "SetEnabled: stale or invalid body handle");
    if (slot == kNone) return;
    // The flag is kept twice, and both copies must change together. Step, QueryPoint and IsEnabled
    // read the byte in m_bodyActive, not this one.
    m_bodyMeta[slot].enabled = enabled;
    m_bodyActive[slot] = enabled ? 1 : 0;
}

bool PhysicsWorld::IsEnabled(BodyId body) const {
    const uint32_t slot = BodySlot(body);
    assert(slot != kNone && "IsEnabled: stale or invalid body handle");
    // A live body's active byte is its enabled flag, in an array small
    // enough to stay in the cache while the engine asks for every body.
    return slot != kNone && m_bodyActive[slot] != 0;
}

void PhysicsWorld::SetUserData(BodyId body, uint64_t userData) {
    const uint32_t slot = BodySlot(body);
    assert(slot != kNone && "SetUserData: stale or invalid body handle");
    // Events already collected keep the value copied when they were made; only later events carry
    // the new one.
    if (slot != kNone) m_bodyMeta[slot].userData = userData;
}

uint64_t PhysicsWorld::UserData(BodyId body) const {
    const uint32_t slot = BodySlot(body);
    assert(slot != kNone && "UserData: stale or invalid body handle");
    return slot != kNone ? m_bodyMeta[slot].userData : 0;
}

// --- colliders ---------------------------------------------------------------

ColliderId PhysicsWorld::AddCollider(BodyId body, const ColliderDesc& desc) {
    const uint32_t bodySlot = BodySlot(body);
    assert(bodySlot != kNone && "AddCollider: stale or invalid body handle");
    if (bodySlot == kNone) return {};
    // The layer is later used as a shift count on 32-bit masks, where 32 or more would be
    // undefined, and it is stored in a uint8_t.
    if (desc.layer >= kLayerCount) {
        Log::Error("physics: collider layer {} is out of range 0..{}", desc.layer, kLayerCount - 1);
        return {};
    }
    const bool circle = desc.type == ShapeType::Circle;
    const bool extentOk = circle ? std::isfinite(desc.radius) && desc.radius >= 0.f
                                 : Finite(desc.size) && desc.size.x >= 0.f && desc.size.y >= 0.f;
    // The order must be finite because QueryPoint ranks by it: a NaN fails both of its
    // comparisons, so such a collider would displace any earlier match. Zero extents pass, leaving
    // a point or a line.
    if (!extentOk || !Finite(desc.offset) || !std::isfinite(desc.order)) {
        Log::Error("physics: collider with a negative or non-finite radius, size, offset or order");
        return {};
    }

    uint32_t index;
    if (!m_freeColliders.empty()) {
        index = m_freeColliders.back();
        m_freeColliders.pop_back();
    } else {
        index = static_cast<uint32_t>(m_colliderMeta.size());
        m_colliderGeneration.push_back(0);
        m_colliderMeta.emplace_back();
        m_colliderShape.emplace_back();
    }
    // References are taken only after the arrays have grown, since emplace_back may move the
    // elements.
    ColliderShape& c = m_colliderShape[index];
    c.offset = desc.offset;
    c.type = desc.type;
    // Both shape types store half extents, so Step can build any box as centre plus or minus
    // extent. A 4 by 2 box is stored as (2, 1), a circle of radius 3 as (3, 3).
    c.extent = circle ? Vec2{desc.radius, desc.radius} : desc.size * 0.5f;
    c.body = bodySlot;
    c.layer = static_cast<uint8_t>(desc.layer);
    c.mask = desc.mask;
    c.alive = true;
    ColliderMeta& m = m_colliderMeta[index];
    m.order = desc.order;
    // Slots are recycled, so a slot index says nothing about age; this ever-growing number does.
    m.sequence = m_nextSequence++;
    BodyMeta& b = m_bodyMeta[bodySlot];
    // The new collider becomes the head of the body's list, which makes attaching constant time
    // and leaves the list newest first.
    m.nextInBody = b.firstCollider;
    b.firstCollider = index;
    const uint32_t generation = m_colliderGeneration[index] =
        NextGeneration(m_colliderGeneration[index]);
    ++m_colliderCount;
    return {index, generation};
}

// Returns a live slot to the free list. It does not unlink the slot from its body's list:
// RemoveCollider does that beforehand, and DestroyBody discards the whole list.
void PhysicsWorld::FreeCollider(uint32_t index) {
    ColliderShape& c = m_colliderShape[index];
    c.alive = false;
    // From here on the slot has no valid body index, so loops over the slots must test alive
    // before they look up the body.
    c.body = kNone;
    m_colliderMeta[index].nextInBody = kNone;
    // Besides ending the handle, this is how Step notices that a remembered pair refers to a
    // collider that is gone.
    m_colliderGeneration[index] = NextGeneration(m_colliderGeneration[index]);
    m_freeColliders.push_back(index);
    --m_colliderCount;
}

void PhysicsWorld::RemoveCollider(ColliderId collider) {
    const uint32_t slot = ColliderSlot(collider);
    assert(slot != kNone && "RemoveCollider: stale or invalid collider handle");
    if (slot == kNone) return;
    // Unlink from the body's short collider list.
    uint32_t* link = &m_bodyMeta[m_colliderShape[slot].body].firstCollider;
    while (*link != slot) link = &m_colliderMeta[*link].nextInBody;
    *link = m_colliderMeta[slot].nextInBody;
    // Unlinking has to come first, because it needs the body and nextInBody values that this call
    // resets.
    FreeCollider(slot);
}

BodyId PhysicsWorld::BodyOf(ColliderId collider) const {
    const uint32_t slot = ColliderSlot(collider);
    assert(slot != kNone && "BodyOf: stale or invalid collider handle");
    if (slot == kNone) return {};
    const uint32_t body = m_colliderShape[slot].body;
    // The body's current generation is the right one, since destroying a body frees its colliders
    // too: a live collider implies a live body.
    return {body, m_bodyGeneration[body]};
}

void PhysicsWorld::SetFilter(ColliderId collider, uint32_t layer, uint32_t mask) {
    const uint32_t slot = ColliderSlot(collider);
    assert(slot != kNone && "SetFilter: stale or invalid collider handle");
    if (slot == kNone) return;
    if (layer >= kLayerCount) {
        Log::Error("physics: collider layer {} is out of range 0..{}", layer, kLayerCount - 1);
        return;
    }
    // A current contact stays recorded for now. If the new filter rules it out, the broadphase no
    // longer returns the pair and the next Step reports its end.
    m_colliderShape[slot].layer = static_cast<uint8_t>(layer);
    m_colliderShape[slot].mask = mask;
}

void PhysicsWorld::SetOrder(ColliderId collider, float order) {
    const uint32_t slot = ColliderSlot(collider);
    assert(slot != kNone && "SetOrder: stale or invalid collider handle");
    if (slot == kNone) return;
    if (!std::isfinite(order)) {
        Log::Error("physics: non-finite query order ignored");
        return;
    }
    m_colliderMeta[slot].order = order;
}

// Takes a slot, not a handle, and needs it to be live because the body index is used unchecked.
// Only the size field that fits the type is filled in; the other keeps its default.
Shape PhysicsWorld::ShapeOf(uint32_t collider) const {
    const ColliderShape& c = m_colliderShape[collider];
    const Vec2 p = m_bodyPosition[c.body];
    Shape s;
    s.type = c.type;
    s.center = {p.x + c.offset.x, p.y + c.offset.y};
    if (c.type == ShapeType::Circle) {
        s.radius = c.extent.x;
    } else {
        s.half = c.extent;
    }
    return s;
}

Shape PhysicsWorld::WorldShape(ColliderId collider) const {
    const uint32_t slot = ColliderSlot(collider);
    assert(slot != kNone && "WorldShape: stale or invalid collider handle");
    return slot != kNone ? ShapeOf(slot) : Shape{};
}

// --- simulation --------------------------------------------------------------

ContactEvent PhysicsWorld::MakeEvent(uint64_t key) const {
    // Splits the key back into the lower slot and the higher slot. Both colliders must still be
    // live, as their body slots index the body arrays.
    const auto a = static_cast<uint32_t>(key >> 32);
    const auto b = static_cast<uint32_t>(key);
    const uint32_t ba = m_colliderShape[a].body;
    const uint32_t bb = m_colliderShape[b].body;
    return {{a, m_colliderGeneration[a]}, {b, m_colliderGeneration[b]}, {ba, m_bodyGeneration[ba]},
            {bb, m_bodyGeneration[bb]},   m_bodyMeta[ba].userData,      m_bodyMeta[bb].userData};
}

void PhysicsWorld::Step(float dt) {
    m_begins.clear();
    m_ends.clear();
    // With dt at 0 nothing moves, but the pairs are still recomputed, so teleports, filter changes
    // and disabled bodies take effect.
    if (!std::isfinite(dt)) {
        Log::Error("physics: non-finite step {} treated as 0", dt);
        dt = 0.f;
    }

    const size_t bodies = m_bodyPosition.size();
    for (size_t i = 0; i < bodies; ++i)
        if (m_bodyActive[i]) m_bodyPosition[i] += m_bodyVelocity[i] * dt;

    // Gather the colliders of enabled bodies, written in place into buffers
    // sized for every collider. The boxes are widened by a hair so that pairs
    // the exact tests call touching are never lost to rounding in the
    // broadphase; the exact test below has the last word.
    const size_t capacity = m_colliderShape.size();
    // The buffers only grow, so entries past count may be left over from earlier steps. That is
    // why the broadphase is given a span of exactly count proxies.
    if (m_proxies.size() < capacity) {
        m_proxies.resize(capacity);
        m_proxyCollider.resize(capacity);
    }
    uint32_t count = 0;
    for (uint32_t i = 0; i < capacity; ++i) {
        const ColliderShape& c = m_colliderShape[i];
        // A freed slot has kNone as its body, so alive must be tested before m_bodyActive is
        // indexed.
        if (!c.alive || !m_bodyActive[c.body]) continue;
        const Vec2 p = m_bodyPosition[c.body];
        const float cx = p.x + c.offset.x;
        const float cy = p.y + c.offset.y;
        // The margin grows with the coordinates because float rounding does too. A circle of
        // radius 0.5 at (100, 0) gets 1e-5 * (1 + 100 + 0 + 2) = 0.00103.
        const float skin =
            1e-5f * (1.f + std::abs(cx) + std::abs(cy) + 2.f * (c.extent.x + c.extent.y));
        BroadphaseProxy& b = m_proxies[count];
        b.minX = (cx - c.extent.x) - skin;
        b.minY = (cy - c.extent.y) - skin;
        b.maxX = (cx + c.extent.x) + skin;
        b.maxY = (cy + c.extent.y) + skin;
        b.layer = c.layer;
        b.mask = c.mask;
        // Skipped slots make proxy indices differ from collider slots; this maps the broadphase's
        // answers back.
        m_proxyCollider[count] = i;
        ++count;
    }

    m_broadphase.FindPairs(std::span(m_proxies.data(), count), m_candidates);

    m_newPairs.clear();
    for (const ProxyPair& p : m_candidates) {
        const uint32_t ca = m_proxyCollider[p.a], cb = m_proxyCollider[p.b];
        // Colliders of the same body never trigger each other.
        if (m_colliderShape[ca].body == m_colliderShape[cb].body) continue;
        if (!Overlaps(ShapeOf(ca), ShapeOf(cb))) continue;
        const uint64_t key = PairKey(ca, cb);
        // The generations are stored in key order, lower slot first, so that they line up with the
        // halves that the stale test extracts.
        m_newPairs.push_back({key, m_colliderGeneration[static_cast<uint32_t>(key >> 32)],
                              m_colliderGeneration[static_cast<uint32_t>(key)]});
    }
    // The broadphase returns pairs in arbitrary order, while the merge below and the next Step's
    // merge need ascending keys.
    std::sort(m_newPairs.begin(), m_newPairs.end(),
              [](const Pair& x, const Pair& y) { return x.key < y.key; });

    // Pairs whose collider was removed (or whose slot now holds a new collider)
    // are dropped silently: the owner knows it removed them, and a newcomer in
    // the same slot must start with a fresh begin.
    auto stale = [&](const Pair& p) {
        const auto a = static_cast<uint32_t>(p.key >> 32);
        const auto b = static_cast<uint32_t>(p.key);
        return m_colliderGeneration[a] != p.generationA || m_colliderGeneration[b] != p.generationB;
    };
    // Must run before the merge: an end event for a freed collider would index the body arrays
    // with kNone. Erasing keeps the remaining pairs in order, so m_pairs stays sorted.
    std::erase_if(m_pairs, stale);

    // Both lists are sorted: one merge gives the begins and the ends.
    size_t i = 0, j = 0;
    // With old keys 3, 5, 9 and new keys 5, 7, the merge ends 3, passes over 5, begins 7 and ends
    // 9.
    while (i < m_pairs.size() || j < m_newPairs.size()) {
        // The exhausted-list tests come first in each condition, so neither list is read past its
        // end.
        if (j == m_newPairs.size() || (i < m_pairs.size() && m_pairs[i].key < m_newPairs[j].key)) {
            m_ends.push_back(MakeEvent(m_pairs[i++].key));
        } else if (i == m_pairs.size() || m_newPairs[j].key < m_pairs[i].key) {
            m_begins.push_back(MakeEvent(m_newPairs[j++].key));
        } else {
            // The pair overlapped at both steps, so it produces no event.
            ++i;
            ++j;
        }
    }
    // The current pairs become the reference for the next Step, and the old buffer is kept as
    // scratch so its capacity is reused.
    m_pairs.swap(m_newPairs);
}

// --- queries -----------------------------------------------------------------

ColliderId PhysicsWorld::QueryPoint(Vec2 p, uint32_t mask) const {
    // Taps are rare, so a straight pass over current positions is cheaper than
    // keeping a spatial index valid across teleports between steps.
    uint32_t best = kNone;
    for (uint32_t i = 0; i < m_colliderShape.size(); ++i) {
        const ColliderShape& c = m_colliderShape[i];
        if (!c.alive || ((mask >> c.layer) & 1u) == 0 || !m_bodyActive[c.body]) continue;
        // Ranking is compared before the shape test, so colliders that could not win skip the
        // geometry. If the best has order 2 and sequence 5, one with order 2 and sequence 9 is
        // still tested, while one with order 1 is not.
        if (best != kNone) {
            const ColliderMeta& top = m_colliderMeta[best];
            const ColliderMeta& m = m_colliderMeta[i];
            if (m.order < top.order || (m.order == top.order && m.sequence < top.sequence))
                continue;
        }
        // Whatever gets this far outranks the current best, so containing the point is enough to
        // replace it.
        if (Contains(ShapeOf(i), p)) best = i;
    }
    if (best == kNone) return {};
    return {best, m_colliderGeneration[best]};
}

}  // namespace eng
