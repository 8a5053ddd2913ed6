// What happens to the hero outside its own attack: damage taken and the
// wear of armor and headwear, potions and set-health, the death penalty,
// level-up and training.

#include <fmt/format.h>

#include "battle/battle_rules.h"
#include "battle/enemy_controller.h"
#include "battle/enemy_spwon.h"
#include "battle/pp_controller.h"
#include "economy/ui_coin_panel.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "frame/game_events.h"
#include "frame/game_manager.h"
#include "frame/sava_manager.h"
#include "frame/save_data.h"
#include "presentation/sound_manager.h"

using namespace eng;

namespace {
// Null when there is no GameManager, so each caller tests the result before using it.
GameManager* Gm() {
    return GameManager::_instance.Get();
}

void Tip(const std::string& text, float sec) {
    if (GameManager* gm = Gm()) gm->TipShow(text, sec);
}

void ColouredTip(const std::string& text, Color c, float sec) {
    if (GameManager* gm = Gm()) gm->TipShow(text, c, sec);
}

}  // namespace

// The event is reported only by the hit that takes hp from above zero to zero or below: with hp
// 10, a hit of 30 reports HeroFell, and another hit after it does not. Only the fraction hp /
// maxHp is saved, not hp itself, and it is written before listeners of statsChanged run.
void PPController::Hurt(float atkHurtValue) {
    const bool wasAlive = hp > 0.f;
    hp -= atkHurtValue;
    if (wasAlive && hp <= 0.f) GameEvents::Report(GameEvent::HeroFell);
    PercentageOfHP = hp / maxHp;
    SavaManager::Write(SaveData::PercentageOfHPValue, PercentageOfHP);
    statsChanged.Emit();

    // Armor, then headwear: each wears, saves and refreshes the stats on its own.
    Wear(Piece::Armor);
    Wear(Piece::Head);
}

void PPController::ApplyHealthFraction(float f) {
    if (f > 1.f) f = 1.f;
    PercentageOfHP = f;
    hp = maxHp * f;
    SavaManager::Write(SaveData::PercentageOfHPValue, f);
    if (SoundManager* sm = SoundManager::_instance.Get()) sm->PlaySound(SoundData::HpRestore);
    EffLoadMySelf("HpRestore", false);
    ColouredTip("玩家血量恢复", Color(103.f / 255.f, 236.f / 255.f, 193.f / 255.f, 128.f / 255.f),
                GameManager::kTipSec);
    UpdateProperty();
}

// Relative heal: at a fraction of 0.5, a value of 0.3 leads to 0.8.
void PPController::HpRestore(float value) {
    ApplyHealthFraction(PercentageOfHP + value);
}

// Absolute: a value of 0.3 sets health to 0.3 whatever it was before. With valueBool false nothing
// happens, not even the sound or the tip.
void PPController::HpRestore(float value, bool valueBool) {
    if (valueBool) ApplyHealthFraction(value);
}

void PPController::BoomEnemyOnField() {
    GameObject* e = enemy.Get();
    // Right after a kill the successor is still walking in and not yet
    // engaged; it was drawn for the old level, so it goes too, and the one
    // replacing it is drawn for the new level.
    if (!e)
        if (GameManager* gm = Gm())
            if (EnemySpwon* spawner = gm->enemySpwon.Get()) e = spawner->Current();
    if (e)
        if (EnemyController* c = e->GetComponent<EnemyController>()) c->Boom();
    enemy = nullptr;
}

void PPController::Die() {
    BoomEnemyOnField();
    // A hero whose level is equal to the loss or below it keeps that level, so the subtraction
    // can't bring it to zero or under.
    if (Level > battle::kDeathLevelLoss) Level -= battle::kDeathLevelLoss;
    PercentageOfHP = 1.f;
    SavaManager::Write(SaveData::PercentageOfHPValue, 1.f);
    SavaManager::Write(SaveData::Level, Level);
    SavaManager::Write(SaveData::Coin, SaveData::Coin / 2);
    SavaManager::Write(SaveData::Diamond, SaveData::Diamond / 2);
    SavaManager::Write(SaveData::HpRestore, 0);  // the potion bar follows the write
    if (UICoinPanel* coins = UICoinPanel::_instance.Get()) coins->Init();
    BuyWeapon(1);
    BuyArmor(1);
    BuyHead(1);
    // Runs once level, health fraction and all three pieces of gear have their new values; the
    // signal and the level-up panel come after it.
    UpdateProperty();
    statsChanged.Emit();
    if (GameManager* gm = Gm()) gm->UpdateLevelUpPanel();
    ColouredTip(
        fmt::format("游戏失败，玩家等级-{}，金币扣除一半，钻石扣除一半", battle::kDeathLevelLoss),
        Color(1, 0, 0, 1), GameManager::kTipSec);
}

void PPController::UpGradeLevel() {
    // Level 100 is the cap: 99 still rises to 100, and a call at 100 returns before any tip, save
    // or event.
    if (Level >= 100) return;
    Tip("玩家提升等级！", GameManager::kTipSec);
    Level += 1;
    SavaManager::Write(SaveData::Level, Level);
    GameEvents::Report(GameEvent::LevelReached, Level);
    EffLoadMySelf("LevelUp", false);
    if (SoundManager* sm = SoundManager::_instance.Get()) sm->PlaySound(SoundData::LevelUp);
    UpdateProperty();
    statsChanged.Emit();
    if (GameManager* gm = Gm()) gm->UpdateLevelUpPanel();
}

void PPController::LevelExperience() {
    // The reward has to be taken from the level now, because Experience sets Level to 1.
    const int stones = battle::TrainingReward(Level);
    if (stones == 0) {
        Tip("等级不足，无法历练", GameManager::kTipSec);
        if (GameManager* gm = Gm()) gm->FightOpen();
        return;
    }
    Experience(stones);
}

// The value is the soul stones to pay, already worked out by the caller. Unlike Die, this leaves
// headwear, diamonds and potions alone, and coins go to zero instead of half.
void PPController::Experience(int value) {
    GameEvents::Report(GameEvent::Trained);
    BoomEnemyOnField();
    Level = 1;
    PercentageOfHP = 1.f;
    SavaManager::Write(SaveData::Level, 1);
    SavaManager::Write(SaveData::PercentageOfHPValue, 1.f);
    SavaManager::Write(SaveData::Coin, 0);
    if (UICoinPanel* coins = UICoinPanel::_instance.Get()) coins->Init();
    BuyWeapon(1);
    BuyArmor(1);
    UpdateProperty();
    statsChanged.Emit();
    GameManager* gm = Gm();
    if (gm) gm->UpdateLevelUpPanel();
    if (UICoinPanel* coins = UICoinPanel::_instance.Get()) coins->SetSoulStone(value);
    ColouredTip("历练成功 获得魂石！！", Color(244.f / 255.f, 100.f / 255.f, 188.f / 255.f, 1.f),
                GameManager::kTipSec);
    // One talent per training, however many stones were paid.
    talentEarned.Emit(1);
    // The fight reopens last, when the reset and the payment are done.
    if (gm) gm->FightOpen();
}
