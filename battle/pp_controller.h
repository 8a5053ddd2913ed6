#pragma once
// The hero's controller: stats from level, equipment, jewelry and pet; the
// attack cycle (lunge, hit roll, damage, wear); the damage it takes, potions,
// the death penalty, level-up and training; and the equip and repair
// operations the shops, death and training share.

#include <string>

#include "battle/eff_text_enum.h"
#include "battle/player_anim.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/types.h"
#include "tables/armor_house_load.h"
#include "tables/headwear_house_load.h"
#include "tables/jewelry_house_load.h"
#include "tables/pet_house_load.h"
#include "tables/weapon_house_load.h"

class PPController : public eng::Behaviour {
public:
    int Level = 1;
    float hp = 0;
    float maxHp = 0;
    float def = 0;
    /// Attack rate; the attack interval is 10 / rate seconds.
    float rate = 0;
    float atk = 0;
    bool isFight = true;
    int weaponID = 0, armorID = 0, headID = 0, petID = 0;
    /// Weapon wear: hits per durability point, hits counted, durability left.
    int HitCount = 0, HitCounter = 0, Durable = 0;
    int minDurable = 7, maxDurable = 16;
    int ArmorHitCount = 0, ArmorHitCounter = 0, ArmorDurable = 0;
    int ArmorminDurable = 11, ArmormaxDurable = 23;
    int HeadHitCount = 0, HeadHitCounter = 0, HeadDurable = 0;
    int HeadminDurable = 25, HeadmaxDurable = 37;
    int petLevel = 1;
    /// Seconds of battle since the last attack began or ended.
    float timer = 0;
    /// An attack is due.
    bool isHit = false;
    /// The enemy that has walked in and fights the hero.
    eng::Ref<eng::GameObject> enemy;
    /// Attack interval, 10 / rate.
    float rateRead = 0;
    /// A lunge is under way.
    bool triggerHit = false;
    /// Copy of the saved health fraction.
    float PercentageOfHP = 0;
    eng::Ref<PlayerAnim> playerAnim;
    WeaponHouseLoad weaponHouseLoad;
    WeaponHouse weaponHouse;
    ArmorHouseLoad armorHouseLoad;
    ArmorHouse armorHouse;
    JewelryHouseLoad jewelryHouseLoad;
    JewelryHouse jewelryHouse;
    HeadwearHouseLoad headwearHouseLoad;
    HeadwearHouse headwearHouse;
    PetHouseLoad petHouseLoad;
    PetHouse petHouse;

    /// The hero's stats, health, equipment or wear changed: a status display
    /// refreshes (the hero panel connects itself).
    eng::Signal<> statsChanged;
    /// Training earned talent points (the hero panel grants them).
    eng::Signal<int> talentEarned;

private:
    bool m_tapQueued = false;
    int m_attacksMade = 0;

public:
    /// Resting and lunging x of the hero; where the camera rests.
    static constexpr float kRestX = -5.f;
    static constexpr float kLungeX = -3.f;
    static constexpr float kReturnSec = 0.25f;
    static constexpr eng::Vec3 kCameraRest{0.f, 1.f, -10.f};

    // --- set-up and stats -------------------------------------------------
    void Init();
    void UpdateProperty();
    void UpdatePropertyPet();
    /// "hp", "maxhp", "atk", "def", "rate" (clamped 0-100), "lv"; else 1.
    float GetAttributes(const std::string& attributesName) const;
    void UpdateRate();

    // --- attack cycle -------------------------------------------------------
    void Hit();
    /// A tap on 攻击: attacks when an attack is due, else remembers the one
    /// tap and attacks as soon as the next is due (more taps add nothing).
    void TapAttack();
    /// The tap that waits for the attack to come due.
    bool tapQueued() const { return m_tapQueued; }
    /// How far the next attack has come, 0 (just attacked) to 1 (due).
    float AttackReadiness() const;
    /// Attacks made since the scene began (the first-run hint waits for one).
    int attacksMade() const { return m_attacksMade; }
    void Over();
    void OverHit();
    void Attack();
    void CameraOver();
    void EffLoad(const std::string& effName, bool isUI);
    void EffLoadMySelf(const std::string& effName, bool isUI);
    void EffFightLoad(const std::string& effName, bool isUI, EffTextEnum effTextEnum,
                      const std::string& attackHurt);
    float randomHurt(float hurt);

    // --- damage, recovery, growth ----------------------------------------------
    void Hurt(float atkHurtValue);
    void HpRestore(float value);
    void HpRestore(float value, bool valueBool);
    void Die();
    void UpGradeLevel();
    void LevelExperience();
    void Experience(int value);
    void SetEnemy(eng::GameObject* Enemys);

    // --- equipment ------------------------------------------------------------
    /// The three pieces the hero wears.
    enum class Piece { Weapon, Armor, Head };
    /// Puts the item on with fresh wear (counter 0, full durability, a new
    /// hits-per-point draw) and saves it; the shops, death, training and the
    /// headwear code use these.
    void BuyWeapon(int weaponID);
    void BuyArmor(int armorID);
    void BuyHead(int headID);
    /// Restores the durability of all three pieces from their records.
    void Repair();
    /// Restores one piece: "Weapon", "Armor" or "Head"; any other name none.
    void Repair(const std::string& Nameing);

    void Start() override;
    void Update() override;

private:
    eng::GameObject* EffectUnder(const std::string& effName, eng::GameObject* parent);
    struct PieceDesc;
    static const PieceDesc& Describe(Piece piece);
    /// One use of a piece: a hit counted, a durability point lost every
    /// hits-per-point hits, item 1 once none is left; saved and the stats
    /// recomputed. Nothing at all for the empty item.
    void Wear(Piece piece);
    /// The equip of BuyWeapon, BuyArmor and BuyHead.
    void Equip(Piece piece, int id);
    /// Durability from the piece's record, saved.
    void RestoreDurability(Piece piece);
    void ApplyHealthFraction(float f);
    void BoomEnemyOnField();
    void ShowWeapon(const WeaponHouse& w, int id);
};
