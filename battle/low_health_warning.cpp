#include "battle/low_health_warning.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "frame/save_data.h"

using namespace eng;

namespace {
constexpr Color kWarningRed = Color(1.f, 0.3f, 0.25f, 1.f);
// The vignette breathes once a second between these opacities.
constexpr float kPulseLow = 0.35f;
constexpr float kPulseHigh = 0.9f;
constexpr float kPulseHz = 1.f;
}  // namespace

void LowHealthWarning::Update() {
    const float f = SaveData::PercentageOfHPValue;
    // At zero the death panel speaks; the warning is for a hero still standing.
    const bool low = f > 0.f && f < kBelow;
    if (Image* v = vignette.Get()) {
        if (low != v->gameObject()->activeSelf()) v->gameObject()->SetActive(low);
        if (low) {
            const float s =
                0.5f + 0.5f * static_cast<float>(std::sin(Time::time() * 2.0 * M_PI * kPulseHz));
            v->color.a = kPulseLow + (kPulseHigh - kPulseLow) * s;
        }
    }
    if (Text* t = healthText.Get()) {
        if (low)
            t->color = kWarningRed;
        else if (m_showing)
            t->color = Color::White();
    }
    m_showing = low;
}
