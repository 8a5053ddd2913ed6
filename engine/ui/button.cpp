/*
 * Turns pointer hooks into events, letting Selectable handle each down and up before the button's
 * listeners run.
 */
#include "engine/ui/button.h"

namespace eng {

void Button::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    onPointerDown.Invoke();
}

void Button::OnPointerUp(const PointerEvent& e) {
    Selectable::OnPointerUp(e);
    onPointerUp.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) {
    onClick.Invoke();
}

}  // namespace eng
