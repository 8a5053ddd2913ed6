/*
 * Every change of the value, whether from code, a new limit or the pointer, goes through Set,
 * which constrains and stores it, moves the visuals and only then notifies. A pointer position
 * becomes a fraction of the track first, then a value between the limits. Fill and handle are both
 * optional and are moved by their anchors alone.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace eng {

float Slider::normalizedValue() const {
    if (m_max == m_min) return 0.f;
    // Reversed limits work too: min 10, max 0 and value 4 give -6 / -10 = 0.6.
    return std::clamp((m_value - m_min) / (m_max - m_min), 0.f, 1.f);
}

float Slider::Constrain(float v) const {
    // std::clamp requires its low bound first, so the limits are ordered here in case min exceeds
    // max.
    v = std::clamp(v, std::min(m_min, m_max), std::max(m_min, m_max));
    if (m_wholeNumbers) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    v = Constrain(v);
    bool changed = v != m_value;
    m_value = v;
    // Runs even when the value is unchanged, because a new limit moves its normalized position: 5
    // sits at 0.5 of 0..10 but at 0.25 of 0..20.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(m_value);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}
void Slider::SetNormalizedValue(float t) {
    SetValue(Lerp(m_min, m_max, std::clamp(t, 0.f, 1.f)));
}

void Slider::SetMinValue(float v) {
    m_min = v;
    Set(m_value, true);
}

void Slider::SetMaxValue(float v) {
    m_max = v;
    Set(m_value, true);
}

void Slider::SetWholeNumbers(bool whole) {
    m_wholeNumbers = whole;
    Set(m_value, true);
}

void Slider::SetFillRect(RectTransform* fill) {
    m_fill = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    m_handle = handle;
    UpdateVisuals();
}

RectTransform* Slider::fillRect() const {
    return m_fill.Get();
}
RectTransform* Slider::handleRect() const {
    return m_handle.Get();
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    if (RectTransform* f = m_fill.Get()) f->SetAnchorMax({t, f->anchorMax().y});
    if (RectTransform* h = m_handle.Get()) {
        h->SetAnchorMin({t, h->anchorMin().y});
        h->SetAnchorMax({t, h->anchorMax().y});
    }
}

void Slider::SetFromPointer(Vec2 screenPx) {
    // The track is the area the fill and handle move in: their parent rect
    // (a fill area is often inset from the slider's ends), else the slider.
    const RectTransform* track = nullptr;
    for (RectTransform* moving : {m_fill.Get(), m_handle.Get()})
        if (!track && moving && moving->parent() && moving->parent()->IsRect())
            track = static_cast<const RectTransform*>(moving->parent());
    if (!track && transform()->IsRect()) track = static_cast<const RectTransform*>(transform());
    if (!track) return;
    Canvas* c = track->canvas();
    if (!c) return;
    Rect r = track->CanvasRect();
    if (r.w <= 0.f) return;
    float x = c->ScreenPxToCanvas(screenPx).x;
    // With r.x 100 and r.w 200, x 150 gives 0.25; a pointer past either end is clamped by
    // SetNormalizedValue.
    SetNormalizedValue((x - r.x) / r.w);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    SetFromPointer(e.positionPx);
}

void Slider::OnPointerDrag(const PointerEvent& e) {
    // Checked on each drag, since the widget can be disabled while it is held.
    if (IsInteractable()) SetFromPointer(e.positionPx);
}

}  // namespace eng
