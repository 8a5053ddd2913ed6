#pragma once
// The orthographic camera of a 2D scene. The world is in units with y up;
// the view is orthographicSize * 2 units tall, centred on the camera's
// position, and as wide as the screen's aspect makes it. With minAspect set, a
// screen narrower than that aspect keeps the view that wide and shows more
// height instead (the same rule as the UI canvas, so world and UI stay in
// step on a tablet). Screen points are output pixels, origin top-left, y down.

#include "engine/core/component.h"
#include "engine/core/types.h"

namespace eng {

class RenderWorld;

class Camera : public Component {
public:
    /// Half the view's height in world units.
    float orthographicSize = 5.f;
    /// Narrowest width / height the view keeps (0: none); below it the view
    /// grows taller than 2 * orthographicSize.
    float minAspect = 0.f;
    Color backgroundColor = Color::Bytes(28, 32, 40);

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);

    /// The first active, enabled camera of the active scene, or nullptr.
    static Camera* main();

    /// Output size in pixels the conversions use; RenderScene keeps it equal
    /// to the painter's output. 1334 x 750 until first set.
    static void SetScreenSize(Vec2 sizePx);
    static Vec2 ScreenSize();

    /// World point under a screen point, on the z = 0 plane.
    Vec3 ScreenToWorldPoint(Vec2 screenPx) const {
        return ScreenToWorldPoint(screenPx, ScreenSize());
    }
    Vec3 ScreenToWorldPoint(Vec2 screenPx, Vec2 screenSizePx) const;
    /// Screen point of a world point (z ignored).
    Vec2 WorldToScreenPoint(Vec3 world) const { return WorldToScreenPoint(world, ScreenSize()); }
    Vec2 WorldToScreenPoint(Vec3 world, Vec2 screenSizePx) const;
    /// The world rectangle in view (lower-left origin, y up).
    Rect ViewRect() const { return ViewRect(ScreenSize()); }
    Rect ViewRect(Vec2 screenSizePx) const;
    /// Output pixels per world unit: screen height / the view's height.
    float PixelsPerUnit(Vec2 screenSizePx) const;
    /// Half the view's height on a screen of that size: orthographicSize, or
    /// more on a screen narrower than minAspect.
    float HalfHeight(Vec2 screenSizePx) const;

protected:
    /// A camera added to an object still at the origin moves to (0, 1, -10),
    /// where the game's scenes expect it.
    void OnAttached() override;
    void OnDetaching() override;
    void OnActiveInHierarchyChanged(bool active) override;

private:
    friend class RenderWorld;
    void SyncRegistration(bool activeInHierarchy);

    RenderWorld* m_world = nullptr;
    uint64_t m_seq = 0;
    bool m_enabled = true;
    bool m_detached = false;
};

}  // namespace eng
