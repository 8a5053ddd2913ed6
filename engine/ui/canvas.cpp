/*
 * Converts between reference units and output pixels, and walks the UI tree to draw it and to find
 * what lies under a point. Output size and safe insets are shared by all canvases. DrawNode and
 * RaycastNode build the same mappings from parent to child and skip nested canvases, but visit in
 * opposite orders, so the graphic drawn last is hit first. Enabling and disabling adds the canvas
 * to the scene's EventSystem and removes it.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/painter.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace eng {
namespace {
Vec2 g_outputPx{1334.f, 750.f};
SafeInsets g_safePx{};

// A rect keeps a pointer to its canvas, set in OnAttached and cleared in OnDetaching; a plain
// transform has to search its components.
bool HasOwnCanvas(const Transform* t) {
    if (t->IsRect()) return static_cast<const RectTransform*>(t)->ownCanvas() != nullptr;
    return t->gameObject()->GetComponent<Canvas>() != nullptr;
}
}  // namespace

void Canvas::SetOutputSize(Vec2 px) {
    // Draw calls this each time, so an unchanged size must not invalidate layouts. Refusing sizes
    // of zero or less keeps the scale factor above zero for the divisions below.
    if (px == g_outputPx || px.x <= 0.f || px.y <= 0.f) return;
    g_outputPx = px;
    RectTransform::InvalidateAllLayouts();
}

Vec2 Canvas::OutputSize() {
    return g_outputPx;
}

float Canvas::ScaleFactorFor(Vec2 ref) {
    if (ref.x <= 0.f || ref.y <= 0.f) return 1.f;
    // An 800 x 600 reference on a 1600 x 900 output gives min(2, 1.5) = 1.5, and SizeFor then
    // returns about 1067 x 600.
    return std::min(g_outputPx.x / ref.x, g_outputPx.y / ref.y);
}

Vec2 Canvas::SizeFor(Vec2 ref) {
    float f = ScaleFactorFor(ref);
    return {g_outputPx.x / f, g_outputPx.y / f};
}

void Canvas::SetSafeAreaPx(SafeInsets px) {
    // Only negatives are cut here; the upper limit depends on the output size, which may change
    // later, so SafeRect applies it.
    px.left = std::max(0.f, px.left);
    px.top = std::max(0.f, px.top);
    px.right = std::max(0.f, px.right);
    px.bottom = std::max(0.f, px.bottom);
    g_safePx = px;
}

SafeInsets Canvas::SafeAreaPx() {
    return g_safePx;
}

Rect Canvas::SafeRect() const {
    const float f = scaleFactor();
    const Vec2 size = this->size();
    // Insets that meet in the middle leave a sliver, never a negative area.
    const float l = std::min(g_safePx.left, g_outputPx.x - 1.f) / f;
    // The left inset takes precedence. On a 100 px wide output, left 80 and right 50 cut the right
    // to 19, leaving 1 px. Left 120 is cut to 99 and makes this negative, which the max below
    // turns into 0.
    const float r = std::min(g_safePx.right, g_outputPx.x - 1.f - g_safePx.left) / f;
    const float b = std::min(g_safePx.bottom, g_outputPx.y - 1.f) / f;
    const float t = std::min(g_safePx.top, g_outputPx.y - 1.f - g_safePx.bottom) / f;
    return {l, b, size.x - l - std::max(0.f, r), size.y - b - std::max(0.f, t)};
}

void Canvas::SetReferenceResolution(Vec2 reference) {
    if (reference == m_reference) return;
    m_reference = reference;
    RectTransform::InvalidateAllLayouts();
}

Vec2 Canvas::CanvasToScreenPx(Vec2 c) const {
    float f = scaleFactor();
    return {c.x * f, g_outputPx.y - c.y * f};
}

Vec2 Canvas::ScreenPxToCanvas(Vec2 s) const {
    float f = scaleFactor();
    return {s.x / f, (g_outputPx.y - s.y) / f};
}

Rect Canvas::CanvasRectToScreenPx(const Rect& r) const {
    float f = scaleFactor();
    // The top edge, r.y + r.h, becomes the pixel y. At factor 2 on a 900 px high output, y = 100
    // and h = 50 give a top of 600 and a height of 100.
    return {r.x * f, g_outputPx.y - (r.y + r.h) * f, r.w * f, r.h * f};
}

void Canvas::OnAttached() {
    if (transform()->IsRect()) {
        auto* rt = static_cast<RectTransform*>(transform());
        rt->m_ownCanvas = this;
    }
    // Rects under plain transforms look their canvas up when laid out.
    RectTransform::InvalidateAllLayouts();
}

void Canvas::OnDetaching() {
    if (transform()->IsRect()) {
        auto* rt = static_cast<RectTransform*>(transform());
        // Clears the pointer only if it is still this canvas, so another canvas's entry survives.
        if (rt->m_ownCanvas == this) rt->m_ownCanvas = nullptr;
    }
    RectTransform::InvalidateAllLayouts();
}

void Canvas::OnEnable() {
    if (m_registered) return;
    scene()->System<EventSystem>().AddCanvas(this);
    m_registered = true;
}

void Canvas::OnDisable() {
    if (!m_registered) return;
    // The scene may be tearing down; never create the system from here.
    if (auto* es = scene()->FindSystem<EventSystem>()) es->RemoveCanvas(this);
    // Reset even when no system was found, so a later enable registers again.
    m_registered = false;
}

void Canvas::Draw(Painter& painter) {
    if (!isActiveAndEnabled()) return;
    // Has to come before the next line, which reads the scale factor and output height derived
    // from this size.
    SetOutputSize(painter.OutputSize());
    DrawNode(painter, transform(), UiMapping{}, scaleFactor(), g_outputPx.y);
}

void Canvas::DrawNode(Painter& painter, const Transform* t, const UiMapping& parentMap,
                      float factor, float outH) const {
    // Skips the whole subtree. The object's own flag is enough, since Draw checked the root and
    // inactive parents are never descended into.
    if (!t->gameObject()->activeSelf()) return;
    // A plain transform passes the canvas space on: rects under it fill the canvas.
    UiMapping map{};
    if (t->IsRect()) {
        const auto* rt = static_cast<const RectTransform*>(t);
        map = parentMap.Child(rt->pivotInParent(), rt->scale2());
        if (!rt->graphics().empty()) {
            Rect local = rt->rect();
            Rect cr = map.ApplyRect(local);
            Vec2 pivot = map.Apply({0.f, 0.f});
            GraphicDrawArgs args;
            args.rectPx = {cr.x * factor, outH - (cr.y + cr.h) * factor, cr.w * factor,
                           cr.h * factor};
            // Unit sizes stay positive under a mirroring scale; the flip flags carry the sign
            // instead.
            args.unitPx = {std::abs(map.scale.x) * factor, std::abs(map.scale.y) * factor};
            args.flipX = map.scale.x < 0.f;
            args.flipY = map.scale.y < 0.f;
            // Negated because going from y up to y down reverses the sense of rotation.
            args.rotationDeg = -rt->localRotationDeg;
            // Relative to the rect's top-left pixel corner: a centred pivot in a 100 x 50 px rect
            // gives (50, 25).
            args.pivotPx = {pivot.x * factor - args.rectPx.x,
                            outH - pivot.y * factor - args.rectPx.y};
            for (Graphic* g : rt->graphics())
                if (g->enabled()) g->Draw(painter, args);
        }
    }
    for (const Transform* c : t->children()) {
        if (HasOwnCanvas(c)) continue;  // draws itself, in its own order
        DrawNode(painter, c, map, factor, outH);
    }
}

GameObject* Canvas::Raycast(Vec2 screenPx) const {
    if (!isActiveAndEnabled()) return nullptr;
    // The point is converted once, so every node compares in canvas units and needs no pixel
    // factor.
    return RaycastNode(transform(), UiMapping{}, ScreenPxToCanvas(screenPx));
}

GameObject* Canvas::RaycastNode(const Transform* t, const UiMapping& parentMap, Vec2 point) const {
    // Nothing below can be hit: skipped without visiting it.
    if (t->raycastTargetsBelow() == 0 || !t->gameObject()->activeSelf()) return nullptr;
    UiMapping map{};
    const RectTransform* rt = nullptr;
    if (t->IsRect()) {
        rt = static_cast<const RectTransform*>(t);
        map = parentMap.Child(rt->pivotInParent(), rt->scale2());
    }
    // Later children are drawn on top of earlier ones and of their parent.
    const auto& kids = t->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if (HasOwnCanvas(*it)) continue;
        if (GameObject* hit = RaycastNode(*it, map, point)) return hit;
    }
    // A plain transform has no graphics of its own; only its children could be hit.
    if (!rt) return nullptr;
    const auto& gs = rt->graphics();
    // Last graphic first, the reverse of DrawNode. The hit area is the graphic's RaycastRect,
    // mapped to canvas units like the drawn rect.
    for (auto it = gs.rbegin(); it != gs.rend(); ++it) {
        const Graphic* g = *it;
        if (g->raycastTarget && g->enabled() &&
            map.ApplyRect(g->RaycastRect(rt->rect())).Contains(point))
            return t->gameObject();
    }
    return nullptr;
}

}  // namespace eng
