// The two mini-game scenes. Both hold their own balances, sound manager and
// loading screen, a clock at the top with its hourglass, and a manager that
// ends the game after 30 counted seconds and goes back to "Game" through the
// loading screen.
//
// "GameTans": the hero rides a cloud on the right, follows the finger up and
// down and shoots stars to the left while the finger is held; imps fly in
// from the left.
// "L2_GameTans": the hero walks the bottom with a basket, following the
// finger sideways; coins, diamonds and bombs rain from above.

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/clips.h"
#include "engine/resources/sprites.h"
#include "engine/tween/component_tweens.h"
#include "engine/ui/safe_area.h"
#include "frame/sava_manager.h"
#include "minigames/l2_game_manager.h"
#include "minigames/l2_player.h"
#include "minigames/l_game_manager.h"
#include "minigames/l_player_attack.h"
#include "minigames/l_player_move.h"
#include "minigames/l_sound_manager.h"
#include "minigames/minigame_layers.h"
#include "minigames/results_card.h"
#include "scenes/scenes.h"
#include "scenes/ui_build.h"

using namespace eng;
using namespace minigames;

namespace scenes {
namespace {
// The hourglass rides with the camera, left of the clock, so a shake of the
// view never moves it on screen.
constexpr Vec3 kHourglassOnCamera{-3.95f, 4.2f, 10.f};
constexpr float kHintSec = 5.f;
constexpr float kHintFadeSec = 1.f;
// The shooting hero's star wand, from the hero's centre.
constexpr Vec3 kWandTip{-0.62f, 0.1f, 0.f};
constexpr float kShooterRadius = 0.6f;
constexpr Vec3 kShooterStart{L_PlayerMove::kX, 1.5f, 0.f};
constexpr int kShooterOrder = 20;  // under the hit flash it gets (order 30)
// The collecting hero's basket: the catch area, its rim at the hero's origin.
constexpr Vec2 kBasketSize{1.15f, 0.4f};
constexpr Vec2 kBasketOffset{0.f, -0.1f};
// The battle's ground strip, lowered so its grass meets the basket hero's
// feet (1.74 units under the rim); its grass top is 0.81 under its pivot.
constexpr float kGroundY = L2_Player::kY - 1.74f + 0.81f;
// The collecting game's rain: a wave of 9 every 3 s keeps about 25 objects in
// the air (9 in view), so a trip lasts its 30 s for a player who dodges the
// bombs, and the clock and balances stay clear; with the weights of the pick
// a good player catches some 45 coins and 4 diamonds a trip. A caught coin
// pays 0.375 R (R the battle's kill-coin draw, of which a battle kill pays
// 1 R), so a trip is worth two to four minutes of fighting, as the shooting
// game's kills at 5 R are. Figures: docs/minigames.md, docs/balance.md.
constexpr float kCollectWaveSec = 3.f;
// Where the collecting game's rain falls across, on the design's view.
constexpr float kCollectSpawnMinX = -10.f;
constexpr float kCollectSpawnMaxX = 10.f;
constexpr float kCatchCoinFactor = 0.375f;

struct Clock {
    Ref<GameObject> Time1;
    Ref<Animator> anim;
    Ref<Text> Tex_Time;
};

// The clock at the top centre, its hourglass and the parent of its effects.
Clock BuildClock(Scene& s, Transform* canvas, GameObject* camera) {
    Clock c;
    // Left of the centre: the balances take the top right.
    RectTransform* frame =
        Rect(s, "Clock", canvas, {0.5f, 1.f}, {-130, -10}, {260, 96}, {0.5f, 1.f});
    AddImage(frame, "SmallGame/clock_frame");
    c.Tex_Time = AddText(Rect(s, "Tex_Time", frame, {0.5f, 0.5f}, {0, 4}, {220, 70}), "30s", 52,
                         Color::White(), 3.f);
    // Time changes rise from under the clock's right end.
    c.Time1 = Rect(s, "Time1", canvas, {0.5f, 1.f}, {-40, -92}, {10, 10})->gameObject();

    GameObject* glass = s.CreateObject("anim", camera->transform());
    glass->transform()->localPosition = kHourglassOnCamera;
    glass->AddComponent<SpriteRenderer>()->sortingOrder = kEffectOrder;
    auto* a = glass->AddComponent<Animator>();
    a->SetController(Resources::LoadAnimation("SmallGame/Hourglass"));
    c.anim = a;
    return c;
}

// A how-to line at the bottom that fades after a few seconds of play.
void BuildHint(Scene& s, Transform* canvas, const char* text) {
    RectTransform* rt = Rect(s, "Hint", canvas, {0.5f, 0.f}, {0, 54}, {900, 60});
    Text* t = AddText(rt, text, 32, kGold, 3.f);
    DOFade(t, 0.f, kHintFadeSec).SetDelay(kHintSec);
}

// The card a game ends on: "本局获得" with the trip's coins and diamonds,
// over a dimmed game, hidden until the clock runs out.
MiniGameResults* BuildResultsCard(Scene& s, Transform* canvas) {
    RectTransform* dim = FillRect(s, "MiniGameResults", canvas);
    auto* results = dim->gameObject()->AddComponent<MiniGameResults>();
    AddImage(dim, "", Color(0.f, 0.f, 0.f, 0.55f), true);
    RectTransform* card = Rect(s, "ResultsCard", dim, {0.5f, 0.5f}, {0, -10}, {560, 330});
    AddImage(card, "UI/panel");
    AddText(Rect(s, "Title", card, {0.5f, 1.f}, {0, -62}, {460, 60}), "本局获得", 44, kGold, 3.f);
    struct Row {
        const char* name;
        const char* icon;
        float y;
        Ref<Text>* field;
    } rows[] = {{"Coins", "Coin/coin", 0, &results->CoinText},
                {"Diamonds", "Coin/diamond", -80, &results->DiamondText}};
    for (const Row& r : rows) {
        RectTransform* row = Rect(s, r.name, card, {0.5f, 0.5f}, {0, r.y}, {360, 70});
        AddImage(Rect(s, "Icon", row, {0.f, 0.5f}, {40, 0}, {64, 64}), r.icon);
        *r.field = AddText(Rect(s, "Amount", row, {0.f, 0.5f}, {90, 0}, {260, 64}, {0.f, 0.5f}),
                           "+0", 44, Color::White(), 3.f, TextAnchor::MiddleLeft);
    }
    results->Card = dim->gameObject();
    dim->gameObject()->SetActive(false);
    return results;
}

// What both games share before their own objects: the saved state, the
// sound manager, the camera and the screen canvas.
GameObject* BuildCommon(Scene& s, Color sky) {
    // The saved state is reloaded here too, so a mini-game started on its
    // own (a test, a replay) never writes stale balances over saved ones.
    s.CreateObject("SavaManager")->AddComponent<SavaManager>();
    BuildSoundManager(s);
    return MakeCamera(s, sky);
}

// The screen canvas and, stretched over its safe area, the rect the clock,
// balances and hint anchor to.
Transform* SafeHud(Scene& s) {
    RectTransform* hud = FillRect(s, "SafeArea", MakeCanvas(s)->transform());
    hud->gameObject()->AddComponent<SafeArea>();
    return hud;
}

template <class Manager>
void WireClock(Manager* gm, const Clock& c) {
    gm->Time1 = c.Time1;
    gm->anim = c.anim;
    gm->Tex_Time = c.Tex_Time;
}
}  // namespace

void BuildShootingGame(Scene& s) {
    GameObject* cam = BuildCommon(s, Color::Bytes(40, 34, 90));
    BackdropLayer(s, "Background", "SmallGame/L_Game/bg", {0, 1, 0}, kBackdropOrder, Reach::Both);

    GameObject* sounds = s.CreateObject("L_SoundManager");
    auto* shot = s.CreateObject("shotSound", sounds->transform())->AddComponent<AudioSource>();
    shot->clip = Resources::LoadClip("Sound/click");
    sounds->AddComponent<L_SoundManager>()->shotSound = shot;

    GameObject* hero = s.CreateObject("Player");
    hero->tag = "Player";
    hero->transform()->localPosition = kShooterStart;
    GameObject* pic = s.CreateObject("Sprite", hero->transform());
    pic->AddComponent<SpriteRenderer>()->sortingOrder = kShooterOrder;
    pic->AddComponent<Animator>()->SetController(
        Resources::LoadAnimation("SmallGame/L_Game/HeroAnim"));
    GameObject* point = s.CreateObject("bulletPoint", hero->transform());
    point->transform()->localPosition = kWandTip;
    auto* shape = hero->AddComponent<CircleCollider2D>();
    shape->radius = kShooterRadius;
    shape->layer = kPlayerLayer;
    shape->mask = LayerBit(kEnemyLayer);
    hero->AddComponent<L_PlayerMove>();
    auto* attack = hero->AddComponent<L_PlayerAttack>();
    attack->bullet = kBullet;
    attack->bulletPoint = point->transform();

    Transform* canvas = SafeHud(s);
    Clock clock = BuildClock(s, canvas, cam);
    auto* gm = s.CreateObject("L_GameManager")->AddComponent<L_GameManager>();
    gm->Enemy = kShootingEnemy;
    WireClock(gm, clock);
    BuildCoinPanel(s, canvas);
    BuildHint(s, canvas, "按住屏幕发射星星，上下移动瞄准飞来的小恶魔");
    gm->results = BuildResultsCard(s, canvas);
    BuildLoadScreen(s);
}

void BuildCollectingGame(Scene& s) {
    GameObject* cam = BuildCommon(s, Color::Bytes(90, 170, 220));
    BackdropLayer(s, "BgSky", "Game/bg_sky", {0, 1, 0}, kBackdropOrder, Reach::Both);
    BackdropLayer(s, "BgFar", "Game/bg_far", {0, 1, 0}, kBackdropOrder + 1, Reach::None);
    BackdropLayer(s, "BgNear", "Game/bg_near", {0, 1, 0}, kBackdropOrder + 2, Reach::None);
    BackdropLayer(s, "Ground", "Game/ground", {0, kGroundY, 0}, kGroundOrder, Reach::Down);

    GameObject* hero = s.CreateObject("Player");
    hero->tag = "Player";
    hero->transform()->localPosition = {0, L2_Player::kY, 0};
    GameObject* pic = s.CreateObject("Sprite", hero->transform());
    pic->AddComponent<SpriteRenderer>()->sortingOrder = kHeroOrder;
    pic->AddComponent<Animator>()->SetController(
        Resources::LoadAnimation("SmallGame/L2_Game/HeroAnim"));
    auto* basket = hero->AddComponent<BoxCollider2D>();
    basket->size = kBasketSize;
    basket->offset = kBasketOffset;
    basket->layer = kPlayerLayer;
    basket->mask = LayerBit(kPickupLayer);
    hero->AddComponent<L2_Player>()->Magnification = kCatchCoinFactor;

    Transform* canvas = SafeHud(s);
    Clock clock = BuildClock(s, canvas, cam);
    auto* gm = s.CreateObject("L2_GameManager")->AddComponent<L2_GameManager>();
    // Index 0 is drawn 86 times in 100, 1 ten times, 2 four times.
    gm->Enemys = {kCoin, kDiamond, kFallingEnemy};
    WireClock(gm, clock);
    gm->EnemySpownRate = kCollectWaveSec;
    // The rain falls over x -10 to 10 on the 16:9 design's view (a little past its edges at
    // +-8.9), and over as much past the edges of a wider one.
    gm->SpawnMinX = kCollectSpawnMinX;
    gm->SpawnMaxX = kCollectSpawnMaxX;
    const Camera* view = cam->GetComponent<Camera>();
    gm->SpawnViewWidth = 2.f * view->orthographicSize * view->minAspect;
    BuildCoinPanel(s, canvas);
    BuildHint(s, canvas, "左右移动接住金币和钻石，小心炸弹会扣时间");
    gm->results = BuildResultsCard(s, canvas);
    BuildLoadScreen(s);
}

}  // namespace scenes
