#pragma once
// A tappable control. onClick fires when a press that began on the button
// ends over it; onPointerDown / onPointerUp fire for the press itself (hold
// to attack), and the up always follows a down that fired, even when the
// pointer left or the button stopped being interactable meanwhile.

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace eng {

class Button : public Selectable {
public:
    UiEvent<> onClick;
    UiEvent<> onPointerDown;
    UiEvent<> onPointerUp;

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;
};

}  // namespace eng
