/*
 * Moves a layer sideways with the camera, adding the camera x recorded in Start on each Update.
 */
#include "presentation/parallax.h"

using namespace eng;

void Parallax::Start() {
    if (Transform* cam = Cam.Get()) startPoint = cam->position().x;
}

void Parallax::Update() {
    Transform* cam = Cam.Get();
    if (!cam) return;
    Transform* t = transform();
    t->SetPosition({startPoint + cam->position().x, t->position().y, 0.f});
}
