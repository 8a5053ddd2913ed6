/*
 * Keeps a value within its maximum and scales a fill transform to match; both setters end in
 * Resize.
 */
#include "minigames/world_bar.h"

#include <algorithm>

namespace minigames {

void WorldBar::SetMaxValue(float max) {
    m_max = std::max(0.f, max);
    m_value = std::clamp(m_value, 0.f, m_max);
    Resize();
}

void WorldBar::SetValue(float value) {
    m_value = std::clamp(value, 0.f, m_max);
    Resize();
}

void WorldBar::Resize() {
    eng::Transform* t = fill.Get();
    if (!t) return;
    // A zero maximum shows an empty bar instead of dividing by zero.
    const float k = m_max > 0.f ? m_value / m_max : 0.f;
    t->localScale.x = fullScaleX * k;
}

}  // namespace minigames
