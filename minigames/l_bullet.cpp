/*
 * Drives the bullet through its rigid body, removes it once out of view, and spends it on the
 * first object tagged "Enemy" it touches. The hit only lowers the enemy's health; L_Enemy pays the
 * reward in its own Update.
 */
#include "minigames/l_bullet.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/resources/templates.h"
#include "frame/base_data.h"
#include "minigames/l_enemy.h"
#include "presentation/sound_manager.h"

using namespace eng;

void L_Bullet::Start() {
    rb = gameObject()->GetComponent<Rigidbody2D>();
}

void L_Bullet::Update() {
    // At speed 2 the x velocity is -2; after Reverse speed is about -0.67, so x becomes about
    // +0.67.
    if (Rigidbody2D* body = rb.Get()) body->velocity = Vec2{-1.f, body->velocity.y} * speed;
    if (!isInView) gameObject()->scene()->Destroy(gameObject());
}

void L_Bullet::OnTriggerEnter2D(Collider2D* other) {
    if (!other || other->gameObject()->tag != "Enemy" || !BaseData::L_GameIsFight) return;
    // A bullet that has hit is spent, even when it met two enemies in one step.
    if (gameObject()->IsDestroying()) return;
    GameObject* enemy = other->gameObject();
    if (SoundManager* sm = SoundManager::_instance.Get()) sm->PlaySound(L_Hit);
    // With 1 damage a hit, an enemy of 15 health takes 15 bullets.
    if (L_Enemy* e = enemy->GetComponent<L_Enemy>()) e->HpHit(kDamage);
    if (GameObject* fx = Templates::Instantiate(*enemy->scene(), kHitEffect, enemy->transform())) {
        fx->transform()->localPosition = {0, 0, 0};
        fx->transform()->localScale = {kHitEffectScale, kHitEffectScale, kHitEffectScale};
    }
    gameObject()->scene()->Destroy(gameObject());
}
