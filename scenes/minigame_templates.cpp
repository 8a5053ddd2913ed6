// Templates the two mini-games create while they run: the shooting game's
// enemy and bullet, the collecting game's falling coin, diamond and enemy
// (named Coin, Diamond and Enemy, so their copies are "Coin(Clone)" and so
// on: the hero tells catches apart by these names), the catch bursts and the
// time-change effect of both clocks.

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/sprites.h"
#include "engine/resources/templates.h"
#include "minigames/l2_reward.h"
#include "minigames/l_bullet.h"
#include "minigames/l_enemy.h"
#include "minigames/l_sin_move.h"
#include "minigames/minigame_layers.h"
#include "minigames/world_bar.h"
#include "presentation/game_obj_des_time.h"
#include "scenes/scenes.h"
#include "scenes/ui_build.h"

using namespace eng;
using namespace minigames;

namespace scenes {
namespace {
// Radii in the template's own units; colliders scale with the object.
constexpr float kEnemyRadius = 0.5f;
constexpr float kBulletRadius = 0.24f;
// Ten a second at 2 units a second: drawn smaller, the stars read one by one.
constexpr float kBulletScale = 0.75f;
constexpr float kPickupRadius = 0.45f;
// The health bar floats over the enemy's head, 1 unit wide.
constexpr Vec3 kBarAt{-0.5f, 0.78f, 0.f};
constexpr float kCatchBurstSec = 0.35f;
// A shot imp pays 5 R (R the battle's kill-coin draw, of which a battle kill
// pays 1 R): with the catching game's 0.375 R a coin, a trip is worth two to
// four minutes of fighting at every level (docs/balance.md).
constexpr float kShotCoinFactor = 5.f;

SpriteRenderer* Picture(GameObject* go, const std::string& path, int order) {
    auto* sr = go->AddComponent<SpriteRenderer>(Resources::LoadSprite(path));
    sr->sortingOrder = order;
    return sr;
}

GameObject* BuildShootingEnemy(Scene& s, Transform* parent) {
    GameObject* root = s.CreateObject("Enemy", parent);
    root->tag = "Enemy";
    GameObject* pic = s.CreateObject("Sprite", root->transform());
    auto* sr = pic->AddComponent<SpriteRenderer>();
    sr->sortingOrder = kEnemyOrder;
    auto* look = pic->AddComponent<Animator>();
    look->SetController(Resources::LoadAnimation(kEnemyAnim));

    GameObject* barObj = s.CreateObject("hpSlider", root->transform());
    barObj->transform()->localPosition = kBarAt;
    Picture(s.CreateObject("Back", barObj->transform()), "SmallGame/L_Game/bar_bg",
            kEnemyOrder + 1);
    GameObject* fill = s.CreateObject("Fill", barObj->transform());
    Picture(fill, "SmallGame/L_Game/bar_fill", kEnemyOrder + 2);
    auto* bar = barObj->AddComponent<WorldBar>();
    bar->fill = fill->transform();

    auto* shape = root->AddComponent<CircleCollider2D>();
    shape->radius = kEnemyRadius;
    shape->layer = kEnemyLayer;
    shape->mask = LayerBit(kBulletLayer) | LayerBit(kPlayerLayer);
    root->AddComponent<Rigidbody2D>();
    auto* enemy = root->AddComponent<L_Enemy>();
    enemy->Magnification = kShotCoinFactor;

    enemy->hpSlider = bar;
    enemy->sprite = sr;
    enemy->look = look;
    root->AddComponent<L_SinMove>();
    return root;
}

GameObject* BuildBullet(Scene& s, Transform* parent) {
    GameObject* root = s.CreateObject("Bullet", parent);
    // The renderer sits on the bullet's own object: its visibility is what
    // L_Bullet hears.
    root->transform()->localScale = {kBulletScale, kBulletScale, 1};
    Picture(root, "SmallGame/L_Game/bullet", kBulletOrder);
    auto* shape = root->AddComponent<CircleCollider2D>();
    shape->radius = kBulletRadius;
    shape->layer = kBulletLayer;
    shape->mask = LayerBit(kEnemyLayer);
    root->AddComponent<Rigidbody2D>();
    root->AddComponent<L_Bullet>();
    return root;
}

// One falling object: a single object with its picture, so thousands stay
// cheap.
Templates::Builder Pickup(const char* name, const char* sprite, float scale) {
    return [=](Scene& s, Transform* parent) {
        GameObject* root = s.CreateObject(name, parent);
        root->transform()->localScale = {scale, scale, 1};
        Picture(root, sprite, kPickupOrder);
        auto* shape = root->AddComponent<CircleCollider2D>();
        shape->radius = kPickupRadius;
        shape->layer = kPickupLayer;
        shape->mask = LayerBit(kPlayerLayer);
        root->AddComponent<Rigidbody2D>();
        root->AddComponent<L2_Reward>();
        return root;
    };
}

Templates::Builder CatchBurst(const char* name) {
    return [=](Scene& s, Transform* parent) {
        GameObject* root = s.CreateObject(name, parent);
        GameObject* pic = s.CreateObject("Sprite", root->transform());
        pic->AddComponent<SpriteRenderer>()->sortingOrder = kEffectOrder;
        pic->AddComponent<Animator>()->SetController(
            Resources::LoadAnimation(std::string("SmallGame/L2_Game/Anims/") + name));
        root->AddComponent<GameObjDesTime>()->overTime = kCatchBurstSec;
        return root;
    };
}

GameObject* BuildTimeEffect(Scene& s, Transform* parent) {
    RectTransform* root = Rect(s, "TimeEffct", parent, {0.5f, 0.5f}, {0, 0}, {190, 52});
    // Child 0: the stopwatch; child 1: the change ("时间-1").
    AddImage(Rect(s, "Icon", root, {0.f, 0.5f}, {0, 0}, {46, 46}, {0.f, 0.5f}),
             "SmallGame/stopwatch");
    AddText(Rect(s, "Text", root, {0.f, 0.5f}, {50, 0}, {140, 48}, {0.f, 0.5f}), "", 34,
            Color::White(), 3.f, TextAnchor::MiddleLeft);
    return root->gameObject();
}
}  // namespace

void RegisterMiniGameTemplates() {
    Templates::Register(kShootingEnemy, BuildShootingEnemy);
    Templates::Register(kBullet, BuildBullet);
    Templates::Register(kCoin, Pickup("Coin", "Coin/coin", 0.62f));
    Templates::Register(kDiamond, Pickup("Diamond", "Coin/diamond", 0.62f));
    Templates::Register(kFallingEnemy, Pickup("Enemy", "SmallGame/L2_Game/bomb", 0.8f));
    Templates::Register("SmallGame/L2_Game/L2_Coin", CatchBurst("L2_Coin"));
    Templates::Register("SmallGame/L2_Game/L2_Dia", CatchBurst("L2_Dia"));
    Templates::Register("Effect/TimeEffct", BuildTimeEffect);
}

}  // namespace scenes
