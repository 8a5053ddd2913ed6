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
    /// Reads the saved level, equipment, pet and health into the hero and
    /// looks up their records; Start runs it before the first stats.
    void Init();
    /// Recomputes health, attack, defence and rate from the level and the
    /// worn records (health keeps its saved fraction). Does not tell the panels.
    void UpdateProperty();
    /// Takes the equipped pet and its level from the saved state (an empty
    /// or levelless pet becomes the empty pet 1), then UpdateProperty.
    void UpdatePropertyPet();
    /// "hp", "maxhp", "atk", "def", "rate" (clamped 0-100), "lv"; else 1.
    float GetAttributes(const std::string& attributesName) const;
    /// Restarts the attack timer from the rate (one attack every 10 / rate s).
    void UpdateRate();

    // --- attack cycle -------------------------------------------------------
    /// Starts a lunge at the enemy when the timer allows and the hero fights;
    /// otherwise nothing. The lunge's end runs Over.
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
    /// The lunge reached the enemy: the strike lands (Attack) and the hero
    /// steps back; OverHit follows when it is back.
    void Over();
    /// Back in place: the next lunge may start.
    void OverHit();
    /// One strike: a miss, a hit or a critical hit on the current enemy,
    /// with its text and the weapon's wear. Nothing without an enemy.
    void Attack();
    /// Brings the camera back to rest after a strike's shake.
    void CameraOver();
    /// Effect template "Effect/<effName>" on the enemy (isUI: at UI scale);
    /// nothing when no enemy stands there.
    void EffLoad(const std::string& effName, bool isUI);
    /// The same effect on the hero itself.
    void EffLoadMySelf(const std::string& effName, bool isUI);
    /// A damage text effect on the enemy: its kind and the number shown.
    void EffFightLoad(const std::string& effName, bool isUI, EffTextEnum effTextEnum,
                      const std::string& attackHurt);
    /// `hurt` spread by the battle rules' random factor.
    float randomHurt(float hurt);

    // --- damage, recovery, growth ----------------------------------------------
    /// Takes `atkHurtValue` off the health (the caller has taken the defence
    /// off), saves the fraction, tells the panels, wears armor and headwear.
    void Hurt(float atkHurtValue);
    /// Adds `value` to the health fraction (capped at full), saved, with the
    /// healing sound, effect and tip.
    void HpRestore(float value);
    /// Sets the health fraction to `value` (capped at full) when `valueBool`,
    /// as HpRestore(value) does; else nothing.
    void HpRestore(float value, bool valueBool);
    /// The death penalty: enemy blown away, 10 levels (above level 10), half
    /// the coins and diamonds, the potions and the equipment lost; full health.
    void Die();
    /// One level up (not past 100): tip, effect, sound, stats and the panels.
    void UpGradeLevel();
    /// Training: refused with a tip below the level that pays, else
    /// Experience with the soul stones the level pays.
    void LevelExperience();
    /// The training restart: level 1, full health, no coins, bare weapon and
    /// armor, and `value` soul stones; the enemy walking in goes too.
    void Experience(int value);
    /// The enemy the hero fights (null: none).
    void SetEnemy(eng::GameObject* Enemys);

    // --- equipment ------------------------------------------------------------
    /// The three pieces the hero wears.
    enum class Piece { Weapon, Armor, Head };
    /// Puts the item on with fresh wear (counter 0, full durability, a new
    /// hits-per-point draw) and saves it; the shops, death, training and the
    /// headwear code use these.
    void BuyWeapon(int weaponID);
    /// As BuyWeapon, for the armor.
    void BuyArmor(int armorID);
    /// As BuyWeapon, for the headwear.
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
