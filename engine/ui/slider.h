#pragma once
// A horizontal value control. The fill rect's anchorMax.x follows the value
// (0..1 across its parent), the handle sits at that point, and pressing or
// dragging sets the value from the pointer's x.

#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace eng {

class RectTransform;

class Slider : public Selectable {
public:
    UiEvent<float> onValueChanged;

    float minValue() const { return m_min; }
    float maxValue() const { return m_max; }
    float value() const { return m_value; }
    bool wholeNumbers() const { return m_wholeNumbers; }
    /// The value mapped to 0..1 between min and max.
    float normalizedValue() const;

    /// Each setter clamps (and rounds) the value again.
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool whole);
    /// Clamped to [min, max], rounded with wholeNumbers; fires onValueChanged on change.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    void SetNormalizedValue(float t);

    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);
    RectTransform* fillRect() const;
    RectTransform* handleRect() const;

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;

private:
    void Set(float v, bool notify);
    float Constrain(float v) const;
    void UpdateVisuals();
    void SetFromPointer(Vec2 screenPx);

    Ref<RectTransform> m_fill;
    Ref<RectTransform> m_handle;
    float m_min = 0.f;
    float m_max = 1.f;
    float m_value = 0.f;
    bool m_wholeNumbers = false;
};

}  // namespace eng
