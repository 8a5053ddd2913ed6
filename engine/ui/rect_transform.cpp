#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace eng {
namespace {
// Bumped when the output size or a canvas changes; every cached rect from an
// older epoch is stale. Such changes are rare, so one counter is enough.
unsigned g_layoutEpoch = 1;
}  // namespace

Rect UiMapping::ApplyRect(const Rect& r) const {
    Vec2 a = Apply({r.x, r.y});
    Vec2 b = Apply({r.x + r.w, r.y + r.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

RectTransform::RectTransform(GameObject* owner) : Transform(owner) {}

void RectTransform::InvalidateAllLayouts() {
    ++g_layoutEpoch;
}

void RectTransform::MarkDirty(bool forChildren) {
    m_dirty = true;
    if (!forChildren || m_childrenMarked) return;
    m_childrenMarked = true;
    // Rects under a plain transform are laid out in the canvas, not in this one.
    for (Transform* c : children())
        if (c->IsRect()) static_cast<RectTransform*>(c)->MarkDirty(true);
}

void RectTransform::OnParentChanged() {
    MarkDirty(true);
}

void RectTransform::SetAnchorMin(Vec2 v) {
    if (v == m_anchorMin) return;
    m_anchorMin = v;
    MarkDirty(true);
}

void RectTransform::SetAnchorMax(Vec2 v) {
    if (v == m_anchorMax) return;
    m_anchorMax = v;
    MarkDirty(true);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}

void RectTransform::SetPivot(Vec2 v) {
    if (v == m_pivot) return;
    m_pivot = v;
    MarkDirty(true);
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    if (v == m_anchoredPosition) return;
    m_anchoredPosition = v;
    // Children are laid out relative to this rect's pivot, so moving it
    // leaves their layouts as they are.
    MarkDirty(false);
}

void RectTransform::SetSizeDelta(Vec2 v) {
    if (v == m_sizeDelta) return;
    m_sizeDelta = v;
    MarkDirty(true);
}

void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 d = v - offsetMin();
    SetSizeDelta(m_sizeDelta - d);
    SetAnchoredPosition(m_anchoredPosition + Mul(d, Vec2{1, 1} - m_pivot));
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 d = v - offsetMax();
    SetSizeDelta(m_sizeDelta + d);
    SetAnchoredPosition(m_anchoredPosition + Mul(d, m_pivot));
}

void RectTransform::SetFill() {
    SetAnchors({0, 0}, {1, 1});
    SetAnchoredPosition({0, 0});
    SetSizeDelta({0, 0});
}

Canvas* RectTransform::canvas() const {
    for (const Transform* t = this; t; t = t->parent()) {
        if (t->IsRect()) {
            if (Canvas* c = static_cast<const RectTransform*>(t)->m_ownCanvas) return c;
        } else if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) {
            return c;
        }
    }
    return nullptr;
}

Rect RectTransform::ParentRect() const {
    if (!m_ownCanvas && parent() && parent()->IsRect())
        return static_cast<RectTransform*>(parent())->rect();
    // A canvas, or a rect under a plain transform or at the root, fills the canvas area.
    Canvas* c = canvas();
    Vec2 s = c ? c->size() : Canvas::SizeFor({1334.f, 750.f});
    return {0.f, 0.f, s.x, s.y};
}

void RectTransform::EnsureLayout() const {
    if (!m_dirty && m_epoch == g_layoutEpoch) return;
    Rect p = ParentRect();
    Vec2 size, pivotPos;
    if (m_ownCanvas) {
        size = {p.w, p.h};
        pivotPos = {p.x + m_pivot.x * p.w, p.y + m_pivot.y * p.h};
    } else {
        Vec2 amin{p.x + m_anchorMin.x * p.w, p.y + m_anchorMin.y * p.h};
        Vec2 amax{p.x + m_anchorMax.x * p.w, p.y + m_anchorMax.y * p.h};
        Vec2 area = amax - amin;
        size = area + m_sizeDelta;
        pivotPos = amin + Mul(area, m_pivot) + m_anchoredPosition;
    }
    m_rect = {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
    m_pivotInParent = pivotPos;
    m_epoch = g_layoutEpoch;
    m_dirty = false;
    m_childrenMarked = false;
}

Rect RectTransform::rect() const {
    EnsureLayout();
    return m_rect;
}

Vec2 RectTransform::pivotInParent() const {
    EnsureLayout();
    return m_pivotInParent;
}

void RectTransform::SetSize(Vec2 s) {
    Rect p = ParentRect();
    Vec2 area{(m_anchorMax.x - m_anchorMin.x) * p.w, (m_anchorMax.y - m_anchorMin.y) * p.h};
    SetSizeDelta(s - area);
}

UiMapping RectTransform::CanvasMapping() const {
    // Scales are plain fields that tweens write every frame, so they are
    // composed here (a multiply per level) rather than cached.
    UiMapping m{scale2(), pivotInParent()};
    const RectTransform* t = this;
    while (!t->m_ownCanvas && t->parent() && t->parent()->IsRect()) {
        t = static_cast<const RectTransform*>(t->parent());
        Vec2 s = t->scale2();
        Vec2 o = t->pivotInParent();
        m = {{s.x * m.scale.x, s.y * m.scale.y}, {o.x + s.x * m.offset.x, o.y + s.y * m.offset.y}};
    }
    return m;
}

Rect RectTransform::CanvasRect() const {
    return CanvasMapping().ApplyRect(rect());
}

}  // namespace eng
