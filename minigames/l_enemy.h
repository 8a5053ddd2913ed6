#pragma once
// A shooting-game enemy: its health and bar, its flight to the right at a
// speed of its own, its reward when shot down (coins, or 1-2 diamonds for a
// special one, about one in five) and its end past the hero.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "minigames/world_bar.h"

class L_Enemy : public eng::Behaviour {
public:
    float hp = 15.f;
    eng::Ref<minigames::WorldBar> hpSlider;
    float speed = 1.f;
    eng::Ref<eng::Rigidbody2D> rb;
    int ran = 20;
    bool special = false;
    float Magnification = 4.f;
    /// The picture that flashes red on a hit, and the animator whose set a
    /// special enemy changes (wired by the template).
    eng::Ref<eng::SpriteRenderer> sprite;
    eng::Ref<eng::Animator> look;

    static constexpr const char* kSpecialAnim = "EnemySprites/EnemyAnims/Enemy_11";
    static constexpr const char* kDieEffect = "Effect/EnemyDie";
    /// Flying speed range, units per second.
    static constexpr float kMinSpeed = 0.5f;
    static constexpr float kMaxSpeed = 3.f;
    /// Past this x the enemy has passed the hero and goes without reward.
    static constexpr float kGoneX = 15.f;
    static constexpr float kFlashSec = 0.05f;

    /// Takes `value` health with a short red flash.
    void HpHit(float value);
    /// Shot down and paid; from then on it touches nothing.
    bool killed() const { return m_killed; }

    void Start() override;
    void Update() override;

private:
    bool m_killed = false;
};
