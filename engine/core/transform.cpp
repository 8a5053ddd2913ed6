/*
 * Converts points between local and world space by walking the parent chain, and edits the
 * parent/child tree. World values are not cached, so a changed local field shows in the next
 * query. SetParent keeps both ends of a link and the raycast counts in step, then notifies the
 * scene and the subclass.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cassert>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace eng {
namespace {
Vec3 Rotate(Vec3 v, float deg) {
    if (deg == 0.f) return v;
    float r = deg * std::numbers::pi_v<float> / 180.f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

Vec3 Transform::TransformPoint(Vec3 p) const {
    const Transform* t = this;
    while (t) {
        // Scale, rotate, translate, at each level: with scale 2, rotation 90 and position (5, 0),
        // the point (1, 0) becomes (2, 0), then about (0, 2), then (5, 2).
        p = Vec3{p.x * t->localScale.x, p.y * t->localScale.y, p.z * t->localScale.z};
        p = Rotate(p, t->localRotationDeg) + t->localPosition;
        t = t->m_parent;
    }
    return p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // The recursion undoes the root's transform first; each level then reverses TransformPoint's
    // order.
    Vec3 p = m_parent ? m_parent->InverseTransformPoint(world) : world;
    p = Rotate(p - localPosition, -localRotationDeg);
    // A zero scale has no inverse; that axis yields 0 instead of infinity or NaN.
    auto safeDiv = [](float a, float b) { return b == 0.f ? 0.f : a / b; };
    return {safeDiv(p.x, localScale.x), safeDiv(p.y, localScale.y), safeDiv(p.z, localScale.z)};
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale;
    for (const Transform* t = m_parent; t; t = t->m_parent)
        s = {s.x * t->localScale.x, s.y * t->localScale.y, s.z * t->localScale.z};
    return s;
}

float Transform::rotationDeg() const {
    float r = 0.f;
    for (const Transform* t = this; t; t = t->m_parent) r += t->localRotationDeg;
    return r;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    // A cycle would make the tree walk forever; refuse it.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        assert(!"SetParent would create a cycle");
        return;
    }
    // Read before relinking: position() goes through the old parent, and OnReparented needs the
    // earlier active state.
    Vec3 world = position();
    bool wasActive = m_gameObject->activeInHierarchy();
    // Counts the whole subtree, so the old ancestors lose exactly what the new ones gain.
    const int targets = static_cast<int>(m_raycastTargets);
    if (m_parent) {
        auto& sib = m_parent->m_children;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
        if (targets) m_parent->AddRaycastTargets(-targets);
    }
    m_parent = parent;
    if (parent) {
        parent->m_children.push_back(this);
        if (targets) parent->AddRaycastTargets(targets);
    }
    // Needs the new m_parent, through which SetPosition converts.
    if (worldPositionStays) SetPosition(world);
    m_gameObject->RefreshActiveInHierarchy();
    if (Scene* s = m_gameObject->scene()) s->OnReparented(m_gameObject, wasActive);
    OnParentChanged();
}

void Transform::AddRaycastTargets(int delta) {
    for (Transform* t = this; t; t = t->m_parent)
        t->m_raycastTargets = static_cast<uint32_t>(static_cast<int>(t->m_raycastTargets) + delta);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // Takes the first child of that name and never backtracks: "a/b" fails if only a second
        // "a" holds "b".
        for (Transform* c : cur->m_children)
            if (c->m_gameObject->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    if (!m_parent) return 0;
    auto& sib = m_parent->m_children;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent) return;
    auto& sib = m_parent->m_children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // Clamped after the removal: among 3 siblings, SetAsLastSibling passes 3, which becomes 2, the
    // end of the shortened list.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (m_parent) SetSiblingIndex(static_cast<int>(m_parent->m_children.size()));
}

// Starts at the parent, so a transform is not its own child; SetParent tests that case separately.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = m_parent; t; t = t->m_parent)
        if (t == ancestor) return true;
    return false;
}

}  // namespace eng
