#pragma once
// Creates enemies one at a time, off screen on the right: the first before
// the spawner's first frame, each later one when its predecessor dies or is
// blown away.

#include <string>

#include "engine/core/behaviour.h"

class EnemySpwon : public eng::Behaviour {
public:
    /// Template path of the enemy (copies are named after its root + "(Clone)").
    std::string enemy = "Enemy/Enemy";

    void Spown();
    void Start() override;
};
