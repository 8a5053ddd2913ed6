#pragma once
// An on/off switch: a click flips isOn; `graphic` (the check mark or the
// lit knob) is shown only while on.

#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace eng {

class Toggle : public Selectable {
public:
    UiEvent<bool> onValueChanged;

    bool isOn() const { return m_isOn; }
    /// Changes the state; onValueChanged fires when it differs.
    void SetIsOn(bool on);
    /// Changes the state without firing onValueChanged (loading settings).
    void SetIsOnWithoutNotify(bool on);
    void SetGraphic(Graphic* g);
    Graphic* graphic() const;

    void OnPointerClick(const PointerEvent& e) override;

private:
    void ShowState();
    Ref<Graphic> m_graphic;
    bool m_isOn = true;
};

}  // namespace eng
