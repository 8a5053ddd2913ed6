#pragma once
// Turns a UI picture steadily and, optionally, breathes its scale: the
// summoning circle and the reveal's light rays of the pet panel.

#include "engine/core/behaviour.h"

class PetSpin : public eng::Behaviour {
public:
    /// Degrees per second, clockwise on screen.
    float degreesPerSec = 40.f;
    /// Scale swing around 1 (0: none) and seconds per breath.
    float pulse = 0.f;
    float pulsePeriodSec = 1.2f;

    void Update() override;

private:
    float m_sec = 0.f;
};
