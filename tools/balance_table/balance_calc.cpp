/*
 * Predicts how a hero of a given level and gear fares against the enemies of that level, using
 * averages instead of dice. Evaluate builds the hero with HeroStats, runs FightOf against each
 * enemy of the band and condenses the results; Print lays them out as Markdown tables. Load must
 * succeed first, since both read rows from the loaded tables.
 */
#include "tools/balance_table/balance_calc.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/text_resources.h"
#include "scenes/scenes.h"
#include "tests/tables/game_ids.h"

namespace balance {
namespace {
constexpr float kAverageHitShare = 0.91f * (0.9f + 0.1f * 1.5f);
constexpr float kReturnSec = 0.25f;
// Added to the enemy's attack interval both in FightOf and in Print's armor wear; the two must
// count attacks alike.
constexpr float kEnemyReachSec = 0.1f;

}  // namespace

// Each stat first sums its flat parts, then every percentage applies to that same sum, so
// percentages add up and do not compound: a base of 10000 with 0.1 and 0.2 gives 13000, not 13200.
// The factor n scales only the percentages of P, and J gives flat values only. At level 1, with
// rows that add nothing, attack is 11.5 plus its fixed tenth, 12.65.
Hero HeroStats(int L, const EquipmentHouse& W, const EquipmentHouse& A, const JewelryHouse& J,
               const EquipmentHouse& H, const EquipmentHouse& P, int n) {
    Hero h;
    h.lv = L;
    float B = 2.f * L + 9999 + W.HP + A.HP + J.HP + H.HP + P.HP + 6666;
    h.maxHp = B + B * W.HPPercent + B * A.HPPercent + B * H.HPPercent + B * P.HPPercent * n;
    float K = 10 + 1.5f * L + W.Atk + A.Atk + J.Atk + H.Atk + P.Atk;
    h.atk = K + K * W.AtkPercent + K * A.AtkPercent + K * H.AtkPercent + K * P.AtkPercent * n +
            K * 0.1f;
    float D = W.Def + 4.f * L + A.Def + J.Def + H.Def + P.Def + 66;
    h.def = D + D * W.DefPercent + D * A.DefPercent + D * H.DefPercent + D * P.DefPercent * n;
    float R = W.Rate + 10 + A.Rate + J.Rate + H.Rate + P.Rate + 3;
    h.rate = R + R * W.RatePercent + R * A.RatePercent + R * H.RatePercent + R * P.RatePercent * n;
    return h;
}

// The level is the defender's, as is the defence. With atk 100, def 250 and lv 1, defence takes
// 250 / 500, so 50 remains. More defence always helps but never brings the damage to zero.
float Damage(float atk, float def, float lv) {
    return atk * (100 - 100 * def / (def + 50 * lv + 200)) / 100;
}

float HeroCycleSec(float rate) {
    float interval = 10 / rate;
    // The lunge shrinks with fast attacks: rate 80 gives an interval of 0.125 s and a lunge of
    // 0.0625 s. The pieces meet at 0.2 s and 0.1 s, so the cycle has no jump there.
    float lunge = interval > 0.2f ? 0.1f : (interval >= 0.1f ? interval * 0.5f : 0.05f);
    return interval + lunge + kReturnSec;
}

Fight FightOf(const Hero& h, const EnemyWarehouse& e) {
    Fight f;
    float perSwing = Damage(h.atk, e.Def, static_cast<float>(e.Level)) * kAverageHitShare;
    // A started swing counts whole: 100 HP at 30 a swing takes 4.
    f.swingsToKill = static_cast<int>(std::ceil(e.HP / perSwing));
    float perAttack = Damage(e.Atk, h.def, static_cast<float>(h.lv)) * kAverageHitShare;
    f.attacksToDie = static_cast<int>(std::ceil(h.maxHp / perAttack));
    float fightSec = f.swingsToKill * HeroCycleSec(h.rate);
    // The 1 is the attack on arrival. A fight of 4.48 s against rate 10 has 4.48 / 1.1, cut to 4,
    // plus 1 = 5 attacks. The damage is not capped at the hero's health, so a fight can cost more
    // than one life.
    int attacks = static_cast<int>(fightSec / (10 / e.Rate + kEnemyReachSec)) + 1;
    f.damageTaken = attacks * perAttack;
    return f;
}

// Takes the mean of the whole numbers from lo up to, but not including, hi. Level 23 gives B = 30,
// so 25 to 44 and a mean of 34.5 before the factor. Levels 1 to 9 give lo = hi = 15, an empty
// range, and so use lo itself.
float AverageKillCoins(int L) {
    int B = 10 * (L / 10) + 10;
    int lo = B + 10 - B / 2, hi = B + B / 2;
    float R = lo >= hi ? static_cast<float>(lo) : (lo + hi - 1) / 2.f;
    return static_cast<float>(scenes::kKillCoinFactor) * R;
}

// The fraction is cut off: level 1 costs 48 (48.6) and level 10 costs 97. The price doubles about
// every nine levels.
int LevelUpPrice(int L) {
    return static_cast<int>(45 * std::pow(1.08f, static_cast<float>(L)));
}

const char* GearName(Gear g) {
    switch (g) {
        case Gear::None:
            return "none";
        case Gear::Cheapest:
            return "cheapest";
        case Gear::Best:
            return "best";
    }
    return "";
}

bool Calculator::Load(const std::string& dataRoot) {
    std::string previous = eng::Resources::DataRoot();
    eng::Resources::SetDataRoot(dataRoot);
    // Loading stops at the first table that fails, leaving the later ones unloaded. The previous
    // data root is put back either way, so other users of the resources keep theirs.
    bool ok = weapons.Init() && armors.Init() && heads.Init() && pets.Init() && jewelry.Init() &&
              enemies.Init();
    eng::Resources::SetDataRoot(previous);
    return ok;
}

// Row 1 of each table stands for an empty place; head, jewelry and pet always use it, so only
// weapon and armor vary. The level needs an enemy band, and shop bands too unless gear is None.
BandResult Calculator::Evaluate(int L, Gear gear) const {
    const auto* weaponBand = tabletest::BandOf(tabletest::WeaponShopBands(), L);
    const auto* armorBand = tabletest::BandOf(tabletest::ArmorShopBands(), L);
    const EquipmentHouse& none = weapons.csvDataDic.at(1);
    const EquipmentHouse* W = &none;
    const EquipmentHouse* A = &armors.csvDataDic.at(1);
    if (gear != Gear::None) {
        size_t slot = gear == Gear::Best ? 2 : 0;
        W = &weapons.csvDataDic.at(weaponBand->ids[slot]);
        A = &armors.csvDataDic.at(armorBand->ids[slot]);
    }
    BandResult r;
    r.hero = HeroStats(L, *W, *A, jewelry.csvDataDic.at(1), heads.csvDataDic.at(1),
                       pets.csvDataDic.at(1), 1);
    const auto* band = tabletest::BandOf(tabletest::EnemyBands(), L);
    float damageSum = 0;
    // Starts above any expected count so that the first enemy replaces it.
    r.fewestAttacksToDie = 1 << 30;
    for (int id : band->ids) {
        const EnemyWarehouse& e = enemies.csvDataDic.at(id);
        Fight f = FightOf(r.hero, e);
        r.avgSwingsToKill += f.swingsToKill;
        // The boss is found by its exact name; without a match the count stays 0.
        if (e.EnemyName == "Quobble开发者") r.bossSwingsToKill = f.swingsToKill;
        r.fewestAttacksToDie = std::min(r.fewestAttacksToDie, f.attacksToDie);
        r.worstFightShare = std::max(r.worstFightShare, f.damageTaken / r.hero.maxHp);
        damageSum += f.damageTaken;
    }
    r.avgSwingsToKill /= band->ids.size();
    // Divides health by the mean damage instead of averaging the fights' ratios. With 1000 health
    // and fights costing 100 and 300, that is 1000 / 200 = 5 kills, not 6.7.
    r.killsPerLife = r.hero.maxHp / (damageSum / band->ids.size());
    return r;
}

void Calculator::Print(std::FILE* out) const {
    std::fprintf(out,
                 "\n| level | gear | max hp | atk | def | rate | swings to kill (avg / boss) | "
                 "enemy attacks to die | worst fight | kills per life |\n");
    std::fprintf(out, "|---|---|---|---|---|---|---|---|---|---|\n");
    for (int L : {1, 10, 50, 100}) {
        for (Gear g : {Gear::None, Gear::Cheapest, Gear::Best}) {
            BandResult r = Evaluate(L, g);
            std::fprintf(
                out, "| %d | %s | %.0f | %.1f | %.0f | %.1f | %.1f / %d | %d | %.1f %% | %.1f |\n",
                L, GearName(g), r.hero.maxHp, r.hero.atk, r.hero.def, r.hero.rate,
                r.avgSwingsToKill, r.bossSwingsToKill, r.fewestAttacksToDie,
                100 * r.worstFightShare, r.killsPerLife);
        }
    }
    std::fprintf(
        out,
        "\n| hero levels | enemy IDs | kills per life, fewest in the band: none / cheapest / "
        "best | at level |\n");
    std::fprintf(out, "|---|---|---|---|\n");
    for (const auto& band : tabletest::EnemyBands()) {
        float fewest[3] = {1e30f, 1e30f, 1e30f};
        int atLevel = band.fromLevel;
        for (int L = std::max(1, band.fromLevel); L <= band.toLevel; ++L) {
            int g = 0;
            for (Gear gear : {Gear::None, Gear::Cheapest, Gear::Best}) {
                float kills = Evaluate(L, gear).killsPerLife;
                // Must run before the minimum is updated, or the comparison could never be true.
                // It follows the best gear only, and a tie keeps the lower level.
                if (gear == Gear::Best && kills < fewest[2]) atLevel = L;
                fewest[g] = std::min(fewest[g], kills);
                ++g;
            }
        }
        std::fprintf(out, "| %d-%d | %d-%d | %.1f / %.1f / %.1f | %d |\n", band.fromLevel,
                     band.toLevel, band.ids.front(), band.ids.back(), fewest[0], fewest[1],
                     fewest[2], atLevel);
    }
    std::fprintf(out,
                 "\n| shop levels | weapon prices | armor prices | level-up price | coins a kill "
                 "| best weapon lasts (kills) | best armor lasts (kills) |\n");
    std::fprintf(out, "|---|---|---|---|---|---|---|\n");
    // Weapon and armor bands are paired by index, so both lists must have the same order and level
    // ranges. Each row is worked out at the band's first level.
    for (size_t b = 0; b < tabletest::WeaponShopBands().size(); ++b) {
        const auto& wb = tabletest::WeaponShopBands()[b];
        const auto& ab = tabletest::ArmorShopBands()[b];
        int L = wb.fromLevel;
        // A weapon point lasts 7-15 swings (11 on average), an armor point
        // 11-22 hits taken (16.5).
        BandResult best = Evaluate(L, Gear::Best);
        const auto* band = tabletest::BandOf(tabletest::EnemyBands(), L);
        float attacksPerFight = 0;
        for (int id : band->ids) {
            const EnemyWarehouse& e = enemies.csvDataDic.at(id);
            Fight f = FightOf(best.hero, e);
            float fightSec = f.swingsToKill * HeroCycleSec(best.hero.rate);
            attacksPerFight += static_cast<int>(fightSec / (10 / e.Rate + kEnemyReachSec)) + 1;
        }
        attacksPerFight /= band->ids.size();
        const auto& bestWeapon = weapons.csvDataDic.at(wb.ids[2]);
        const auto& bestArmor = armors.csvDataDic.at(ab.ids[2]);
        // Weapon wear counts all swings, armor wear only the 91 % of attacks that land. A weapon
        // of durability 100 gives 1100 swings, or 200 kills at 5.5 swings each; an armor of 100
        // takes 1650 hits, about 363 kills at 5 attacks each.
        std::fprintf(
            out, "| %d-%d | %.0f / %.0f / %.0f | %.0f / %.0f / %.0f | %d | %.0f | %.0f | %.0f |\n",
            wb.fromLevel, wb.toLevel, weapons.csvDataDic.at(wb.ids[0]).Price,
            weapons.csvDataDic.at(wb.ids[1]).Price, bestWeapon.Price,
            armors.csvDataDic.at(ab.ids[0]).Price, armors.csvDataDic.at(ab.ids[1]).Price,
            bestArmor.Price, LevelUpPrice(L), AverageKillCoins(L),
            bestWeapon.Durable * 11 / best.avgSwingsToKill,
            bestArmor.Durable * 16.5f / (attacksPerFight * 0.91f));
    }
}

}  // namespace balance
