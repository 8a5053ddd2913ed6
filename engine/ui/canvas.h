#pragma once
// The root of a UI tree: maps the tree's reference units (designed at
// 1334 x 750) to the output and draws its graphics. The scale keeps all of
// the reference area visible: factor = min(outW / refW, outH / refH), and the
// canvas grows along the longer side (a 2400 x 1080 phone gets a canvas of
// about 1667 x 750 units). A Canvas always covers the whole output, wherever
// its object sits, and its own RectTransform is that area.
//
// The frame loop draws a scene's canvases after the world with
// EventSystem::DrawAll, bottom first, in the order the hit test assumes. A
// canvas is also an OverlayDrawer (OverlayOrder = sortingOrder) for a loop
// that lists it with RenderWorld instead; it does not register itself.

#include "engine/core/behaviour.h"
#include "engine/core/types.h"
#include "engine/render/overlay.h"

namespace eng {

class GameObject;
class Painter;
class Transform;
struct UiMapping;

/// Edges of the output that controls and texts keep clear of (a notch, a
/// punch hole, rounded corners, a gesture bar), in output pixels.
struct SafeInsets {
    float left = 0.f, top = 0.f, right = 0.f, bottom = 0.f;
    bool operator==(const SafeInsets&) const = default;
};

class Canvas : public Behaviour, public OverlayDrawer {
public:
    /// Higher orders draw above lower ones and get pointer presses first.
    int sortingOrder = 0;

    Vec2 referenceResolution() const { return m_reference; }
    void SetReferenceResolution(Vec2 reference);
    /// Output pixels per reference unit.
    float scaleFactor() const { return ScaleFactorFor(m_reference); }
    /// The canvas area in reference units (output size / scaleFactor).
    Vec2 size() const { return SizeFor(m_reference); }

    /// Canvas point (units, y up) to output pixels (y down), and back.
    Vec2 CanvasToScreenPx(Vec2 canvasPoint) const;
    Vec2 ScreenPxToCanvas(Vec2 screenPx) const;
    /// Canvas rect to an output-pixel rect whose x, y are its top-left corner.
    Rect CanvasRectToScreenPx(const Rect& canvasRect) const;

    /// Draws every enabled graphic of the active tree: parents before
    /// children, earlier siblings before later ones. A nested Canvas is left
    /// to draw itself. Adopts the painter's output size first.
    void Draw(Painter& painter);
    /// The object of the topmost enabled raycast-target graphic under
    /// `screenPx` in this canvas (reverse draw order), or nullptr.
    GameObject* Raycast(Vec2 screenPx) const;

    int OverlayOrder() const override { return sortingOrder; }
    void DrawOverlay(Painter& painter) override { Draw(painter); }

    /// Output size in pixels; the app sets it at start and on every resize.
    static void SetOutputSize(Vec2 px);
    static Vec2 OutputSize();
    static float ScaleFactorFor(Vec2 reference);
    static Vec2 SizeFor(Vec2 reference);
    /// The output's safe-area insets (the app sets them from --safe-area or the
    /// platform); negative values count as 0, and insets wider than the output
    /// are cut to leave it at least a pixel.
    static void SetSafeAreaPx(SafeInsets px);
    static SafeInsets SafeAreaPx();
    /// The safe area in this canvas's units, lower-left origin, y up.
    Rect SafeRect() const;

protected:
    void OnAttached() override;
    void OnDetaching() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void DrawNode(Painter& painter, const Transform* t, const UiMapping& parentMap, float factor,
                  float outH) const;
    GameObject* RaycastNode(const Transform* t, const UiMapping& parentMap, Vec2 point) const;

    Vec2 m_reference{1334.f, 750.f};
    bool m_registered = false;
};

}  // namespace eng
