/*
 * Moves an enemy up and down on a sine wave and handles its contact with the player. It writes
 * only y, while L_Enemy's body velocity carries the object sideways. Contact costs a second
 * through L_GameManager and destroys the enemy without a reward.
 */
#include "minigames/l_sin_move.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/resources/templates.h"
#include "minigames/l_enemy.h"
#include "minigames/l_game_manager.h"
#include "presentation/sound_manager.h"

using namespace eng;

void L_SinMove::Start() {
    // The delayed destroy is set once here and bounds the enemy's life even if it meets nothing.
    gameObject()->scene()->Destroy(gameObject(), kLifeSec);
    offsetX = Random::Range(kMinCentreY, kMaxCentreY);
}

void L_SinMove::Update() {
    Vec3& p = transform()->localPosition;
    // The centre is inside the product, so both factors scale it too: with both at 1 and offsetX
    // at 2, y swings between 1 and 3.
    p.y = sinSpeed * (SinYMaxMoveValue * (offsetX + std::sin(SinFloatValue)));
    SinFloatValue += Time::deltaTime();
    if (isRotate) transform()->localRotationDeg += Time::deltaTime() * rotateSpeed;
}

void L_SinMove::OnTriggerEnter2D(Collider2D* other) {
    if (!other || other->gameObject()->tag != "Player") return;
    // An enemy shot down this frame has been paid and is on its way out; it
    // must not also cost the player a second.
    GameObject* self = gameObject();
    if (self->IsDestroying()) return;
    if (L_Enemy* e = self->GetComponent<L_Enemy>(); e && e->killed()) return;
    if (SoundManager* sm = SoundManager::_instance.Get()) sm->PlaySound(L_LoseTime);
    if (GameObject* fx = Templates::Instantiate(*self->scene(), kHitEffect, other->transform())) {
        fx->transform()->localPosition = {0, 0, 0};
        fx->transform()->localScale = {kHitEffectScale, kHitEffectScale, kHitEffectScale};
    }
    if (L_GameManager* gm = L_GameManager::_instance.Get()) gm->SetTime(-1);
    self->scene()->Destroy(self);
}
