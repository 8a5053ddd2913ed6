#pragma once
// Base of everything a canvas draws (Image, Text). Needs a RectTransform on
// its object; the canvas hands it its rect already converted to output pixels.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/types.h"

namespace eng {

class Graphic;
class Painter;
class RectTransform;
class Selectable;

/// Where and how big a graphic is on the output, worked out by the canvas.
struct GraphicDrawArgs {
    Rect rectPx{};       ///< x, y = top-left corner, y down
    Vec2 unitPx{1, 1};   ///< output pixels per reference unit along x and y (scales included)
    bool flipX = false;  ///< a negative scale mirrors the picture
    bool flipY = false;
    float rotationDeg = 0.f;  ///< clockwise on screen, around pivotPx
    Vec2 pivotPx{};           ///< the rect's pivot relative to rectPx's top-left corner
};

/// Whether a graphic catches pointer presses. Reads and assigns like a bool;
/// an assignment also keeps the count of such graphics in each subtree (see
/// Transform::raycastTargetsBelow), which lets the hit test skip the many
/// subtrees that hold none (floating texts and icons).
class RaycastFlag {
public:
    explicit RaycastFlag(Graphic* owner, bool on = true) : m_owner(owner), m_on(on) {}
    RaycastFlag(const RaycastFlag&) = delete;
    RaycastFlag& operator=(const RaycastFlag& other) { return *this = static_cast<bool>(other); }
    RaycastFlag& operator=(bool on);
    operator bool() const { return m_on; }  // NOLINT: reads like the bool it stands for

private:
    Graphic* m_owner;
    bool m_on;
};

class Graphic : public Behaviour {
public:
    Color color = Color::White();
    /// Catches pointer presses (and blocks what lies beneath) when set.
    RaycastFlag raycastTarget{this};
    /// Reference units the pressable area reaches beyond the rect on each side
    /// (a small picture with a finger-sized touch area).
    float raycastGrow = 0.f;

    /// The pressable area for `rect`, the graphic's rect: grown by raycastGrow.
    Rect RaycastRect(const Rect& rect) const {
        return {rect.x - raycastGrow, rect.y - raycastGrow, rect.w + 2.f * raycastGrow,
                rect.h + 2.f * raycastGrow};
    }

    /// The object's RectTransform, or nullptr when it has a plain Transform.
    RectTransform* rectTransform() const;
    /// `color` times the state tint of a Selectable that targets this graphic.
    Color DrawColor() const;
    /// Draws in output pixels; the canvas calls it for enabled graphics of active objects.
    virtual void Draw(Painter& painter, const GraphicDrawArgs& args) = 0;

protected:
    void OnAttached() override;
    void OnDetaching() override;

private:
    friend class Selectable;
    friend class RaycastFlag;
    /// Counts this graphic in its ancestors' raycastTargetsBelow exactly
    /// while it is in its RectTransform's list with raycastTarget set.
    void SyncRaycastCount();
    Ref<Selectable> m_tintSource;
    bool m_listed = false;   // in its RectTransform's graphics
    bool m_counted = false;  // counted in the ancestors' raycastTargetsBelow
};

/// Channel-wise product (tints).
constexpr Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace eng
