// The promises the shipped tables make, checked with the balance calculator
// (tools/balance_table/balance_calc.h, which also prints the figures of
// docs/balance.md): a hero with the shop gear for its level beats its band's
// enemies, one without gear is threatened from the middle levels on, and
// prices stay in step with the level-up price.

#include <gtest/gtest.h>

#include <vector>

#include "game_ids.h"
#include "temp_tables.h"
#include "tools/balance_table/balance_calc.h"

namespace {
using namespace balance;

// Fixture whose calculator loads the shipped tables once for the suite, as SetUpTestSuite runs
// before the first test. The tests share it, so they should leave its tables unchanged; if loading
// failed, the fatal assertion in SetUp keeps every test body from running.
class TableBalance : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_ok = calc.Load(tabletest::ShippedDataRoot()); }
    void SetUp() override { ASSERT_TRUE(s_ok) << "the shipped tables must load"; }

    static inline Calculator calc;
    static inline bool s_ok = false;
};

TEST_F(TableBalance, EmptyItemsGiveTheDocumentedBaseStats) {
    const auto& W = calc.weapons.csvDataDic.at(1);
    Hero h1 = HeroStats(1, W, calc.armors.csvDataDic.at(1), calc.jewelry.csvDataDic.at(1),
                        calc.heads.csvDataDic.at(1), calc.pets.csvDataDic.at(1), 1);
    EXPECT_FLOAT_EQ(h1.maxHp, 16667);
    EXPECT_FLOAT_EQ(h1.atk, 12.65f);
    EXPECT_FLOAT_EQ(h1.def, 70);
    EXPECT_FLOAT_EQ(h1.rate, 13);
    // Only the level differs from h1. Over the 99 levels hp gains 198, atk 163.35 and def 396, or
    // 2, 1.65 and 4 a level on average.
    Hero h100 = HeroStats(100, W, calc.armors.csvDataDic.at(1), calc.jewelry.csvDataDic.at(1),
                          calc.heads.csvDataDic.at(1), calc.pets.csvDataDic.at(1), 1);
    EXPECT_FLOAT_EQ(h100.maxHp, 16865);
    EXPECT_FLOAT_EQ(h100.atk, 176);
    EXPECT_FLOAT_EQ(h100.def, 466);
}

TEST_F(TableBalance, AHeroWithItsLevelsShopGearBeatsItsBand) {
    for (int L = 1; L <= 100; ++L) {
        BandResult best = calc.Evaluate(L, Gear::Best);
        EXPECT_LT(best.worstFightShare, 0.1f) << "level " << L;
        EXPECT_GE(best.killsPerLife, 30.f) << "level " << L << ": a mini-game cycle on one life";
        EXPECT_LE(best.avgSwingsToKill, 15.f) << "level " << L;
        BandResult cheap = calc.Evaluate(L, Gear::Cheapest);
        EXPECT_LT(cheap.worstFightShare, 0.2f) << "level " << L;
        EXPECT_GE(cheap.killsPerLife, 10.f) << "level " << L;
        // Strictly more, so the test also fails at a level where the cheapest and the best gear
        // come out the same.
        EXPECT_GT(best.killsPerLife, cheap.killsPerLife) << "level " << L;
    }
}

TEST_F(TableBalance, AHeroWithoutGearIsSafeAtFirstAndThreatenedLater) {
    // Without gear, levels 10 to 49 carry no limit here; the next checks start at 50.
    for (int L = 1; L <= 9; ++L)
        EXPECT_GE(calc.Evaluate(L, Gear::None).killsPerLife, 100.f)
            << "a new player starts bare-handed";
    for (int L = 50; L <= 100; ++L) {
        BandResult bare = calc.Evaluate(L, Gear::None);
        EXPECT_LE(bare.killsPerLife, 8.f) << "level " << L;
        // With the bare hero at the limit of 8 kills, the best gear must reach 40, above the 30
        // the previous test asks for.
        EXPECT_GE(calc.Evaluate(L, Gear::Best).killsPerLife, 5 * bare.killsPerLife)
            << "level " << L;
        EXPECT_GE(bare.avgSwingsToKill, 2.5f * calc.Evaluate(L, Gear::Best).avgSwingsToKill) << L;
    }
    for (int L = 90; L <= 100; ++L)
        EXPECT_GE(calc.Evaluate(L, Gear::None).worstFightShare, 0.25f) << "level " << L;
}

TEST_F(TableBalance, ShopPricesKeepStepWithKillCoins) {
    auto check = [](const auto& dic, const std::vector<tabletest::LevelBand>& bands) {
        for (const auto& band : bands) {
            // Each band is measured by its lowest level alone: if LevelUpPrice(11) were 200, the
            // offers for levels 11 to 20 would have to cost between 100 and 1000, both included.
            float levelUp = static_cast<float>(LevelUpPrice(band.fromLevel));
            for (int id : band.ids) {
                EXPECT_GE(dic.at(id).Price, 0.5f * levelUp) << "ID " << id;
                EXPECT_LE(dic.at(id).Price, 5.f * levelUp) << "ID " << id;
            }
        }
    };
    check(calc.weapons.csvDataDic, tabletest::WeaponShopBands());
    check(calc.armors.csvDataDic, tabletest::ArmorShopBands());
}

}  // namespace
