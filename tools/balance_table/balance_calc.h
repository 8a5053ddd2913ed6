#pragma once
// The balance calculator: the hero's stats from level and gear, the damage
// rule both sides share and the kill coins, applied to the tables by
// expected values. tools/balance_table prints its tables for
// docs/balance.md; tests/tables/balance_test.cpp checks the promises the
// shipped tables make with it.
//
// Expected values stand in for chance: a swing lands 91 % of the time and 10 %
// of those are critical (x1.5), so an attack does 0.9555 of its base damage
// on average. A fight lasts the hero's swings to kill times its attack cycle
// (interval 10 / rate, a 0.1 s lunge, a 0.25 s return); the enemy attacks
// once as it arrives and then every 10 / rate s plus about 0.1 s of lunge.

#include <cstdio>
#include <string>

#include "tables/armor_house_load.h"
#include "tables/enemy_warehouse_load.h"
#include "tables/headwear_house_load.h"
#include "tables/jewelry_house_load.h"
#include "tables/pet_house_load.h"
#include "tables/weapon_house_load.h"

namespace balance {

struct Hero {
    int lv = 1;
    float maxHp = 0, atk = 0, def = 0, rate = 0;
};

/// The hero's stats, term by term in the game's own order (32-bit floats).
Hero HeroStats(int L, const EquipmentHouse& W, const EquipmentHouse& A, const JewelryHouse& J,
               const EquipmentHouse& H, const EquipmentHouse& P, int n);
/// Base damage of one hit before spread, misses and criticals.
float Damage(float atk, float def, float lv);
/// Seconds of one attack of the hero: interval, lunge and return.
float HeroCycleSec(float rate);

struct Fight {
    int swingsToKill = 0;   // hero attacks, misses included
    int attacksToDie = 0;   // enemy attacks from full health, misses included
    float damageTaken = 0;  // expected damage over the whole fight
};
Fight FightOf(const Hero& h, const EnemyWarehouse& e);

/// Average coins a kill pays at hero level L (kill reward 1, the scene's factor).
float AverageKillCoins(int L);
int LevelUpPrice(int L);

enum class Gear { None, Cheapest, Best };
const char* GearName(Gear g);

struct BandResult {
    Hero hero;
    float avgSwingsToKill = 0;
    int bossSwingsToKill = 0;
    int fewestAttacksToDie = 0;  // against the band's hardest hitter
    float worstFightShare = 0;   // largest share of max health one fight costs
    float killsPerLife = 0;      // fights from full health to death, band average
};

class Calculator {
public:
    /// Loads the tables under `dataRoot`; false when one does not load.
    bool Load(const std::string& dataRoot);
    /// The hero at level L with the shop gear `gear` against its band.
    BandResult Evaluate(int L, Gear gear) const;
    /// The three tables of docs/balance.md, as Markdown.
    void Print(std::FILE* out) const;

    WeaponHouseLoad weapons;
    ArmorHouseLoad armors;
    HeadwearHouseLoad heads;
    PetHouseLoad pets;
    JewelryHouseLoad jewelry;
    EnemyWarehouseLoad enemies;
};

}  // namespace balance
