#include "economy/pet_spin.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

void PetSpin::Update() {
    const float dt = eng::Time::deltaTime();
    m_sec += dt;
    eng::Transform* t = transform();
    // Keep the angle small so a long open panel never loses float precision.
    t->localRotationDeg = std::fmod(t->localRotationDeg + degreesPerSec * dt, 360.f);
    if (pulse > 0.f) {
        const float s = 1.f + pulse * std::sin(6.2831853f * m_sec / pulsePeriodSec);
        t->localScale = {s, s, 1.f};
        if (m_sec > pulsePeriodSec * 1000.f) m_sec = 0.f;
    }
}
