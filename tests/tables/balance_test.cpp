// The balance calculator: the hero's stats from level and gear, the damage
// rule both sides share and the kill coins, applied to the shipped tables.
// It prints the table that docs/balance.md shows and checks the promises the
// tables make: a hero with the shop's gear for its level beats its band's
// enemies, one without gear is threatened from the middle levels on, and
// prices stay in step with what kills pay.
//
// Expected values stand in for chance: a swing lands 91 % of the time and 10 %
// of those are critical (x1.5), so an attack does 0.9555 of its base damage
// on average. A fight lasts the hero's swings to kill times its attack cycle
// (interval 10 / rate, a 0.1 s lunge, a 0.25 s return); the enemy attacks
// once as it arrives and then every 10 / rate s plus about 0.1 s of lunge.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/resources/text_resources.h"
#include "game_ids.h"
#include "tables/armor_house_load.h"
#include "tables/enemy_warehouse_load.h"
#include "tables/headwear_house_load.h"
#include "tables/jewelry_house_load.h"
#include "tables/pet_house_load.h"
#include "tables/weapon_house_load.h"
#include "temp_tables.h"

namespace {

constexpr float kAverageHitShare = 0.91f * (0.9f + 0.1f * 1.5f);
constexpr float kReturnSec = 0.25f;
constexpr float kEnemyReachSec = 0.1f;

struct Hero {
    int lv = 1;
    float maxHp = 0, atk = 0, def = 0, rate = 0;
};

/// The hero's stats, term by term in the game's own order (32-bit floats).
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

/// Base damage of one hit before spread, misses and criticals.
float Damage(float atk, float def, float lv) {
    return atk * (100 - 100 * def / (def + 50 * lv + 200)) / 100;
}

float HeroCycleSec(float rate) {
    float interval = 10 / rate;
    float lunge = interval > 0.2f ? 0.1f : (interval >= 0.1f ? interval * 0.5f : 0.05f);
    return interval + lunge + kReturnSec;
}

struct Fight {
    int swingsToKill = 0;   // hero attacks, misses included
    int attacksToDie = 0;   // enemy attacks from full health, misses included
    float damageTaken = 0;  // expected damage over the whole fight
};

Fight FightOf(const Hero& h, const EnemyWarehouse& e) {
    Fight f;
    float perSwing = Damage(h.atk, e.Def, static_cast<float>(e.Level)) * kAverageHitShare;
    f.swingsToKill = static_cast<int>(std::ceil(e.HP / perSwing));
    float perAttack = Damage(e.Atk, h.def, static_cast<float>(h.lv)) * kAverageHitShare;
    f.attacksToDie = static_cast<int>(std::ceil(h.maxHp / perAttack));
    float fightSec = f.swingsToKill * HeroCycleSec(h.rate);
    int attacks = static_cast<int>(fightSec / (10 / e.Rate + kEnemyReachSec)) + 1;
    f.damageTaken = attacks * perAttack;
    return f;
}

/// Average coins a kill pays at hero level L (kill reward 1, factor 3).
float AverageKillCoins(int L) {
    int B = 10 * (L / 10) + 10;
    int lo = B + 10 - B / 2, hi = B + B / 2;
    float R = lo >= hi ? static_cast<float>(lo) : (lo + hi - 1) / 2.f;
    return 3 * R;
}

int LevelUpPrice(int L) {
    return static_cast<int>(45 * std::pow(1.08f, static_cast<float>(L)));
}

enum class Gear { None, Cheapest, Best };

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

struct BandResult {
    Hero hero;
    float avgSwingsToKill = 0;
    int bossSwingsToKill = 0;
    int fewestAttacksToDie = 0;  // against the band's hardest hitter
    float worstFightShare = 0;   // largest share of max health one fight costs
    float killsPerLife = 0;      // fights from full health to death, band average
};

class TableBalance : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string previous = eng::Resources::DataRoot();
        eng::Resources::SetDataRoot(tabletest::ShippedDataRoot());
        s_ok = weapons.Init() && armors.Init() && heads.Init() && pets.Init() && jewelry.Init() &&
               enemies.Init();
        eng::Resources::SetDataRoot(previous);
    }
    void SetUp() override { ASSERT_TRUE(s_ok) << "the shipped tables must load"; }

    static BandResult Evaluate(int L, Gear gear) {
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
        r.fewestAttacksToDie = 1 << 30;
        for (int id : band->ids) {
            const EnemyWarehouse& e = enemies.csvDataDic.at(id);
            Fight f = FightOf(r.hero, e);
            r.avgSwingsToKill += f.swingsToKill;
            if (e.EnemyName == "Quobble开发者") r.bossSwingsToKill = f.swingsToKill;
            r.fewestAttacksToDie = std::min(r.fewestAttacksToDie, f.attacksToDie);
            r.worstFightShare = std::max(r.worstFightShare, f.damageTaken / r.hero.maxHp);
            damageSum += f.damageTaken;
        }
        r.avgSwingsToKill /= band->ids.size();
        r.killsPerLife = r.hero.maxHp / (damageSum / band->ids.size());
        return r;
    }

    static inline WeaponHouseLoad weapons;
    static inline ArmorHouseLoad armors;
    static inline HeadwearHouseLoad heads;
    static inline PetHouseLoad pets;
    static inline JewelryHouseLoad jewelry;
    static inline EnemyWarehouseLoad enemies;
    static inline bool s_ok = false;
};

TEST_F(TableBalance, EmptyItemsGiveTheDocumentedBaseStats) {
    const auto& W = weapons.csvDataDic.at(1);
    Hero h1 = HeroStats(1, W, armors.csvDataDic.at(1), jewelry.csvDataDic.at(1),
                        heads.csvDataDic.at(1), pets.csvDataDic.at(1), 1);
    EXPECT_FLOAT_EQ(h1.maxHp, 16667);
    EXPECT_FLOAT_EQ(h1.atk, 12.65f);
    EXPECT_FLOAT_EQ(h1.def, 70);
    EXPECT_FLOAT_EQ(h1.rate, 13);
    Hero h100 = HeroStats(100, W, armors.csvDataDic.at(1), jewelry.csvDataDic.at(1),
                          heads.csvDataDic.at(1), pets.csvDataDic.at(1), 1);
    EXPECT_FLOAT_EQ(h100.maxHp, 16865);
    EXPECT_FLOAT_EQ(h100.atk, 176);
    EXPECT_FLOAT_EQ(h100.def, 466);
}

TEST_F(TableBalance, AHeroWithItsLevelsShopGearBeatsItsBand) {
    for (int L = 1; L <= 100; ++L) {
        BandResult best = Evaluate(L, Gear::Best);
        EXPECT_LT(best.worstFightShare, 0.1f) << "level " << L;
        EXPECT_GE(best.killsPerLife, 30.f) << "level " << L << ": a mini-game cycle on one life";
        EXPECT_LE(best.avgSwingsToKill, 15.f) << "level " << L;
        BandResult cheap = Evaluate(L, Gear::Cheapest);
        EXPECT_LT(cheap.worstFightShare, 0.2f) << "level " << L;
        EXPECT_GE(cheap.killsPerLife, 10.f) << "level " << L;
        EXPECT_GT(best.killsPerLife, cheap.killsPerLife) << "level " << L;
    }
}

TEST_F(TableBalance, AHeroWithoutGearIsSafeAtFirstAndThreatenedLater) {
    for (int L = 1; L <= 9; ++L)
        EXPECT_GE(Evaluate(L, Gear::None).killsPerLife, 100.f) << "a new player starts bare-handed";
    for (int L = 50; L <= 100; ++L) {
        BandResult bare = Evaluate(L, Gear::None);
        EXPECT_LE(bare.killsPerLife, 8.f) << "level " << L;
        EXPECT_GE(Evaluate(L, Gear::Best).killsPerLife, 5 * bare.killsPerLife) << "level " << L;
        EXPECT_GE(bare.avgSwingsToKill, 2.5f * Evaluate(L, Gear::Best).avgSwingsToKill) << L;
    }
    for (int L = 90; L <= 100; ++L)
        EXPECT_GE(Evaluate(L, Gear::None).worstFightShare, 0.25f) << "level " << L;
}

TEST_F(TableBalance, ShopPricesKeepStepWithKillCoins) {
    auto check = [](const auto& dic, const std::vector<tabletest::LevelBand>& bands) {
        for (const auto& band : bands) {
            float levelUp = static_cast<float>(LevelUpPrice(band.fromLevel));
            for (int id : band.ids) {
                EXPECT_GE(dic.at(id).Price, 0.5f * levelUp) << "ID " << id;
                EXPECT_LE(dic.at(id).Price, 5.f * levelUp) << "ID " << id;
            }
        }
    };
    check(weapons.csvDataDic, tabletest::WeaponShopBands());
    check(armors.csvDataDic, tabletest::ArmorShopBands());
}

// Not a check: the figures for docs/balance.md.
TEST_F(TableBalance, PrintTheBalanceTable) {
    std::printf(
        "\n| level | gear | max hp | atk | def | rate | swings to kill (avg / boss) | "
        "enemy attacks to die | worst fight | kills per life |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
    for (int L : {1, 10, 50, 100}) {
        for (Gear g : {Gear::None, Gear::Cheapest, Gear::Best}) {
            BandResult r = Evaluate(L, g);
            std::printf(
                "| %d | %s | %.0f | %.1f | %.0f | %.1f | %.1f / %d | %d | %.1f %% | %.1f |\n", L,
                GearName(g), r.hero.maxHp, r.hero.atk, r.hero.def, r.hero.rate, r.avgSwingsToKill,
                r.bossSwingsToKill, r.fewestAttacksToDie, 100 * r.worstFightShare, r.killsPerLife);
        }
    }
    std::printf(
        "\n| hero levels | enemy IDs | kills per life, fewest in the band: none / cheapest / "
        "best | at level |\n");
    std::printf("|---|---|---|---|\n");
    for (const auto& band : tabletest::EnemyBands()) {
        float fewest[3] = {1e30f, 1e30f, 1e30f};
        int atLevel = band.fromLevel;
        for (int L = std::max(1, band.fromLevel); L <= band.toLevel; ++L) {
            int g = 0;
            for (Gear gear : {Gear::None, Gear::Cheapest, Gear::Best}) {
                float kills = Evaluate(L, gear).killsPerLife;
                if (gear == Gear::Best && kills < fewest[2]) atLevel = L;
                fewest[g] = std::min(fewest[g], kills);
                ++g;
            }
        }
        std::printf("| %d-%d | %d-%d | %.1f / %.1f / %.1f | %d |\n", band.fromLevel, band.toLevel,
                    band.ids.front(), band.ids.back(), fewest[0], fewest[1], fewest[2], atLevel);
    }
    std::printf(
        "\n| shop levels | weapon prices | armor prices | level-up price | coins a kill "
        "| best weapon lasts (kills) | best armor lasts (kills) |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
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
        std::printf(
            "| %d-%d | %.0f / %.0f / %.0f | %.0f / %.0f / %.0f | %d | %.0f | %.0f | %.0f |\n",
            wb.fromLevel, wb.toLevel, weapons.csvDataDic.at(wb.ids[0]).Price,
            weapons.csvDataDic.at(wb.ids[1]).Price, bestWeapon.Price,
            armors.csvDataDic.at(ab.ids[0]).Price, armors.csvDataDic.at(ab.ids[1]).Price,
            bestArmor.Price, LevelUpPrice(L), AverageKillCoins(L),
            bestWeapon.Durable * 11 / best.avgSwingsToKill,
            bestArmor.Durable * 16.5f / (attacksPerFight * 0.91f));
    }
}

}  // namespace
