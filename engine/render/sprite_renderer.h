#pragma once
// Draws a sprite at its object's world position, scale and rotation. While
// active and enabled it is registered with its scene's RenderWorld, which
// culls, sorts and draws it and tells the object's behaviours when it comes
// into or leaves the camera's view.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/types.h"
#include "engine/render/painter.h"
#include "engine/render/sprite.h"

namespace eng {

class Camera;
class RenderWorld;

class SpriteRenderer : public Component {
public:
    SpriteRenderer();
    explicit SpriteRenderer(SpritePtr s);

    SpritePtr sprite;
    /// Multiplies the picture's colours; alpha 0 draws nothing.
    Color color = Color::White();
    /// Mirror the picture around the object's position.
    bool flipX = false;
    bool flipY = false;
    /// Draw order: layer first, then order, then creation order; both in
    /// [-32768, 32767].
    int sortingLayer = 0;
    int sortingOrder = 0;
    /// A backdrop picture that seldom changes; see ImageDraw::backdrop.
    bool backdrop = false;

    bool enabled() const { return m_enabled; }
    /// Disabling a visible renderer sends OnBecameInvisible at once.
    void SetEnabled(bool enabled);
    /// Inside the main camera's view as of the last RenderWorld step.
    bool isVisible() const { return m_visible; }

    /// World-space bounds of the drawn picture (a point without a sprite).
    Rect WorldBounds() const;
    /// The draw this renderer makes on a screen of `screenSizePx` seen by `cam`.
    ImageDraw ScreenDraw(const Camera& cam, Vec2 screenSizePx) const;

protected:
    void OnAttached() override;
    void OnDetaching() override;
    void OnActiveInHierarchyChanged(bool active) override;

private:
    friend class RenderWorld;
    void SyncRegistration(bool activeInHierarchy);
    void SetVisible(bool visible);
    /// Fills `out` and returns true when the picture overlaps `view`.
    bool DrawInView(const Camera& cam, const Rect& view, Vec2 screenSizePx, ImageDraw& out) const;

    RenderWorld* m_world = nullptr;
    size_t m_worldIndex = 0;  // position in the world's renderer list
    uint32_t m_seq;           // creation order, the last sort key
    bool m_enabled = true;
    bool m_visible = false;
    bool m_detached = false;
};

}  // namespace eng
