/*
 * Polls the canvas's safe rect on enable and on each update and turns it into stretched anchors
 * plus offsets, with the last applied rect as the guard against repeated work.
 */
#include "engine/ui/safe_area.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace eng {
namespace {
const Canvas* CanvasAbove(const Transform* t) {
    for (; t; t = t->parent())
        if (const auto* c = t->gameObject()->GetComponent<Canvas>()) return c;
    return nullptr;
}
}  // namespace

void SafeArea::OnEnable() {
    Fit();
}

void SafeArea::Update() {
    Fit();
}

void SafeArea::Fit() {
    if (!transform()->IsRect()) return;
    const Canvas* canvas = CanvasAbove(transform()->parent());
    if (!canvas) return;
    const Rect safe = canvas->SafeRect();
    // Setting the offsets re-lays the whole HUD out: only when they change.
    if (safe == m_applied) return;
    m_applied = safe;
    const Vec2 size = canvas->size();
    auto* rt = static_cast<RectTransform*>(transform());
    rt->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    rt->SetOffsetMin({safe.x, safe.y});
    // The max offset counts from the canvas's far corner, so an inset is negative: width 1000 with
    // safe.x 50 and safe.w 900 gives -50.
    rt->SetOffsetMax({safe.x + safe.w - size.x, safe.y + safe.h - size.y});
}

}  // namespace eng
