#pragma once
// The transform of a UI object: a rectangle placed relative to its parent's
// rectangle by anchors, a pivot and offsets. Units are reference units of the
// canvas (designed at 1334 x 750), origin bottom-left, y up.
//
// Layout: the anchors mark fractions of the parent's rect (anchorMin and
// anchorMax equal: a point; different: a stretched area). The rect's corners are
// that anchor area plus offsetMin / offsetMax; anchoredPosition is the pivot's
// offset from the pivot's point in the anchor area, sizeDelta is the size
// beyond the anchor area. localScale (x, y) scales the rect and everything
// under it around its pivot. localPosition and rotation do not move UI
// (an Image does spin its own picture by its rotation).

#include <vector>

#include "engine/core/transform.h"
#include "engine/core/types.h"

namespace eng {

class Canvas;
class Graphic;
class Outline;

/// Maps a RectTransform's own space to canvas space: p -> offset + scale * p.
struct UiMapping {
    Vec2 scale{1.f, 1.f};
    Vec2 offset{};
    constexpr Vec2 Apply(Vec2 p) const {
        return {offset.x + scale.x * p.x, offset.y + scale.y * p.y};
    }
    /// A child placed at `pivotPos` of this space with `childScale`.
    constexpr UiMapping Child(Vec2 pivotPos, Vec2 childScale) const {
        return {{scale.x * childScale.x, scale.y * childScale.y}, Apply(pivotPos)};
    }
    /// `r` mapped and normalised (a negative scale flips, the result keeps w, h >= 0).
    Rect ApplyRect(const Rect& r) const;
};

class RectTransform : public Transform {
public:
    explicit RectTransform(GameObject* owner);
    bool IsRect() const override { return true; }

    Vec2 anchorMin() const { return m_anchorMin; }
    Vec2 anchorMax() const { return m_anchorMax; }
    /// Pivot as a fraction of the rect, (0.5, 0.5) = centre.
    Vec2 pivot() const { return m_pivot; }
    Vec2 anchoredPosition() const { return m_anchoredPosition; }
    Vec2 sizeDelta() const { return m_sizeDelta; }
    /// Lower-left corner relative to the anchor area's lower-left corner.
    Vec2 offsetMin() const { return m_anchoredPosition - Mul(m_sizeDelta, m_pivot); }
    /// Upper-right corner relative to the anchor area's upper-right corner.
    Vec2 offsetMax() const { return m_anchoredPosition + Mul(m_sizeDelta, Vec2{1, 1} - m_pivot); }

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    /// Moves the lower-left corner only (the upper-right one stays).
    void SetOffsetMin(Vec2 v);
    /// Moves the upper-right corner only (the lower-left one stays).
    void SetOffsetMax(Vec2 v);
    /// Stretches over the whole parent rect, no offsets.
    void SetFill();

    /// The rect in its own space: origin at the pivot, unscaled.
    Rect rect() const;
    /// Size of rect() (unscaled).
    Vec2 size() const {
        Rect r = rect();
        return {r.w, r.h};
    }
    /// Changes sizeDelta so that size() becomes `s` with the current anchors
    /// (the pivot stays in place).
    void SetSize(Vec2 s);
    /// The rect in canvas reference units (origin bottom-left, y up), with the
    /// scales of this rect and its rect ancestors applied.
    Rect CanvasRect() const;
    /// Maps this rect's own space to canvas space (what CanvasRect uses).
    UiMapping CanvasMapping() const;
    /// The canvas this rect is laid out in (nearest Canvas up the tree), or nullptr.
    Canvas* canvas() const;

    /// Where the pivot sits in the parent's space (parent's pivot at 0, 0), unscaled.
    Vec2 pivotInParent() const;
    /// localScale's x and y.
    Vec2 scale2() const { return {localScale.x, localScale.y}; }

    /// Graphics on this object, in the order they were added (drawn in that order).
    const std::vector<Graphic*>& graphics() const { return m_graphics; }
    /// The Outline on this object, or nullptr.
    Outline* outline() const { return m_outline; }
    /// The Canvas on this object, or nullptr.
    Canvas* ownCanvas() const { return m_ownCanvas; }

    /// Marks every rect stale: the output size or a canvas changed.
    static void InvalidateAllLayouts();

protected:
    void OnParentChanged() override;

private:
    friend class Graphic;
    friend class Outline;
    friend class Canvas;

    static constexpr Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    /// The layout of this rect changed; `forChildren` when its size or pivot
    /// did, so the rects laid out in it are stale too.
    void MarkDirty(bool forChildren);
    void EnsureLayout() const;
    /// Rect and space the layout of this rect starts from: the parent's own rect,
    /// or the canvas area when the parent is not a rect (or there is none).
    Rect ParentRect() const;

    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_anchoredPosition{};
    Vec2 m_sizeDelta{100.f, 100.f};

    // Cached layout: valid while !m_dirty and m_epoch matches the global one.
    mutable Rect m_rect{};
    mutable Vec2 m_pivotInParent{};
    mutable unsigned m_epoch = 0;
    mutable bool m_dirty = true;
    // Every rect laid out in this one has been marked since this was last
    // computed, so marking again can stop here.
    mutable bool m_childrenMarked = false;

    std::vector<Graphic*> m_graphics;
    Outline* m_outline = nullptr;
    Canvas* m_ownCanvas = nullptr;
};

}  // namespace eng
