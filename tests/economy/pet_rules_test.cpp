// The pets' rules as plain functions: the bag of five, the summoning and
// strengthening draws, prices and outcomes by level, and the texts built
// from them.

#include <gtest/gtest.h>

#include <map>

#include "economy/pet_rules.h"
#include "engine/core/random.h"

using namespace pets;

// The seed is fixed, so the 30000 draws and their counts are the same on each run. With 30 ids
// each should come up 30000 / 30 = 1000 times.
TEST(PetRules, TheSummonDrawsOnlyTheThirtyGuardiansAndEachAboutEquallyOften) {
    eng::Random::InitState(7);
    std::map<int, int> seen;
    const int draws = 30000;
    for (int i = 0; i < draws; ++i) ++seen[DrawPetID()];
    // std::map keeps its keys sorted, so begin() and rbegin() hold the smallest and largest id
    // drawn. Thirty distinct ids between 2 and 31 leave no gap, because 31 - 2 + 1 = 30.
    ASSERT_EQ(seen.size(), 30u);
    EXPECT_EQ(seen.begin()->first, 2);
    EXPECT_EQ(seen.rbegin()->first, 31);
    // A fair draw has a standard deviation of about 31 here, so the margin of 150 is nearly five
    // deviations wide: a skewed table fails, while ordinary scatter passes.
    for (auto [id, n] : seen) {
        EXPECT_GT(n, 850) << id;  // 1000 expected
        EXPECT_LT(n, 1150) << id;
    }
    EXPECT_EQ(SummonOddsText(), "30种守护神出现的机会均等，每种1/30");
}

// The roll runs from 0 to 100 with both ends included, which makes 101 values. Level 1 succeeds on
// 0 to 80, so 81 of them. With 101000 draws each value is expected 1000 times, and dividing the
// successes by 1000 gives a figure near 81.
TEST(PetRules, TheStrengthenDrawCoversBothEndsAndLevelOneSucceedsEightyOneTimesIn101) {
    eng::Random::InitState(3);
    const int draws = 101000;
    int successes = 0, zeros = 0, hundreds = 0;
    for (int i = 0; i < draws; ++i) {
        const int r = DrawStrengthenRoll();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 100);
        zeros += r == 0;
        hundreds += r == 100;
        successes += SingleOutcome(1, r).success;
    }
    EXPECT_GT(zeros, 0);
    EXPECT_GT(hundreds, 0);
    EXPECT_NEAR(successes / 1000.0, 81.0, 1.5);
}

// The rows sit on both sides of a threshold wherever the odds change. The highest winning roll is
// included: at level 10, roll 40 wins and 41 fails, so 41 of 101 rolls win. A failure keeps the
// level up to 9, costs one level from 10 to 20, and at 21 reports PetDies with the level left at
// 21.
TEST(PetRules, OutcomesByLevelAndDraw) {
    struct Case {
        int level, r;
        bool success;
        int after;
        Failure failure;
        const char* odds;
    } cases[] = {
        {1, 80, true, 2, Failure::None, "81/101"},
        {4, 81, false, 4, Failure::None, "81/101"},
        {5, 60, true, 6, Failure::None, "61/101"},
        {9, 61, false, 9, Failure::None, "61/101"},
        {10, 40, true, 11, Failure::None, "41/101"},
        {10, 41, false, 9, Failure::LoseLevel, "41/101"},  // never below 9
        {12, 100, false, 11, Failure::LoseLevel, "41/101"},
        {13, 30, true, 14, Failure::None, "31/101"},
        {14, 31, false, 13, Failure::LoseLevel, "31/101"},
        {15, 20, true, 16, Failure::None, "21/101"},
        {16, 21, false, 15, Failure::LoseLevel, "21/101"},
        {17, 10, true, 18, Failure::None, "11/101"},
        {18, 11, false, 17, Failure::LoseLevel, "11/101"},
        {19, 5, true, 20, Failure::None, "6/101"},
        {19, 6, false, 18, Failure::LoseLevel, "6/101"},
        {20, 5, true, 21, Failure::None, "6/101"},
        {20, 6, false, 19, Failure::LoseLevel, "6/101"},
        {21, 3, true, 22, Failure::None, "4/101"},
        {21, 4, false, 21, Failure::PetDies, "4/101"},
    };
    for (const Case& c : cases) {
        const Outcome o = SingleOutcome(c.level, c.r);
        EXPECT_EQ(o.success, c.success) << c.level << " r=" << c.r;
        EXPECT_EQ(o.level, c.after) << c.level << " r=" << c.r;
        EXPECT_EQ(o.failure, c.failure) << c.level << " r=" << c.r;
        EXPECT_EQ(OddsText(c.level), c.odds) << c.level;
    }
}

// Rows stand at the edges of the price steps: 9 and 10 switch the currency, 19 and 20 raise the
// single price. Up to 19 the triple costs three singles; from 20 on it is reported as 0, not as 9.
TEST(PetRules, PricesByLevel) {
    struct Case {
        int level;
        Currency currency;
        int single, triple;
    } cases[] = {{1, Currency::Diamond, 10, 30},  {9, Currency::Diamond, 10, 30},
                 {10, Currency::SoulStone, 2, 6}, {19, Currency::SoulStone, 2, 6},
                 {20, Currency::SoulStone, 3, 0}, {25, Currency::SoulStone, 3, 0}};
    for (const Case& c : cases) {
        const Price p = StrengthenPrice(c.level);
        EXPECT_EQ(p.currency, c.currency) << c.level;
        EXPECT_EQ(p.single, c.single) << c.level;
        EXPECT_EQ(p.triple, c.triple) << c.level;
    }
}

// Slots behind the exiled pet move down by one, so an equipped index beyond it must drop too:
// exiling slot 0 with 2 equipped gives 1. Exiling the equipped pet itself gives -1, the same value
// that stands for nothing equipped.
TEST(PetRules, ExileClosesTheGapAndTellsWhereTheEquippedPetWent) {
    struct Case {
        const char* what;
        int slot, equipped, equippedAfter;
    } cases[] = {
        {"before the equipped slot", 0, 2, 1},
        {"the equipped slot", 2, 2, -1},
        {"after the equipped slot", 3, 2, 2},
        {"nothing equipped", 1, -1, -1},
    };
    for (const Case& c : cases) {
        Bag bag;
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(TakeIntoBag(bag, i, 10 + i));
        // Levels are set after the pets are taken, since taking a pet puts its slot at level 1.
        // The fifth slot stays free.
        bag.levels = {3, 4, 5, 6, 1};
        EXPECT_EQ(ExileFromBag(bag, c.slot, c.equipped), c.equippedAfter) << c.what;
        std::vector<int> ids, levels;
        // Builds the expected bag by skipping the exiled slot. For slot 2 that is ids 10, 11, 13,
        // 1, 1 and levels 3, 4, 6, 1, 1, with id 1 and level 1 filling the two free slots at the
        // end.
        for (int i = 0; i < 4; ++i)
            if (i != c.slot) ids.push_back(10 + i), levels.push_back(3 + i);
        ids.insert(ids.end(), {1, 1});
        levels.insert(levels.end(), {1, 1});
        EXPECT_EQ(std::vector<int>(bag.ids.begin(), bag.ids.end()), ids) << c.what;
        EXPECT_EQ(std::vector<int>(bag.levels.begin(), bag.levels.end()), levels) << c.what;
    }
}

TEST(PetRules, AFullBagRefusesAndATakenPetStartsAtLevelOne) {
    Bag bag;
    bag.levels[2] = 7;  // a damaged free slot must not hand its level on
    ASSERT_TRUE(TakeIntoBag(bag, 2, 9));
    EXPECT_EQ(bag.ids[2], 9);
    EXPECT_EQ(bag.levels[2], 1);
    Bag full;
    for (int i = 0; i < kBagSize; ++i) ASSERT_TRUE(TakeIntoBag(full, i, 2 + i));
    const Bag before = full;
    // kBagSize is one past the last valid slot index. The refusal must also leave ids and levels
    // as they were, hence the copy taken before the call.
    EXPECT_FALSE(TakeIntoBag(full, kBagSize, 20));
    EXPECT_EQ(full.ids, before.ids);
    EXPECT_EQ(full.levels, before.levels);
}

// Each fraction is multiplied by the level and shown as a percentage: 0.05 at level 3 becomes
// 15.0%. A bonus of zero is still printed.
TEST(PetRules, BonusTextBreaksLinesAtTAndMultipliesByTheLevel) {
    EquipmentHouse pet;
    pet.Detailed = "灵巧t基础 生命+200";
    pet.HPPercent = 0.05f;
    pet.DefPercent = 0.01f;
    pet.AtkPercent = 0.f;
    pet.RatePercent = 0.02f;
    EXPECT_EQ(BonusText(pet, 3),
              "灵巧\n基础 生命+200\n 血量+15.0%，防御+3.0%\n 攻击力+0.0%，攻击速度+6.0%");
    // The float nearest to 14.95 is slightly below it, about 14.9499998. Printing that exact value
    // with one decimal would give 14.9, so the expected 15.0 pins the rounding as well as the
    // number of digits.
    EXPECT_EQ(FormatOneDecimal(14.95f), "15.0");
    EXPECT_EQ(FormatOneDecimal(0.04f), "0.0");
}
