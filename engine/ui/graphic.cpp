/*
 * Enters a graphic in its RectTransform's list on attach and takes it out on detach, keeping the
 * ancestors' raycast counts in step. Attaching to a rect, detaching and a changed raycastTarget
 * all go through SyncRaycastCount, the one place that adjusts those counts.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace eng {

RectTransform* Graphic::rectTransform() const {
    Transform* t = transform();
    return t && t->IsRect() ? static_cast<RectTransform*>(t) : nullptr;
}

Color Graphic::DrawColor() const {
    if (const Selectable* s = m_tintSource.Get()) return Multiply(color, s->CurrentTint());
    return color;
}

void Graphic::OnAttached() {
    // The canvas finds graphics through their RectTransform, so the draw
    // walk never searches component lists.
    if (RectTransform* rt = rectTransform()) {
        rt->m_graphics.push_back(this);
        m_listed = true;
        SyncRaycastCount();
        return;
    }
    Log::Error("ui: graphic on '{}' needs a RectTransform; it will not be drawn",
               gameObject()->name);
}

void Graphic::OnDetaching() {
    // Cleared before the sync, which then takes this graphic's count back.
    m_listed = false;
    SyncRaycastCount();
    if (RectTransform* rt = rectTransform()) std::erase(rt->m_graphics, this);
}

void Graphic::SyncRaycastCount() {
    const bool want = m_listed && raycastTarget;
    // m_counted holds what was last added, so a repeated call adds nothing: attaching with the
    // flag set adds 1, clearing the flag adds -1, detaching then adds 0.
    if (want == m_counted) return;
    m_counted = want;
    transform()->AddRaycastTargets(want ? 1 : -1);
}

RaycastFlag& RaycastFlag::operator=(bool on) {
    if (on != m_on) {
        m_on = on;
        m_owner->SyncRaycastCount();
    }
    return *this;
}

}  // namespace eng
