/*
 * Stores the on/off state and mirrors it onto a graphic's enabled flag; a click goes through
 * SetIsOn, so the graphic is updated before listeners run.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"

namespace eng {

void Toggle::SetIsOn(bool on) {
    if (on == m_isOn) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(m_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_isOn = on;
    ShowState();
}

void Toggle::SetGraphic(Graphic* g) {
    m_graphic = g;
    // A newly attached graphic takes on the current state at once.
    ShowState();
}

Graphic* Toggle::graphic() const {
    return m_graphic.Get();
}

void Toggle::ShowState() {
    if (Graphic* g = m_graphic.Get()) g->SetEnabled(m_isOn);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    SetIsOn(!m_isOn);
}

}  // namespace eng
