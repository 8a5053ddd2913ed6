// The battle of the main scene: the hero with its weapon and headwear
// sprites, the enemy spawner, the buff manager, and on the screen canvas the
// hero and enemy status blocks, the level-up and potion bar, the attack and
// hold-to-attack buttons, the buff badges, the training panel and the death
// panel. Every tunable number of the battle's look is set here.

#include <fmt/format.h>

#include "battle/attack_feedback.h"
#include "battle/battle_rules.h"
#include "battle/buffer_manager.h"
#include "battle/enemy_spwon.h"
#include "battle/low_health_warning.h"
#include "battle/one_hold_attack_btn.h"
#include "battle/player_anim.h"
#include "battle/pp_controller.h"
#include "battle/ui_experience_panel.h"
#include "economy/ui_die_panel.h"
#include "economy/ui_enemy_panel.h"
#include "economy/ui_expansion_bar.h"
#include "economy/ui_hero_panel.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/sprites.h"
#include "engine/ui/outline.h"
#include "frame/base_data.h"
#include "frame/game_manager.h"
#include "goals/ui_achievement.h"
#include "presentation/parallax.h"
#include "scenes/scenes.h"
#include "scenes/ui_build.h"

using namespace eng;

namespace scenes {
namespace {
// The fighters are drawn larger than their pictures' natural size.
constexpr float kHeroScale = 1.6f;
// Contact shapes: an enemy lunging to x -3.59 touches the hero resting at
// -5 (1.41 apart), an enemy resting at -1.15 does not touch the hero lunging
// to -3 (1.85 apart): the two radii add up to 1.6.
constexpr float kHeroRadius = 0.8f;
constexpr float kContactHeight = 0.6f;
constexpr int kHeroOrder = 10;

// The menu row: room for six round buttons, the bar after it.
constexpr float kMenuButton = 104.f;
constexpr float kMenuStep = 112.f;
constexpr float kMenuEndX = 12.f + 6 * kMenuStep + 12.f;

// The top row beside the save button: three smaller round buttons.
constexpr float kTopButton = 88.f;
constexpr float kTopStep = 96.f;

// The item slots under the hero: frame size, step, and the row's top from
// the screen's middle (the ground's top is 61 units under it).
constexpr float kSlotSize = 78.f;
constexpr float kSlotStep = 96.f;
constexpr float kSlotsTopY = -91.f;

const Color kStatText = Color::White();
const Color kDim = Color(0, 0, 0, 0.55f);

GameManager* Gm(Scene& s) {
    return s.Find("GameManager")->GetComponent<GameManager>();
}

Animator* AnimatedSprite(Scene& s, const std::string& name, Transform* parent, int order) {
    GameObject* go = s.CreateObject(name, parent);
    go->AddComponent<SpriteRenderer>()->sortingOrder = order;
    return go->AddComponent<Animator>();
}

Text* StatLine(Scene& s, const std::string& name, Transform* parent, float y, float size = 24) {
    RectTransform* rt = Rect(s, name, parent, {0.f, 1.f}, {22, y}, {240, 30}, {0.f, 0.5f});
    return AddText(rt, "", size, kStatText, 2.f, TextAnchor::MiddleLeft);
}

// A slot: the frame, child 0 the icon over it, child 1 the text under it.
GameObject* Slot(Scene& s, const std::string& name, Transform* parent, Vec2 pos) {
    RectTransform* slot =
        Rect(s, name, parent, {0.f, 1.f}, pos, {kSlotSize, kSlotSize}, {0.f, 1.f});
    AddImage(slot, "UI/slot");
    AddImage(Rect(s, "Icon", slot, {0.5f, 0.5f}, {0, 0}, {66, 66}), "Armor/NullArmor");
    AddText(Rect(s, "Text", slot, {0.5f, 0.f}, {0, -16}, {kSlotStep, 30}), "", 22, kStatText, 2.f);
    return slot->gameObject();
}
}  // namespace

void BuildBattle(Scene& s) {
    GameManager* gm = Gm(s);
    auto* buffs = s.CreateObject("BufferManager")->AddComponent<BufferManager>();
    (void)buffs;
    // GameManager::iAchievement is wired by BuildGoals, a later step of the
    // same build: no kill can be reported before the scene's first frame.

    // The hero: body animator on the object, weapon sprites in both hands,
    // headwear on the head. Its origin is its feet on the battle line.
    GameObject* hero = s.CreateObject("pController");
    hero->tag = "Player";
    hero->transform()->localPosition = {PPController::kRestX, BaseData::offsetY, 0};
    hero->transform()->localScale = {kHeroScale, kHeroScale, 1};
    auto* body = hero->AddComponent<SpriteRenderer>();
    body->sortingOrder = kHeroOrder;
    hero->AddComponent<Animator>();
    auto* look = hero->AddComponent<PlayerAnim>();
    Animator* left = AnimatedSprite(s, "Left", hero->transform(), kHeroOrder - 1);
    Animator* right = AnimatedSprite(s, "Right", hero->transform(), kHeroOrder + 2);
    Animator* head = AnimatedSprite(s, "HeadAnim", hero->transform(), kHeroOrder + 1);
    look->Left = left->gameObject();
    look->Right = right->gameObject();
    look->LeftAnim = left;
    look->RightAnim = right;
    look->HeadAnim = head;
    auto* heroShape = hero->AddComponent<CircleCollider2D>();
    // Collider sizes scale with the object; these are world sizes.
    heroShape->radius = kHeroRadius / kHeroScale;
    heroShape->offset = {0, kContactHeight / kHeroScale};
    hero->AddComponent<PPController>();

    GameObject* spawner = s.CreateObject("EnemySpwon");
    gm->enemySpwon = spawner->AddComponent<EnemySpwon>();

    // Far backdrop layers keep still while the camera shakes.
    Transform* cam = Camera::main() ? Camera::main()->transform() : nullptr;
    if (GameObject* camObj = s.Find("Main Camera")) cam = camObj->transform();
    for (const char* layer : {"BgSky", "BgFar", "BgNear"})
        if (GameObject* go = s.Find(layer)) go->AddComponent<Parallax>()->Cam = cam;
    // The ground shakes with the camera while those keep still: it is drawn
    // on its own, not composed with them.
    if (GameObject* ground = s.Find("Ground"))
        for (SpriteRenderer* r : ground->GetComponentsInChildren<SpriteRenderer>())
            r->backdrop = false;
}

Button* AddMenuButton(Scene& s, const std::string& name, const std::string& icon,
                      const std::string& label) {
    GameObject* rowObj = s.Find("Canvas/basePanel/MenuBar");
    Transform* row = rowObj->transform();
    const float x = kMenuStep * static_cast<float>(row->childCount());
    Button* b = MakeButton(s, name, row, {0.f, 0.f}, {x + kMenuStep / 2, kMenuButton / 2},
                           {kMenuButton, kMenuButton}, "UI/button_round", "");
    AddImage(Rect(s, "Icon", b->transform(), {0.5f, 0.5f}, {0, 8}, {70, 70}), icon);
    AddText(Rect(s, "Text", b->transform(), {0.5f, 0.f}, {0, 6}, {kMenuStep, 28}), label, 24,
            Color::White(), 2.f);
    return b;
}

Button* AddTopButton(Scene& s, const std::string& name, const std::string& icon,
                     const std::string& label) {
    Transform* row = s.Find("Canvas/basePanel/TopBar")->transform();
    const float x = kTopStep * static_cast<float>(row->childCount());
    Button* b = MakeButton(s, name, row, {0.f, 1.f}, {x + kTopStep / 2, -kTopButton / 2},
                           {kTopButton, kTopButton}, "UI/button_round", "");
    AddImage(Rect(s, "Icon", b->transform(), {0.5f, 0.5f}, {0, 6}, {56, 56}), icon);
    AddText(Rect(s, "Text", b->transform(), {0.5f, 0.f}, {0, 4}, {kTopStep, 24}), label, 22,
            Color::White(), 2.f);
    return b;
}

void BuildBattleUi(Scene& s) {
    GameManager* gm = Gm(s);
    Transform* base = s.Find("Canvas/basePanel")->transform();
    auto* hero = s.Find("pController")->GetComponent<PPController>();

    // A short row of round buttons right of the save button, for the
    // player's own panels (sign-in, goals, profile).
    Rect(s, "TopBar", base, {0.f, 1.f}, {176, -10}, {3 * kTopStep, kTopButton}, {0.f, 1.f});
    // The row of controls that open the panels, bottom left.
    Rect(s, "MenuBar", base, {0.f, 0.f}, {12, 12}, {kMenuEndX - 24, kMenuButton}, {0.f, 0.f});

    // --- hero status, top left under the save button --------------------
    RectTransform* hp =
        Rect(s, "UIHeroPanel", base, {0.f, 1.f}, {16, -104}, {380, 210}, {0.f, 1.f});
    AddImage(hp, "UI/status_bg");
    auto* heroPanel = hp->gameObject()->AddComponent<UIHeroPanel>();
    heroPanel->pController = hero;
    heroPanel->miniGameTripStarted.Connect([] {
        GameManager* m = GameManager::_instance.Get();
        if (UIAchievement* a = m ? m->iAchievement.Get() : nullptr)
            a->AddACCount(UIAchievement::AC_SpecialRewardGame, 1);
    });
    heroPanel->Tex_LV = StatLine(s, "Tex_LV", hp, -28, 28);
    heroPanel->Tex_LV->color = kGold;
    heroPanel->Tex_Hp = StatLine(s, "Tex_Hp", hp, -66);
    // Below a fifth of the health: the health text red, the screen's edges pulsing.
    RectTransform* vig = FillRect(s, "LowHealthVignette", base);
    vig->SetAsFirstSibling();
    Image* vigImg = AddImage(vig, "UI/low_health_vignette");
    vigImg->raycastTarget = false;
    vig->gameObject()->SetActive(false);
    auto* warning = hp->gameObject()->AddComponent<LowHealthWarning>();
    warning->vignette = vigImg;
    warning->healthText = heroPanel->Tex_Hp;
    heroPanel->Tex_Atk = StatLine(s, "Tex_Atk", hp, -100);
    heroPanel->Tex_Def = StatLine(s, "Tex_Def", hp, -134);
    heroPanel->Tex_Rate = StatLine(s, "Tex_Rate", hp, -168);
    // Talent points and the kill counter on the right of the block.
    RectTransform* talent = Rect(s, "Talent", hp, {1.f, 1.f}, {-120, -28}, {40, 40});
    AddImage(talent, "UI/icon_talent");
    heroPanel->TalentCountNum =
        AddText(Rect(s, "TalentCountNum", hp, {1.f, 1.f}, {-56, -28}, {80, 36}), "0", 26, kGold,
                2.f, TextAnchor::MiddleLeft);
    RectTransform* kills = Rect(s, "Kills", hp, {1.f, 1.f}, {-120, -72}, {40, 40});
    AddImage(kills, "UI/icon_kills");
    heroPanel->killCountNum = AddText(Rect(s, "killCountNum", hp, {1.f, 1.f}, {-56, -72}, {80, 36}),
                                      "0/30", 26, kStatText, 2.f, TextAnchor::MiddleLeft);
    // The four item slots in a row on the ground under the hero, clear of
    // the fighters: anchored to the screen's left middle, so they keep to
    // the battle line (which keeps to the centre) on a tall tablet.
    RectTransform* items = Rect(s, "ItemSlots", base, {0.f, 0.5f}, {24, kSlotsTopY},
                                {4 * kSlotStep, kSlotSize}, {0.f, 1.f});
    heroPanel->Weapon = Slot(s, "Weapon", items, {0, 0});
    heroPanel->Armor = Slot(s, "Armor", items, {kSlotStep, 0});
    heroPanel->Head = Slot(s, "Head", items, {2 * kSlotStep, 0});
    heroPanel->Pet = Slot(s, "Pet", items, {3 * kSlotStep, 0});

    // --- enemy status, top right under the balances -----------------------
    RectTransform* ep =
        Rect(s, "UIEnemyPanel", base, {1.f, 1.f}, {-16, -104}, {380, 210}, {1.f, 1.f});
    AddImage(ep, "UI/enemy_status_bg", Color(1, 1, 1, 0));
    auto* enemyPanel = ep->gameObject()->AddComponent<UIEnemyPanel>();
    RectTransform* block = FillRect(s, "Panel", ep);
    enemyPanel->Panel = block->gameObject();
    enemyPanel->Tex_Name = StatLine(s, "Tex_Name", block, -28, 28);
    enemyPanel->Tex_Name->color = Color::Bytes(255, 140, 120);
    enemyPanel->Tex_LV =
        AddText(Rect(s, "Tex_LV", block, {1.f, 1.f}, {-22, -28}, {120, 30}, {1.f, 0.5f}), "", 24,
                kGold, 2.f, TextAnchor::MiddleRight);
    enemyPanel->Tex_Hp = StatLine(s, "Tex_Hp", block, -66);
    enemyPanel->Tex_Atk = StatLine(s, "Tex_Atk", block, -100);
    enemyPanel->Tex_Def = StatLine(s, "Tex_Def", block, -134);
    enemyPanel->Tex_Rate = StatLine(s, "Tex_Rate", block, -168);
    block->gameObject()->SetActive(false);

    // The enemies tell their spawner what happens to them; the two status
    // blocks listen there.
    if (EnemySpwon* spawner = gm->enemySpwon.Get()) {
        Ref<UIEnemyPanel> enemies(enemyPanel);
        Ref<UIHeroPanel> heroes(heroPanel);
        spawner->enemyEngaged.Connect([enemies] {
            if (UIEnemyPanel* p = enemies.Get()) {
                p->Init();
                p->UpdateUI();
            }
        });
        spawner->enemyHurt.Connect([enemies] {
            if (UIEnemyPanel* p = enemies.Get()) p->UpdateUI();
        });
        spawner->enemyLeaving.Connect([enemies] {
            if (UIEnemyPanel* p = enemies.Get()) p->Close();
        });
        spawner->enemyKilled.Connect([heroes] {
            if (UIHeroPanel* p = heroes.Get()) p->UpdateKillCountNum();
        });
    }

    // --- buff badges, top centre -----------------------------------------
    auto* buffs = s.Find("BufferManager")->GetComponent<BufferManager>();
    struct Badge {
        const char* name;
        const char* icon;
        float x;
        bool factor;
    } badges[] = {{"killReardPanel", "UI/icon_killreward", -110, true},
                  {"enemyAttackUpPanel", "UI/icon_enemyatk", -174, true},
                  {"autoAttackPanel", "UI/icon_auto", -238, false}};
    Ref<Text>* times[] = {&buffs->killReaTime, &buffs->enemyAttackUpPanelTime,
                          &buffs->autoAttackPanelTime};
    Ref<GameObject>* panels[] = {&buffs->killReardPanel, &buffs->enemyAttackUpPanel,
                                 &buffs->autoAttackPanel};
    const char* timeNames[] = {"killReaTime", "enemyAttackUpPanelTime", "autoAttackPanelTime"};
    for (int i = 0; i < 3; ++i) {
        // A column between the two status blocks, under the balances.
        RectTransform* b = Rect(s, badges[i].name, base, {0.5f, 1.f}, {0, badges[i].x}, {290, 60});
        AddImage(b, "UI/topbar");
        // Child 0: the icon; child 1: the factor (or what the buff does).
        AddImage(Rect(s, "Icon", b, {0.f, 0.5f}, {6, 0}, {52, 52}, {0.f, 0.5f}), badges[i].icon);
        AddText(Rect(s, "Factor", b, {0.f, 0.5f}, {62, 0}, {180, 30}, {0.f, 0.5f}),
                badges[i].factor ? "" : "自动攻击", 22, kGold, 2.f, TextAnchor::MiddleLeft);
        *times[i] = AddText(Rect(s, timeNames[i], b, {1.f, 0.5f}, {-12, 0}, {70, 30}, {1.f, 0.5f}),
                            "", 22, kStatText, 2.f, TextAnchor::MiddleRight);
        *panels[i] = b->gameObject();
        b->gameObject()->SetActive(false);
    }

    // --- the bar: level-up and potion, bottom, right of the menu row ------
    RectTransform* barRt =
        Rect(s, "UIExpansionBar", base, {0.f, 0.f}, {kMenuEndX, 16}, {370, 100}, {0.f, 0.f});
    auto* bar = barRt->gameObject()->AddComponent<UIExpansionBar>();
    bar->pController = hero;
    gm->uIExpansionBar = bar;
    Button* up =
        MakeButton(s, "btn_LevelUp", barRt, {0.f, 0.5f}, {110, 0}, {216, 96}, "UI/button_gold", "");
    up->gameObject()->AddComponent<Outline>()->effectColor = kTextOutline;
    bar->btn_LevelUp = up;
    Transform* upT = up->transform();
    bar->img_LevelUp = AddImage(
        Rect(s, "img_LevelUp", upT, {0.f, 0.5f}, {8, 0}, {68, 68}, {0.f, 0.5f}), "UI/icon_levelup");
    AddText(Rect(s, "Title", upT, {0.f, 0.5f}, {80, 18}, {130, 34}, {0.f, 0.5f}), "升级", 28,
            Color::White(), 2.f, TextAnchor::MiddleLeft);
    bar->img_Coin = AddImage(
        Rect(s, "img_Coin", upT, {0.f, 0.5f}, {78, -20}, {30, 30}, {0.f, 0.5f}), "Coin/coin");
    bar->tex_LevelUp =
        AddText(Rect(s, "tex_LevelUp", upT, {0.f, 0.5f}, {110, -20}, {104, 32}, {0.f, 0.5f}), "",
                24, Color::White(), 2.f, TextAnchor::MiddleLeft);
    // The next level meets stronger enemies: a red badge on 升级.
    RectTransform* band =
        Rect(s, "newBandWarning", upT, {1.f, 1.f}, {-6, 10}, {96, 36}, {1.f, 0.5f});
    AddImage(band, "", Color::Bytes(200, 40, 40), false);
    AddText(FillRect(s, "Text", band), "强敌!", 22, Color::White(), 2.f);
    band->gameObject()->SetActive(false);
    bar->newBandWarning = band->gameObject();
    Button* potion =
        MakeButton(s, "HpRestore", barRt, {0.f, 0.5f}, {296, 0}, {140, 96}, "UI/button_red", "");
    potion->gameObject()->AddComponent<Outline>()->effectColor = kTextOutline;
    AddImage(Rect(s, "Icon", potion->transform(), {0.f, 0.5f}, {4, 0}, {66, 66}, {0.f, 0.5f}),
             "UI/icon_potion");
    AddText(Rect(s, "Count", potion->transform(), {0.f, 0.5f}, {68, 0}, {70, 40}, {0.f, 0.5f}),
            "X 0", 26, Color::White(), 2.f, TextAnchor::MiddleLeft);
    bar->HpRestore = potion;
    gm->onHpRestoreChanged = [barRef = Ref<UIExpansionBar>(bar)] {
        if (UIExpansionBar* b = barRef.Get()) b->UpdateHpRestoreCount();
    };

    // --- attack: a tap attacks when one is due; bought time lets it be held
    Ref<PPController> heroRef(hero);
    Button* tap =
        MakeButton(s, "Hit", base, {1.f, 0.f}, {-96, 96}, {150, 150}, "UI/hold_attack", "");
    AddText(Rect(s, "Text", tap->transform(), {0.5f, 0.f}, {0, 12}, {150, 30}), "攻击", 26,
            Color::White(), 2.f);
    tap->onPointerDown.AddListener([heroRef] {
        if (PPController* p = heroRef.Get()) p->TapAttack();
    });
    // The cooldown ring round 攻击 (it takes no presses: the button does).
    RectTransform* ringRt =
        Rect(s, "CooldownRing", tap->transform(), {0.5f, 0.5f}, {0, 0}, {150, 150});
    auto* ringImg = AddImage(ringRt, "UI/attack_ring_12");
    ringImg->raycastTarget = false;
    auto* ring = ringRt->gameObject()->AddComponent<AttackCooldownRing>();
    ring->hero = hero;
    ring->ring = ringImg;
    // A new hero's first run: a hand points at 攻击 until the first attack.
    RectTransform* hintRt = Rect(s, "FirstRunHint", base, {1.f, 0.f}, {-236, 210}, {110, 110});
    AddImage(hintRt, "UI/hit_hint")->raycastTarget = false;
    AddText(Rect(s, "Text", hintRt, {0.5f, 1.f}, {-20, 24}, {200, 40}), "点击攻击", 30, kGold, 3.f)
        ->raycastTarget = false;
    hintRt->gameObject()->AddComponent<FirstRunHint>()->hero = hero;
    RectTransform* holdRt = Rect(s, "HoldToAttackPanel", base, {1.f, 0.f}, {-96, 262}, {150, 150});
    AddImage(holdRt, "UI/hold_attack", Color::Bytes(255, 214, 120), true);
    auto* hold = holdRt->gameObject()->AddComponent<Button>();
    AddText(Rect(s, "Text", holdRt, {0.5f, 0.f}, {0, 12}, {150, 30}), "按住连击", 24, kGold, 2.f);
    Ref<GameManager> gmRef(gm);
    hold->onPointerDown.AddListener([gmRef] {
        if (GameManager* g = gmRef.Get()) g->SetIsHoldToAttack(true);
    });
    hold->onPointerUp.AddListener([gmRef] {
        if (GameManager* g = gmRef.Get()) g->SetIsHoldToAttack(false);
    });
    RectTransform* tipRt = Rect(s, "HoldAttackTip", base, {1.f, 0.f}, {-96, 352}, {130, 40});
    AddImage(tipRt, "UI/topbar");
    AddText(FillRect(s, "Text", tipRt), "", 24, Color::White(), 2.f);
    tipRt->gameObject()->SetActive(false);
    auto* countdown = holdRt->gameObject()->AddComponent<OneHoldAttackBtn>();
    countdown->HoldAttackTip = tipRt->gameObject();
    gm->HoldToAttackPanel = holdRt->gameObject();
    holdRt->gameObject()->SetActive(false);

    // --- training, first of the menu row ------------------------------------
    Button* train = AddMenuButton(s, "OpenUIExperiencePanel", "UI/icon_train", "历练");

    Transform* canvas = s.Find("Canvas")->transform();
    RectTransform* xp = FillRect(s, "UIExperiencePanel", canvas);
    AddImage(xp, "", kDim, true);
    auto* xpPanel = xp->gameObject()->AddComponent<UIExperiencePanel>();
    xpPanel->pController = hero;
    RectTransform* xcard = Rect(s, "Card", xp, {0.5f, 0.5f}, {0, 0}, {600, 420});
    AddImage(xcard, "UI/panel");
    AddText(Rect(s, "Title", xcard, {0.5f, 1.f}, {0, -70}, {500, 50}), "历练", 40, kGold, 3.f);
    AddText(Rect(s, "Rule", xcard, {0.5f, 1.f}, {0, -150}, {550, 90}),
            "历练后等级回到1级，金币清零，武器与防具卸下；\n头饰、钻石、魂石与守护神保留，并获得1天"
            "赋点。",
            22, Color::Bytes(90, 52, 24), 0.f);
    xpPanel->rewardText = AddText(Rect(s, "rewardText", xcard, {0.5f, 1.f}, {0, -232}, {520, 40}),
                                  "", 26, Color::Bytes(160, 40, 120), 0.f);
    Button* go = MakeButton(s, "LevelExperience", xcard, {0.5f, 0.f}, {-120, 86}, {200, 80},
                            "UI/button_gold", "历练", 30);
    xpPanel->LevelExperience = go;
    Button* xclose = MakeButton(s, "CloseUIExperiencePanel", xcard, {0.5f, 0.f}, {120, 86},
                                {200, 80}, "UI/button_blue", "取消", 30);
    OnBack(xp->gameObject(), xclose);
    Ref<UIExperiencePanel> xpRef(xpPanel);
    xclose->onClick.AddListener([xpRef] {
        if (UIExperiencePanel* p = xpRef.Get()) p->Close();
    });
    Ref<GameObject> xpObj(xp->gameObject());
    train->onClick.AddListener([xpObj] {
        if (GameObject* p = xpObj.Get()) p->SetActive(true);
    });
    xp->gameObject()->SetActive(false);

    // --- the death panel, over everything but the tips ----------------------
    RectTransform* die = FillRect(s, "UIDiePanel", canvas);
    AddImage(die, "", Color(0.05f, 0.f, 0.f, 0.7f), true);
    auto* diePanel = die->gameObject()->AddComponent<UIDiePanel>();
    diePanel->pController = hero;
    gm->diePanel = die->gameObject();
    RectTransform* card = Rect(s, "Panel", die, {0.5f, 0.5f}, {0, 20}, {640, 480});
    AddImage(card, "UI/panel");
    diePanel->Panel = card->gameObject();
    AddImage(Rect(s, "Skull", card, {0.5f, 1.f}, {0, -84}, {120, 120}), "UI/icon_skull");
    AddText(Rect(s, "Title", card, {0.5f, 1.f}, {0, -166}, {500, 50}), "勇者倒下了", 40,
            Color::Bytes(220, 60, 50), 3.f);
    // What giving up costs, one line between the title and the video button.
    AddText(Rect(s, "Rule", card, {0.5f, 1.f}, {0, -218}, {590, 36}),
            fmt::format("放弃将损失{}级、一半金币与钻石、全部药水和装备", battle::kDeathLevelLoss),
            22, Color::Bytes(90, 52, 24), 0.f);
    diePanel->reliveBtn2 = MakeButton(s, "reliveBtn2", card, {0.5f, 0.f}, {-130, 82}, {236, 88},
                                      "UI/button_green", "魂石复活 x2", 28);
    diePanel->giveUp = MakeButton(s, "giveUp", card, {0.5f, 0.f}, {130, 82}, {236, 88},
                                  "UI/button_red", "放弃", 28);
    Button* video = MakeButton(s, "reliveBtn", card, {0.5f, 0.f}, {0, 184}, {236, 88},
                               "UI/button_blue", "看视频复活", 28);
    // Plays the revival video (UIDiePanel binds it to Example::Watch).
    diePanel->reliveBtn = video;
    RectTransform* hint = Rect(s, "lose", die, {0.5f, 0.5f}, {0, -250}, {700, 36});
    AddText(hint, "提示：历练可获得魂石，魂石能让勇者原地复活", 22, kGold, 2.f);
    diePanel->lose = hint->gameObject();
    // The fallen hero must choose: the back key closes nothing here.
    OnBack(die->gameObject(), nullptr);
    die->gameObject()->SetActive(false);
}

}  // namespace scenes
