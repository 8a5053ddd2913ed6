#pragma once
// The flying chest's motion: it drifts left at 80 reference units a second
// and bobs up and down by `radius` around a start height drawn at random,
// and stands still while the battle is paused. Positions are the chest's
// anchored position in the canvas's reference units, so it crosses every
// window in the same time. A chest that has left the screen on the left is
// destroyed: nothing piles up off screen.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/types.h"
#include "engine/physics/collider2d.h"
#include "engine/ui/rect_transform.h"

class RewardSinMove : public eng::Behaviour {
public:
    /// Phase of the bob.
    float radian = 0.f;
    /// Phase step per frame (the bob follows the frame rate).
    float perRadian = 0.03f;
    /// Bob amplitude, reference units.
    float radius = 80.f;
    /// The anchored position at start.
    eng::Vec3 tempPos{0, 0, 0};
    /// Horizontal drift so far, reference units.
    float offset = 0.f;
    /// The object's 2D body, taken at start; not used.
    eng::Ref<eng::Rigidbody2D> rb;
    /// The object's UI rectangle.
    eng::Ref<eng::RectTransform> rect;

    /// Drift speed, reference units per second.
    static constexpr float kDriftUnitsPerSec = 80.f;
    /// Start heights are drawn from [-kStartYRange, kStartYRange].
    static constexpr float kStartYRange = 127.f;

    /// Takes the rect, draws the start height, records the start position.
    void Start() override;
    /// While the battle runs: drift, bob, and leave once off screen.
    void Update() override;
};
