#pragma once
// Base of the interactive widgets (Button, Toggle, Slider, InputField): the
// interactable flag, the press state and the colour tint of a target graphic.
// The tint multiplies the graphic's own colour when it is drawn, so the
// graphic's colour is never overwritten.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/types.h"
#include "engine/ui/pointer_handler.h"

namespace eng {

class Graphic;

struct ColorBlock {
    Color normal{1.f, 1.f, 1.f, 1.f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Behaviour, public PointerHandler {
public:
    ColorBlock colors;

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    /// Tinted by this widget's state; nullptr for none.
    void SetTargetGraphic(Graphic* g);
    Graphic* targetGraphic() const;
    /// Held down by a press that is over it now.
    bool pressed() const { return m_pressed && m_pointerInside; }
    /// Interactable and active: presses take effect.
    bool IsInteractable() const { return m_interactable && isActiveAndEnabled(); }
    /// The tint for the current state (normal while this component is disabled).
    Color CurrentTint() const;

    bool AcceptsPointer() const override { return IsInteractable(); }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

    /// The event system tells a held widget whether the pointer is over it.
    void SetPointerInside(bool inside) { m_pointerInside = inside; }

protected:
    void OnDisable() override;
    virtual void OnInteractableChanged() {}

private:
    Ref<Graphic> m_target;
    bool m_interactable = true;
    bool m_pressed = false;
    bool m_pointerInside = false;
};

}  // namespace eng
