// Templates the battle creates while it runs: the enemy, the floating combat
// text, and the effects of hits, deaths, potions and level-ups, each of
// which removes itself after its animation.

#include "battle/eff_text.h"
#include "battle/enemy_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/sprites.h"
#include "engine/resources/templates.h"
#include "presentation/game_obj_des_time.h"
#include "scenes/scenes.h"

using namespace eng;

namespace scenes {
namespace {
constexpr int kEnemyOrder = 8;
constexpr int kEffectOrder = 30;
// The enemy's contact radius; with the hero's 0.8 the two add up to 1.6.
constexpr float kEnemyRadius = 0.8f;
// Enemies are drawn larger than their pictures' natural size; collider sizes
// scale with the object, so the contact shape is divided by it.
constexpr float kEnemyScale = 1.5f;
constexpr float kContactHeight = 0.6f;

GameObject* BuildEnemy(Scene& s, Transform* parent) {
    GameObject* root = s.CreateObject("Enemy", parent);
    root->tag = "Enemy";
    root->transform()->localScale = {kEnemyScale, kEnemyScale, 1};
    GameObject* pic = s.CreateObject("sunSprite", root->transform());
    auto* sr = pic->AddComponent<SpriteRenderer>();
    sr->sortingOrder = kEnemyOrder;
    auto* anim = pic->AddComponent<Animator>();
    auto* shape = root->AddComponent<CircleCollider2D>();
    shape->radius = kEnemyRadius / kEnemyScale;
    shape->offset = {0, kContactHeight / kEnemyScale};
    auto* c = root->AddComponent<EnemyController>();
    // At the default 3 a spending player reached level 69 in under two hours.
    c->Magnification = kKillCoinFactor;
    c->sunSprite = sr;
    c->sunAnim = anim;
    return root;
}

// An effect: the animation plays on a child raised by `lift` above the
// point it is created at, and the whole object goes after `life` seconds.
Templates::Builder Effect(const char* name, float lift, float scale, float life) {
    return [=](Scene& s, Transform* parent) {
        GameObject* root = s.CreateObject(name, parent);
        GameObject* pic = s.CreateObject("Sprite", root->transform());
        pic->transform()->localPosition = {0, lift, 0};
        pic->transform()->localScale = {scale, scale, 1};
        pic->AddComponent<SpriteRenderer>()->sortingOrder = kEffectOrder;
        pic->AddComponent<Animator>()->SetController(
            Resources::LoadAnimation(std::string("Effect/Anims/") + name));
        root->AddComponent<GameObjDesTime>()->overTime = life;
        return root;
    };
}
}  // namespace

void RegisterBattleTemplates() {
    Templates::Register("Enemy/Enemy", BuildEnemy);
    Templates::Register("Effect/Efft_Text", BuildEffTextTemplate);
    Templates::Register("Effect/NormalATK", Effect("NormalATK", 0.7f, 1.f, 0.3f));
    Templates::Register("Effect/BaojiATK", Effect("BaojiATK", 0.7f, 1.f, 0.35f));
    Templates::Register("Effect/EnemyDie", Effect("EnemyDie", 0.6f, 1.2f, 0.5f));
    Templates::Register("Effect/HpRestore", Effect("HpRestore", 0.6f, 1.f, 0.6f));
    Templates::Register("Effect/LevelUp", Effect("LevelUp", 0.f, 1.f, 0.6f));
}

}  // namespace scenes
