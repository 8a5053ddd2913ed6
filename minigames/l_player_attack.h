#pragma once
// The shooting game's trigger: while the finger is held, one bullet from
// bulletPoint every configRate seconds; nothing while the game stands still.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

class L_PlayerAttack : public eng::Behaviour {
public:
    /// The bullet template's path.
    std::string bullet;
    eng::Ref<eng::Transform> bulletPoint;
    /// Seconds until the next shot may leave; keeps falling while the finger
    /// is up, so a new press fires on its next frame.
    float rocketRate = 0.f;
    bool isMouseDown = false;
    float configRate = 0.1f;

    void Update() override;
};
