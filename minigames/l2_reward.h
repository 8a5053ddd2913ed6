#pragma once
// A falling coin, diamond or enemy of the collecting game: falls at `speed`
// units per second and goes below the ground.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"

class L2_Reward : public eng::Behaviour {
private:
    // `rb` when it is a body of this same object, which lives exactly as
    // long as this behaviour: Update reaches it without the handle table,
    // which at thousands of pickups is a wait for memory each frame. Laid
    // out first so that it, `speed` and `rb` share the behaviour's line.
    eng::Rigidbody2D* m_ownBody = nullptr;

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

private:
    /// The body `rb` names, or nullptr.
    eng::Rigidbody2D* Body() const;
};
