/*
 * Runs an enemy from its random speed and kind to its reward or its exit on the right. Hits only
 * lower hp; the next Update notices that it has run out, pays once and destroys the object. The
 * killed flag set there also lets L_SinMove ignore an enemy that has already been paid for.
 */
#include "minigames/l_enemy.h"

#include "economy/ui_coin_panel.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/resources/sprites.h"
#include "engine/resources/templates.h"
#include "engine/tween/component_tweens.h"
#include "frame/save_data.h"
#include "minigames/mini_game_rules.h"
#include "presentation/sound_manager.h"

using namespace eng;

void L_Enemy::Start() {
    rb = gameObject()->GetComponent<Rigidbody2D>();
    speed = Random::Range(kMinSpeed, kMaxSpeed);
    if (minigames::WorldBar* bar = hpSlider.Get()) {
        bar->SetMaxValue(hp);
        bar->SetValue(hp);
    }
    // With ran at 20, a draw of 0 through 20 makes the enemy special, 20 itself included.
    if (Random::Range(0, 100) <= ran) {
        special = true;
        if (Animator* a = look.Get()) a->SetController(Resources::LoadAnimation(kSpecialAnim));
    }
}

void L_Enemy::Update() {
    if (Rigidbody2D* body = rb.Get()) body->velocity = Vec2{1.f, body->velocity.y} * speed;
    if (minigames::WorldBar* bar = hpSlider.Get()) bar->SetValue(hp);
    Scene& scene = *gameObject()->scene();
    if (hp <= 0.f && !m_killed) {
        // Paid once: the object lives on until the end of the frame.
        m_killed = true;
        if (UICoinPanel* panel = UICoinPanel::_instance.Get()) {
            if (special)
                panel->SetDiamond(minigames::RewardDiamonds());
            else
                panel->SetCoin(
                    minigames::MiniGameCoins(SaveData::Level, SaveData::KillReward, Magnification));
        }
        // Created at the enemy's position and not under its transform, so the effect outlives the
        // enemy.
        Templates::Instantiate(scene, kDieEffect, transform()->localPosition);
        if (SoundManager* sm = SoundManager::_instance.Get()) sm->PlaySound(L_HitReward);
        scene.Destroy(gameObject());
    }
    // An enemy that gets here with health left skips the branch above and pays nothing.
    if (transform()->localPosition.x >= kGoneX) scene.Destroy(gameObject());
}

void L_Enemy::HpHit(float value) {
    hp -= value;
    SpriteRenderer* sr = sprite.Get();
    if (!sr) return;
    // The flash back to white runs 0.05 s later, when the enemy may be gone, so the callback keeps
    // a Ref and checks it.
    Ref<SpriteRenderer> ref(sr);
    DOColor(sr, Color(1, 0, 0, 1), kFlashSec).OnComplete([ref] {
        if (SpriteRenderer* s = ref.Get()) DOColor(s, Color::White(), kFlashSec);
    });
}
