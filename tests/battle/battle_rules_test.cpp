// The battle's numbers: damage, the hit split, lunge times, the level band,
// kill coins, the level-up price and training.

#include <gtest/gtest.h>

#include "battle/battle_rules.h"
#include "engine/core/random.h"

using namespace battle;

// Checks the battle formulas directly, with no scene or saved state. Fixed formulas are compared
// with tables whose rows sit close to the limits where a result changes. Random ones are seeded
// through InitState first, so a failure repeats, and are then drawn often enough to show their
// range or share. The damage rows fit attack x T / (T + defence) with T = 300 when the last
// argument is 2: defence 100 gives 75, defence 300 gives 50.
TEST(BattleDamage, DefenceEqualToTheLevelTermHalvesTheDamage) {
    EXPECT_FLOAT_EQ(BaseDamage(100, 100, 2), 75.f);
    EXPECT_FLOAT_EQ(BaseDamage(100, 0, 1), 100.f);
    EXPECT_FLOAT_EQ(BaseDamage(100, 300, 2), 50.f);
    eng::Random::InitState(3);
    for (int i = 0; i < 2000; ++i) {
        const float s = Spread(75.f);
        ASSERT_GE(s, 67.5f);
        ASSERT_LE(s, 82.5f);
        ASSERT_GE(s * 1.5f, 101.25f);
        ASSERT_LE(s * 1.5f, 123.75f);
    }
}

TEST(BattleDamage, RollsSplitIntoMissNormalAndCritical) {
    // A first roll of 91 misses even with the lowest second roll; at 90 or below the second roll
    // decides between normal and critical.
    EXPECT_EQ(RollFrom(90, 99), HitRoll::Crit);
    EXPECT_EQ(RollFrom(91, 0), HitRoll::Miss);
    EXPECT_EQ(RollFrom(0, 89), HitRoll::Normal);
    eng::Random::InitState(11);
    int miss = 0, crit = 0;
    const int n = 100000;
    for (int i = 0; i < n; ++i) {
        const int r1 = eng::Random::Range(0, 100);
        const int r2 = eng::Random::Range(0, 100);
        HitRoll r = RollFrom(r1, r2);
        miss += r == HitRoll::Miss;
        crit += r == HitRoll::Crit;
    }
    // The first roll misses on 91 to 99, nine values in 100. A tenth of the remaining 91% are
    // critical, hence 0.91 x 0.1 = 0.091 and not 0.1.
    EXPECT_NEAR(miss / double(n), 0.09, 0.005);
    EXPECT_NEAR(crit / double(n), 0.091, 0.005);
}

TEST(BattleTiming, LungeTimesFollowTheAttackInterval) {
    // Both lunges take half the interval, but the hero's is held between 0.05 and 0.1 while the
    // enemy's is only capped at 0.15: an interval of 0.08 gives 0.05 and 0.04.
    struct Case {
        float rateRead, hero, enemy;
    } cases[] = {{0.15f, 0.075f, 0.075f}, {0.3f, 0.1f, 0.15f}, {0.08f, 0.05f, 0.04f},
                 {0.2f, 0.1f, 0.1f},      {1.f, 0.1f, 0.15f},  {0.1f, 0.05f, 0.05f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(HeroLungeDuration(c.rateRead), c.hero) << c.rateRead;
        EXPECT_FLOAT_EQ(EnemyLungeDuration(c.rateRead), c.enemy) << c.rateRead;
    }
}

TEST(EnemyBand, EdgesOfTheBandTable) {
    // Level 100 shares the band that starts at 90, and a level outside 0 to 100 falls back to the
    // single id 1.
    struct Case {
        int level, lo, hi;
    } cases[] = {{0, 1, 7},     {5, 1, 7},    {9, 1, 7},    {10, 11, 18},
                 {19, 11, 18},  {80, 81, 90}, {89, 81, 90}, {90, 91, 99},
                 {100, 91, 99}, {101, 1, 1},  {-1, 1, 1}};
    for (const Case& c : cases) {
        auto [lo, hi] = EnemyIdRange(c.level);
        EXPECT_EQ(lo, c.lo) << c.level;
        EXPECT_EQ(hi, c.hi) << c.level;
    }
    eng::Random::InitState(5);
    bool sawLo = false, sawHi = false;
    for (int i = 0; i < 500; ++i) {
        const int id = DrawEnemyId(100);
        ASSERT_GE(id, 91);
        ASSERT_LE(id, 99);
        sawLo |= id == 91;
        sawHi |= id == 99;
    }
    EXPECT_TRUE(sawLo && sawHi) << "both ends of a band are drawn";
}

TEST(KillCoins, ByBandAndFactor) {
    // With b = level / 10 in whole numbers, the rows fit (15 + 5b + a draw below 10b) x both
    // factors, cut to a whole number only at the end: 15 x 1.5 x 3 = 67.5 pays 67.
    struct Case {
        int level;
        float factor;
        int lo, hi;
    } cases[] = {{0, 1, 45, 45},    {9, 1, 45, 45},     {10, 1, 60, 87},  {45, 2, 210, 444},
                 {99, 1, 180, 447}, {100, 1, 195, 492}, {5, 1.5f, 67, 67}};
    eng::Random::InitState(9);
    for (const Case& c : cases) {
        int seenLo = 1 << 30, seenHi = -1;
        for (int i = 0; i < 3000; ++i) {
            const int coins = KillCoins(c.level, c.factor, 3);
            seenLo = std::min(seenLo, coins);
            seenHi = std::max(seenHi, coins);
        }
        EXPECT_EQ(seenLo, c.lo) << "level " << c.level;
        EXPECT_EQ(seenHi, c.hi) << "level " << c.level;
    }
}

TEST(LevelUpPrice, TellingRows) {
    struct Case {
        int level, price;
    } cases[] = {{1, 48}, {2, 52}, {5, 66}, {10, 97}, {20, 209}, {50, 2110}, {99, 91657}};
    for (const Case& c : cases) EXPECT_EQ(LevelUpPrice(c.level), c.price) << c.level;
}

TEST(Training, RewardByLevel) {
    struct Case {
        int level, stones;
    } cases[] = {{1, 0},  {68, 0},  {69, 3},  {70, 3},  {74, 3},  {75, 5},
                 {84, 8}, {89, 12}, {94, 16}, {95, 20}, {100, 20}};
    for (const Case& c : cases) EXPECT_EQ(TrainingReward(c.level), c.stones) << c.level;
}

TEST(NumberFormat, ZeroFormatRoundsHalvesAwayFromZero) {
    EXPECT_EQ(FormatZero(12.65f), "13");
    // Rounding halves to even would print 0 here and -2 on the next row.
    EXPECT_EQ(FormatZero(0.5f), "1");
    EXPECT_EQ(FormatZero(-2.5f), "-3");
    EXPECT_EQ(FormatZero(-0.4f), "0");
    EXPECT_EQ(FormatZero(16667.f), "16667");
}
