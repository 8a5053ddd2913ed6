/*
 * Logs presses that land on two kinds of world object, found by turning the pointer's pixel
 * position into a world point and asking the physics system for the collider there.
 */
#include "presentation/flying_treasure.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"

using namespace eng;

void FlyingTreasure::Update() {
    if (!Input::GetPointerDown()) return;
    Camera* cam = Camera::main();
    PhysicsSystem* physics = gameObject()->scene()->FindSystem<PhysicsSystem>();
    if (!cam || !physics) return;
    Vec3 w = cam->ScreenToWorldPoint(Input::pointerDownPositionPx());
    Collider2D* hit = physics->OverlapPoint({w.x, w.y});
    if (!hit) return;
    GameObject* go = hit->gameObject();
    // The name is tested first, so an object matching both tests logs only this line.
    if (go->name == "HpRestore")
        Log::Error("FlyingTreasure: pressed HpRestore");
    else if (go->tag == "Hour")
        Log::Error("FlyingTreasure: pressed an object tagged Hour");
}
