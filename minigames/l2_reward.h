#pragma once
// A falling coin, diamond or enemy of the collecting game: falls at `speed`
// units per second and goes below the ground.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"

class L2_Reward : public eng::Behaviour {
public:
    float speed = 2.f;
    eng::Ref<eng::Rigidbody2D> rb;
    /// Kept for symmetry with the bullet; nothing reads it.
    bool isInView = false;

    /// At or below this y the object is gone.
    static constexpr float kGoneY = -6.f;

    /// Turns the object back upward at a third of its speed.
    void Reverse() { speed /= -3.f; }

    void Start() override;
    void Update() override;
};
