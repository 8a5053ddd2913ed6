#pragma once
// A diagnostic probe: on every press of the pointer it looks for the world
// object under the finger (a zero-length ray at that point) and writes one
// error-level log line when that is the potion object "HpRestore", another
// when it is tagged "Hour". Nothing in the game changes.

#include "engine/core/behaviour.h"

class FlyingTreasure : public eng::Behaviour {
public:
    void Update() override;
};
