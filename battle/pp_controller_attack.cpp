// The hero's attack cycle: the frame step and its four inputs, the lunge
// and return, the hit roll and damage, the camera shake, the combat text and
// hit effects, and the weapon's wear down to bare hands.

#include <SDL_keycode.h>

#include <algorithm>

#include "battle/battle_rules.h"
#include "battle/buffer_manager.h"
#include "battle/eff_text.h"
#include "battle/enemy_controller.h"
#include "battle/pp_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/resources/sprites.h"
#include "engine/resources/templates.h"
#include "engine/tween/tweens.h"
#include "frame/base_data.h"
#include "frame/game_manager.h"
#include "presentation/sound_manager.h"

using namespace eng;

// The death check comes before the battle check, so the panel is shown even while the battle is
// stopped. The attack timer, in contrast, stands still then.
void PPController::Update() {
    if (hp <= 0.f)
        if (GameManager* gm = GameManager::_instance.Get())
            if (GameObject* panel = gm->diePanel.Get()) panel->SetActive(true);
    if (!BaseData::isFight) return;
    timer += Time::deltaTime();
    // Stays set until Hit uses it, so an attack that came due is kept while nobody asks for it.
    if (timer >= rateRead) isHit = true;
    BufferManager* buffs = BufferManager::_instance.Get();
    GameManager* gm = GameManager::_instance.Get();
    // Several inputs may ask in the same frame. Hit refuses once a lunge is under way, so the
    // first accepted call wins and the rest do nothing.
    if (buffs && buffs->GetAutoAttackBool()) Hit();
    if (gm && gm->isHoldToAttack) Hit();
    if (m_tapQueued && isHit && !triggerHit) Hit();
    // J attacks once per press; K keeps asking for as long as it is held.
    if (Input::GetKeyDown(SDLK_j)) Hit();
    if (Input::GetKey(SDLK_k)) Hit();
}

void PPController::TapAttack() {
    if (!BaseData::isFight) return;  // a stopped battle takes no taps
    if (isHit && isFight && !triggerHit) {
        Hit();
        return;
    }
    m_tapQueued = true;
}

float PPController::AttackReadiness() const {
    // Tested first because the timer keeps counting during the lunge and may even set isHit; the
    // display stays at 0 until the hero is back. Afterwards 0.3 s of a 1.2 s interval reads 0.25.
    if (triggerHit) return 0.f;
    if (rateRead <= 0.f || isHit) return 1.f;
    return std::clamp(timer / rateRead, 0.f, 1.f);
}

void PPController::Hit() {
    if (!isHit || !isFight || triggerHit) return;
    // Any attack uses up the waiting tap, whichever input started it.
    m_tapQueued = false;
    ++m_attacksMade;
    const float d = battle::HeroLungeDuration(rateRead);
    Transform* t = transform();
    // The tween can outlive the hero, so the callback holds a Ref and checks it instead of using a
    // raw pointer.
    Ref<PPController> self(this);
    DOLocalMove(t, {kLungeX, t->localPosition.y, t->localPosition.z}, d).OnComplete([self] {
        if (PPController* p = self.Get()) p->Over();
    });
    triggerHit = true;
    timer = 0.f;
    isHit = false;
}

// The way back starts before the strike is worked out. triggerHit stays true until OverHit, which
// keeps Hit from starting a second lunge during the return.
void PPController::Over() {
    Transform* t = transform();
    Ref<PPController> self(this);
    DOLocalMove(t, {kRestX, t->localPosition.y, t->localPosition.z}, kReturnSec).OnComplete([self] {
        if (PPController* p = self.Get()) p->OverHit();
    });
    if (triggerHit) Attack();
}

// Counts the next interval from the return, not from the start of the lunge. An isHit set during
// the lunge is not cleared, so such an attack can start at once.
void PPController::OverHit() {
    triggerHit = false;
    timer = 0.f;
}

void PPController::CameraOver() {
    // Aims at a fixed point rather than an offset, so repeated shakes cannot make the camera
    // drift.
    if (Camera* cam = Camera::main()) DOMove(cam->transform(), kCameraRest, 0.05f);
}

void PPController::Attack() {
    const int r1 = Random::Range(0, 100);
    // The miss test uses the first roll alone, with 0 in place of the second. The same r1 goes
    // into the critical test below, so both tests judge one strike. A miss still counts as a use
    // of the weapon.
    if (battle::RollFrom(r1, 0) == battle::HitRoll::Miss) {
        EffFightLoad("Efft_Text", true, EffTextEnum::Miss, "Miss");
        Wear(Piece::Weapon);
        return;
    }
    const int r2 = Random::Range(0, 100);
    GameObject* target = enemy.Get();
    EnemyController* foe = target ? target->GetComponent<EnemyController>() : nullptr;
    if (!foe) return;
    if (SoundManager* sm = SoundManager::_instance.Get()) sm->PlaySound(PlayerHitEnemy);
    if (Camera* cam = Camera::main()) {
        Ref<PPController> self(this);
        DOShakePosition(cam->transform(), 0.3f, Vec3{0.05f, 0.05f, 0.f}, 10, 90.f, false, true)
            .OnComplete([self] {
                if (PPController* p = self.Get()) p->CameraOver();
            });
    }
    const float b = battle::BaseDamage(atk, foe->GetAttributes("def"), foe->GetAttributes("lv"));
    // Spread evenly around the base: b = 200 with a spread of 0.1 would give 180 to 220. A
    // critical hit multiplies the value already drawn.
    const float s = Random::Range(b - battle::kDamageSpread * b, b + battle::kDamageSpread * b);
    float damage = s;
    if (battle::RollFrom(r1, r2) == battle::HitRoll::Crit) {
        damage = s * battle::kCritFactor;
        EffFightLoad("Efft_Text", true, EffTextEnum::Crit, battle::FormatZero(damage));
        EffLoad("BaojiATK", false);
    } else {
        EffFightLoad("Efft_Text", true, EffTextEnum::Normal, battle::FormatZero(s));
        EffLoad("NormalATK", false);
    }
    foe->Hurt(damage);
    // Comes after the damage because it recomputes the stats: a weapon that breaks on this strike
    // still deals its full attack.
    Wear(Piece::Weapon);
}

float PPController::randomHurt(float hurt) {
    return battle::Spread(hurt);
}

// Returns null without a parent or when the template gives no object, so callers check before they
// scale. As a child at the local origin, the effect moves with its parent.
GameObject* PPController::EffectUnder(const std::string& effName, GameObject* parent) {
    if (!parent) return nullptr;
    GameObject* fx =
        Templates::Instantiate(*gameObject()->scene(), "Effect/" + effName, parent->transform());
    if (!fx) return nullptr;
    fx->transform()->localPosition = {0, 0, 0};
    fx->transform()->localRotationDeg = 0.f;
    return fx;
}

void PPController::EffLoad(const std::string& effName, bool isUI) {
    // Finds the enemy by tag, not through the `enemy` field that Attack strikes.
    GameObject* fx = EffectUnder(effName, gameObject()->scene()->FindWithTag("Enemy"));
    if (fx && isUI) fx->transform()->localScale = {0.01f, 0.01f, 0.01f};
}

void PPController::EffLoadMySelf(const std::string& effName, bool isUI) {
    GameObject* fx = EffectUnder(effName, gameObject());
    if (fx && isUI) fx->transform()->localScale = {0.01f, 0.01f, 0.01f};
}

void PPController::EffFightLoad(const std::string& effName, bool isUI, EffTextEnum effTextEnum,
                                const std::string& attackHurt) {
    GameObject* fx = EffectUnder(effName, gameObject()->scene()->FindWithTag("Enemy"));
    if (!fx) return;
    if (EffText* text = fx->GetComponent<EffText>()) text->SetEnum(effTextEnum, attackHurt);
    // UI templates are sized in canvas units; 0.01 turns 100 of them into one world unit.
    if (isUI) fx->transform()->localScale = {0.01f, 0.01f, 0.01f};
}
