#pragma once
// The shooting-game enemy's wavy flight (y follows a sine around offsetX),
// its 30 s life, and what happens when it reaches the hero: a second of play
// time lost and the enemy gone without reward.

#include "engine/core/behaviour.h"

class L_SinMove : public eng::Behaviour {
public:
    bool isRotate = false;
    /// Degrees per second about z, when isRotate.
    float rotateSpeed = 2.f;
    float sinSpeed = 1.f;
    /// The wave's vertical centre (the name is the game's own).
    float offsetX = 0.f;
    float SinYMaxMoveValue = 1.f;
    /// The wave's phase, seconds.
    float SinFloatValue = 0.f;

    static constexpr float kLifeSec = 30.f;
    static constexpr float kMinCentreY = -2.98f;
    static constexpr float kMaxCentreY = 5.f;
    static constexpr const char* kHitEffect = "Effect/NormalATK";
    static constexpr float kHitEffectScale = 0.5f;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D* other) override;
};
