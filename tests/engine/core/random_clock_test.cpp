// Random ranges and the injectable clock.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/clock.h"
#include "engine/core/random.h"

using namespace eng;

TEST(Random, IntegerRangesExcludeTheUpperBoundAndEqualBoundsGiveTheLower) {
    Random::InitState(7);
    std::set<int> seen;
    // With five possible values, 2000 draws make a missing one practically impossible, and the
    // fixed seed makes the outcome repeatable.
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u) << "every value of [-2, 3) drawn";
    // The range [4, 4) holds no value, so the lower bound comes back. Reversed bounds are treated
    // alike: (9, 2) gives 9.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(9, 2), 9);
    EXPECT_EQ(Random::Range(0, 1), 0);
}

TEST(Random, FloatRangesIncludeBothEndsAndASeedRepeats) {
    Random::InitState(3);
    for (int i = 0; i < 1000; ++i) {
        float f = Random::Range(0.9f, 1.1f);
        ASSERT_GE(f, 0.9f);
        ASSERT_LE(f, 1.1f);
    }
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    Random::InitState(42);
    std::vector<int> a, b;
    for (int i = 0; i < 50; ++i) a.push_back(Random::Range(0, 1000));
    // The same seed again must restart the sequence from its beginning, whatever was drawn in
    // between.
    Random::InitState(42);
    for (int i = 0; i < 50; ++i) b.push_back(Random::Range(0, 1000));
    EXPECT_EQ(a, b);
}

TEST(Clock, InjectedTimeAdvancesAcrossMidnightMonthAndYear) {
    Clock::SetFixed({2026, 12, 31, 23, 59, 30});
    LocalDateTime t = Clock::Now();
    EXPECT_EQ(t.dayOfYear, 365);
    EXPECT_EQ(t.SecondsToMidnight(), 30);
    EXPECT_EQ(t.ToString(), "2026/12/31 23:59:30");
    // 30 seconds reach midnight and one more gives 00:00:01, carrying into day, month and year at
    // once.
    Clock::Advance(31);
    t = Clock::Now();
    EXPECT_EQ(t.year, 2027);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.second, 1);
    EXPECT_EQ(t.dayOfYear, 1);
    EXPECT_EQ(t.dayOfWeek, 5) << "1 January 2027 is a Friday";
    Clock::SetFixed({2028, 2, 28, 12, 0, 0});
    Clock::Advance(86400);
    EXPECT_EQ(Clock::Now().day, 29) << "leap day";
    // The clock is global, so a fixed time would leak into later tests.
    Clock::UseSystem();
    EXPECT_GE(Clock::Now().year, 2024);
}
