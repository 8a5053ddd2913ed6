#pragma once
// Ends an effect object's life: `overTime` seconds after its first frame the
// object (and its children) is destroyed. Effect templates the code creates
// and never removes itself (hit flashes, death, level-up and restore
// effects) carry it, with `overTime` set per template.

#include "engine/core/behaviour.h"

class GameObjDesTime : public eng::Behaviour {
public:
    /// Seconds to live, counted from Start.
    float overTime = 0.f;

    /// Schedules the destruction.
    void Start() override;
};
