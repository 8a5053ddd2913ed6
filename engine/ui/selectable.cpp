/*
 * Reduces the enabled, interactable and press state to one tint, and keeps a back link in the
 * target graphic naming the widget that tints it.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/graphic.h"

namespace eng {

void Selectable::SetInteractable(bool interactable) {
    if (interactable == m_interactable) return;
    m_interactable = interactable;
    OnInteractableChanged();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    // Another widget may have claimed the old graphic since, so the back link is cleared only
    // while it still points here.
    if (Graphic* old = m_target.Get(); old && old->m_tintSource == this) old->m_tintSource.Reset();
    m_target = g;
    if (g) g->m_tintSource = this;
}

Graphic* Selectable::targetGraphic() const {
    return m_target.Get();
}

Color Selectable::CurrentTint() const {
    // A disabled component no longer drives its graphic.
    if (!enabled()) return Color::White();
    if (!m_interactable) return colors.disabled;
    if (pressed()) return colors.pressed;
    return colors.normal;
}

void Selectable::OnPointerDown(const PointerEvent&) {
    m_pressed = true;
    m_pointerInside = true;
}

void Selectable::OnPointerUp(const PointerEvent&) {
    m_pressed = false;
    m_pointerInside = false;
}

// Drops a press held at this moment, so the widget does not come back looking pressed.
void Selectable::OnDisable() {
    m_pressed = false;
    m_pointerInside = false;
}

}  // namespace eng
