#pragma once
// The shooting game's hero follows the finger up and down at a fixed x on the
// right, while the game runs.

#include "engine/core/behaviour.h"

class L_PlayerMove : public eng::Behaviour {
public:
    static constexpr float kX = 7.3f;
    static constexpr float kMinY = -2.f;
    static constexpr float kMaxY = 5.f;

    void Update() override;
};
