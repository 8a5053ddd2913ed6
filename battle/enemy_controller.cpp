/*
 * Runs one enemy from its entry to its removal. Start draws a record for the saved level and walks
 * the enemy in, MoveEnd opens the fight, and Update then times the lunges. Damage is dealt when
 * the lunge touches the hero, with triggerHit allowing one strike per arming. Hurt just lowers hp;
 * a later Update notices and calls Die. Die and Boom both bring in a successor before destroying
 * this object, but coins and kill reports come from Die alone.
 */
#include "battle/enemy_controller.h"

#include "battle/battle_rules.h"
#include "battle/eff_text.h"
#include "battle/enemy_spwon.h"
#include "battle/pp_controller.h"
#include "economy/ui_coin_panel.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/resources/sprites.h"
#include "engine/resources/templates.h"
#include "engine/tween/tweens.h"
#include "frame/base_data.h"
#include "frame/game_events.h"
#include "frame/game_manager.h"
#include "frame/sava_manager.h"
#include "frame/save_data.h"
#include "presentation/sound_manager.h"
#include "tables/enemy_warehouse_load.h"

using namespace eng;

namespace {
// The spawner of the scene: it made this enemy and tells the displays.
EnemySpwon* Spawner() {
    // Null when the manager or its spawner is absent, so callers test the result.
    GameManager* gm = GameManager::_instance.Get();
    return gm ? gm->enemySpwon.Get() : nullptr;
}
}  // namespace

void EnemyController::Start() {
    // The band follows the saved level at this moment, so an enemy that
    // replaces a blown-away one already belongs to the new level.
    const int id = battle::DrawEnemyId(SaveData::Level);
    EnemyWarehouseLoad table;
    table.Init();
    EnemyWarehouse rec;
    if (const EnemyWarehouse* r = table.Find(id)) rec = *r;
    Level = rec.Level;
    hp = rec.HP;
    def = rec.Def;
    rate = rec.Rate;
    // The factor is baked in here, so a buff that starts or ends later leaves this enemy's attack
    // unchanged.
    atk = rec.Atk * SaveData::EnemyAttackUp;
    enemyName = rec.EnemyName;
    if (SpriteRenderer* sr = sunSprite.Get()) {
        sr->sprite = Resources::LoadSprite("EnemySprites/" + rec.Sprite);
        sr->transform()->localPosition = {rec.V3OffsetX, rec.V3OffsetY, 0.f};
        sr->transform()->localScale = {rec.Scale, rec.Scale, rec.Scale};
    }
    if (Animator* a = sunAnim.Get())
        a->SetController(Resources::LoadAnimation("EnemySprites/EnemyAnims/" + rec.Sprite));
    maxHp = hp;
    // The timer starts full, so the first lunge comes as soon as the fight runs. Rate 5 gives an
    // interval of 10 / 5 = 2 seconds.
    rateRead = timer = battle::AttackInterval(rate);
    if (GameObject* p = gameObject()->scene()->FindWithTag("Player")) {
        player = p->GetComponent<PPController>();
        if (PPController* pc = player.Get())
            playerLevel = static_cast<int>(pc->GetAttributes("lv"));
    }
    // The enemy can be destroyed during the walk, so the callback goes through a Ref and checks it
    // instead of using a raw this.
    Ref<EnemyController> self(this);
    DOMove(transform(), kFightAt, kWalkSec).OnComplete([self] {
        if (EnemyController* e = self.Get()) e->MoveEnd();
    });
}

// Until this runs, Update returns early, so an enemy hurt to 0 hp while walking in dies only after
// it arrives.
void EnemyController::MoveEnd() {
    isFight = true;
    if (EnemySpwon* spawner = Spawner()) spawner->enemyEngaged.Emit();
    if (PPController* p = player.Get()) p->enemy = gameObject();
}

void EnemyController::Update() {
    // Either flag being off stops the attack timer and also holds back the death check below.
    if (!isFight || !BaseData::isFight) return;
    timer += Time::deltaTime();
    if (timer >= rateRead) {
        // Arms one strike. If the lunge touches nothing, it stays armed until a later contact.
        triggerHit = true;
        isHit = true;
        // Kept in a member because Over uses the same time for the way back.
        lungeSec_ = battle::EnemyLungeDuration(rateRead);
        Transform* t = transform();
        Ref<EnemyController> self(this);
        DOLocalMove(t, {kLungeX, t->localPosition.y, t->localPosition.z}, lungeSec_)
            .OnComplete([self] {
                if (EnemyController* e = self.Get()) e->Over();
            });
        timer = 0.f;
    }
    // Checked once per frame, so several hits landing together still cause a single Die.
    if (hp <= 0.f) Die();
}

void EnemyController::Over() {
    Transform* t = transform();
    DOLocalMove(t, {kReturnX, t->localPosition.y, t->localPosition.z}, lungeSec_);
}

// Contacts without an armed strike are ignored. The effect and sound play before Attack rolls, so
// a miss has them too. Resetting the timer counts the next interval from the contact, not from the
// start of the lunge.
void EnemyController::OnTriggerEnter2D(Collider2D* other) {
    if (!other || other->gameObject()->tag != "Player" || !triggerHit) return;
    EffLoad("NormalATK", false);
    if (SoundManager* sm = SoundManager::_instance.Get()) sm->PlaySound(EnemeHitPlayer);
    Attack();
    triggerHit = false;
    timer = 0.f;
}

void EnemyController::Attack() {
    const int r1 = Random::Range(0, 100);
    // A miss depends on r1 alone, so 0 stands in for the second draw, which is made only after a
    // hit. The same r1 is passed again below, so the outcome cannot turn into a miss there.
    if (battle::RollFrom(r1, 0) == battle::HitRoll::Miss) {
        EffFightLoad("Efft_Text", true, EffTextEnum::Miss, "Miss");
        return;
    }
    const int r2 = Random::Range(0, 100);
    PPController* hero = player.Get();
    if (!hero) return;
    const float b = battle::BaseDamage(atk, hero->GetAttributes("def"), hero->GetAttributes("lv"));
    // A base of 50 draws from 45 to 55. A critical draw of 47.3 becomes 70.95: the text shows 71,
    // while the hero is handed the unrounded value.
    const float s = Random::Range(b - battle::kDamageSpread * b, b + battle::kDamageSpread * b);
    if (battle::RollFrom(r1, r2) == battle::HitRoll::Crit) {
        EffFightLoad("Efft_Text", true, EffTextEnum::Crit,
                     battle::FormatZero(s * battle::kCritFactor));
        hero->Hurt(s * battle::kCritFactor);
    } else {
        EffFightLoad("Efft_Text", true, EffTextEnum::Normal, battle::FormatZero(s));
        hero->Hurt(s);
    }
}

// hp may go below 0 here; removal is left to Update, so the caller's enemy is not destroyed in the
// middle of its hit.
void EnemyController::Hurt(float atkHurtValue) {
    hp -= atkHurtValue;
    if (EnemySpwon* spawner = Spawner()) spawner->enemyHurt.Emit();
}

// Listeners hear that this enemy is leaving before the successor is requested. The puff is placed
// by position rather than under this enemy, which is about to be destroyed.
void EnemyController::SpawnSuccessorAndPuff() {
    if (EnemySpwon* spawner = Spawner()) {
        spawner->enemyLeaving.Emit();
        spawner->Spown();
    }
    Templates::Instantiate(*gameObject()->scene(), "Effect/EnemyDie", transform()->position());
}

// Removes the enemy without coins, kill count or kill events.
void EnemyController::Boom() {
    // Blown away while walking in or lunging: its move must not finish
    // this frame and take its place in front of the hero.
    DOKill(transform());
    SpawnSuccessorAndPuff();
    // Once gone it must not act again this frame (a hit that lands on the
    // same frame, or a second Boom).
    isFight = false;
    gameObject()->scene()->Destroy(gameObject());
}

void EnemyController::Die() {
    SpawnSuccessorAndPuff();
    // At level 25 with factor 3 and Magnification 1, R is 25 to 44, so the kill pays 75 to 132
    // coins.
    const int coins = battle::KillCoins(SaveData::Level, SaveData::KillReward, Magnification);
    if (UICoinPanel* panel = UICoinPanel::_instance.Get()) panel->SetCoin(coins);
    // Written before enemyKilled is emitted, so listeners that read the count see this kill
    // included.
    SavaManager::Write(SaveData::killCount, SaveData::killCount + 1);
    if (EnemySpwon* spawner = Spawner()) spawner->enemyKilled.Emit();
    if (enemyName == kDeveloperName)
        if (GameManager* gm = GameManager::_instance.Get()) gm->developerDefeated.Emit();
    GameEvents::Report(GameEvent::EnemyKilled);
    // Comes in addition to EnemyKilled, so this kill counts as an ordinary one as well.
    if (enemyName == kDeveloperName) GameEvents::Report(GameEvent::DeveloperKilled);
    isFight = false;
    gameObject()->scene()->Destroy(gameObject());
}

// Makes the effect a child of the hero, at its origin and unrotated. Returns null without a hero
// or an instance, which both loaders below check.
GameObject* EnemyController::EffectOnPlayer(const std::string& effName) {
    GameObject* hero = gameObject()->scene()->FindWithTag("Player");
    if (!hero) return nullptr;
    GameObject* fx =
        Templates::Instantiate(*gameObject()->scene(), "Effect/" + effName, hero->transform());
    if (!fx) return nullptr;
    fx->transform()->localPosition = {0, 0, 0};
    fx->transform()->localRotationDeg = 0.f;
    return fx;
}

void EnemyController::EffLoad(const std::string& effName, bool isUI) {
    GameObject* fx = EffectOnPlayer(effName);
    if (fx && isUI) fx->transform()->localScale = {0.01f, 0.01f, 0.01f};
}

void EnemyController::EffFightLoad(const std::string& effName, bool isUI, EffTextEnum effTextEnum,
                                   const std::string& attackHurt) {
    GameObject* fx = EffectOnPlayer(effName);
    if (!fx) return;
    // Must happen before the instance's Start, which fills the text from these values. That Start
    // also replaces the 0.01 scale set below with its own 0.02.
    if (EffText* text = fx->GetComponent<EffText>()) text->SetEnum(effTextEnum, attackHurt);
    if (isUI) fx->transform()->localScale = {0.01f, 0.01f, 0.01f};
}

float EnemyController::randomHurt(float hurt) {
    return battle::Spread(hurt);
}

float EnemyController::GetAttributes(const std::string& attributesName) const {
    // The values are matched by position, so their order must follow the fields of FighterStats.
    return battle::StatByName({hp, maxHp, def, atk, rate, Level}, attributesName);
}
