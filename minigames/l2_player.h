#pragma once
// The collecting game's hero: follows the finger sideways along the bottom
// while the game runs and catches what falls on it, telling the catches
// apart by name (Coin, Diamond, Enemy copies). Every catch shakes the camera.

#include "engine/core/behaviour.h"

class L2_Player : public eng::Behaviour {
public:
    /// The coin factor of a caught coin.
    float Magnification = 0.18f;

    static constexpr float kMinX = -100.f;
    static constexpr float kMaxX = 100.f;
    static constexpr float kY = -0.1f;
    static constexpr const char* kCoinEffect = "SmallGame/L2_Game/L2_Coin";
    static constexpr const char* kDiamondEffect = "SmallGame/L2_Game/L2_Dia";
    /// The catch shake of the main camera.
    static constexpr float kShakeSec = 0.3f;
    static constexpr float kShakeStrength = 0.05f;
    static constexpr int kShakeVibrato = 10;
    static constexpr float kShakeRandomness = 90.f;

    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D* other) override;

private:
    void CatchEffect(const char* path);
    void ShakeCamera();
};
