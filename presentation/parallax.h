#pragma once
// A background layer that follows the camera sideways: it keeps the
// horizontal offset it had from the camera at start (the camera's starting
// x), keeps its own height, and sits at z 0. Any sideways camera movement,
// a shake included, carries the layer along.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

class Parallax : public eng::Behaviour {
public:
    /// The camera's transform, wired in the scene.
    eng::Ref<eng::Transform> Cam;
    /// The camera's world x at start.
    float startPoint = 0.f;
    /// Kept for the scene's tuning; the layer does not read it.
    float moveRate = 0.f;

    /// Records the camera's starting x.
    void Start() override;
    /// World position = (startPoint + camera x, own y, 0).
    void Update() override;
};
