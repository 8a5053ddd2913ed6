#pragma once
// A health bar drawn in the world beside its owner: a back picture and a fill
// picture whose width follows value / maxValue, shrinking towards the left.
// The screen-space Slider cannot follow a flying enemy; this one is a child
// of it.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace minigames {

class WorldBar : public eng::Component {
public:
    /// The fill's transform and its full width in its parent's units; the
    /// fill's picture must have its pivot at the left edge.
    eng::Ref<eng::Transform> fill;
    float fullScaleX = 1.f;

    /// The full value (the fill's whole width).
    float maxValue() const { return m_max; }
    /// The current value, within [0, maxValue].
    float value() const { return m_value; }
    /// Both clamp the value to [0, max] and resize the fill.
    void SetMaxValue(float max);
    /// See SetMaxValue.
    void SetValue(float value);

private:
    void Resize();
    float m_max = 1.f;
    float m_value = 1.f;
};

}  // namespace minigames
