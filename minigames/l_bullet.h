#pragma once
// A bullet of the shooting game: flies left, takes 1 health from the enemy it
// meets while the game runs, and goes as soon as no camera sees it.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"

class L_Bullet : public eng::Behaviour {
public:
    float speed = 2.f;
    eng::Ref<eng::Rigidbody2D> rb;
    /// Seen by the camera, as the engine's view test decides every frame
    /// (also before the bullet's first frame step).
    bool isInView = false;

    static constexpr float kDamage = 1.f;
    static constexpr const char* kHitEffect = "Effect/NormalATK";
    static constexpr float kHitEffectScale = 0.5f;

    /// Turns the bullet back at a third of its speed.
    void Reverse() { speed /= -3.f; }

    void Start() override;
    void Update() override;
    void OnBecameVisible() override { isInView = true; }
    void OnBecameInvisible() override { isInView = false; }
    void OnTriggerEnter2D(eng::Collider2D* other) override;
};
