// The rules both mini-games share: the clock's length with and without lost
// seconds, kill and catch coins by hero level, the weighted pick.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/core/random.h"
#include "minigames/mini_game_rules.h"

using namespace minigames;

namespace {
constexpr float kDt = 1.f / 60.f;

// Frames until TickClock reports the end; a second is lost (as when an
// enemy reaches the hero) on the first frame the clock shows each value of
// `lossesAt`.
int FramesToEnd(int secondsLeft, std::vector<int> lossesAt) {
    float timer = 0.f;
    for (int frame = 1; frame < 60 * 120; ++frame) {
        if (TickClock(kDt, timer, secondsLeft, nullptr, nullptr)) return frame;
        for (int& at : lossesAt)
            if (at == secondsLeft) {
                --secondsLeft;
                at = 1000;  // spent
                break;
            }
    }
    return -1;
}
}  // namespace

TEST(MiniGameClock, EndsOnTheTickAfterZeroAndEachLostSecondShortensIt) {
    struct Case {
        const char* what;
        std::vector<int> lossesAt;  // seconds shown when one is lost
        float endSec;               // about
    } cases[] = {
        {"untouched", {}, 31.f},
        {"three seconds lost early", {29, 25, 20}, 28.f},
        // With 0 s shown, a loss takes the clock below 0; the next tick ends.
        {"lost in the last second", {0}, 31.f},
        {"two lost in the last second", {0, -1}, 31.f},
    };
    for (const Case& c : cases) {
        const int frames = FramesToEnd(30, c.lossesAt);
        // A counted second lasts at least one real second (the overshoot of
        // each tick is dropped), so the end comes at most a frame per tick late.
        EXPECT_GE(frames, static_cast<int>(c.endSec * 60.f) - 1) << c.what;
        EXPECT_LE(frames, static_cast<int>(c.endSec * 61.f) + 1) << c.what;
    }
}

TEST(MiniGameClock, AboveZeroKeepsTickingAndAtOrBelowZeroEndsWithoutCounting) {
    for (int left : {1, 0, -1, -3}) {
        float timer = 0.99f;
        int s = left;
        const bool ended = TickClock(0.02f, timer, s, nullptr, nullptr);
        EXPECT_EQ(ended, left <= 0) << left;
        EXPECT_EQ(s, left > 0 ? left - 1 : left) << "an end counts nothing: " << left;
    }
}

TEST(MiniGameRules, TimeChangeTexts) {
    EXPECT_EQ(TimeChangeText(-1), "时间-1");
    EXPECT_EQ(TimeChangeText(2), "时间+2");
    EXPECT_EQ(TimeChangeText(0), "时间+0");
}

TEST(MiniGameRules, KillAndCatchCoinsByHeroLevel) {
    struct Case {
        const char* what;
        int level;
        float killReward, magnification;
        int lo, hi;  // both reached over the draws
    } cases[] = {
        {"shooting kill, levels 1-9: R is 15", 1, 1.f, 4.f, 60, 60},
        {"shooting kill, level 9", 9, 1.f, 4.f, 60, 60},
        {"shooting kill, level 25: 4 x 25..44", 25, 1.f, 4.f, 100, 176},
        {"catch, levels 1-9: 0.18 x 15 truncated", 5, 1.f, 0.18f, 2, 2},
        {"catch, level 25, kill reward 2: trunc(0.36 R)", 25, 2.f, 0.18f, 9, 15},
    };
    for (const Case& c : cases) {
        eng::Random::InitState(7);
        int lo = 1 << 30, hi = -1;
        for (int i = 0; i < 4000; ++i) {
            const int v = MiniGameCoins(c.level, c.killReward, c.magnification);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            if (c.magnification == 4.f) {
                EXPECT_EQ(v % 4, 0) << c.what;
            }
        }
        EXPECT_EQ(lo, c.lo) << c.what;
        EXPECT_EQ(hi, c.hi) << c.what;
    }
}

TEST(MiniGameRules, WeightedPickSplitsEightySixTenFour) {
    for (auto [a, index] : {std::pair{0, 0}, {85, 0}, {86, 1}, {95, 1}, {96, 2}, {99, 2}})
        EXPECT_EQ(PickIndexForDraw(a), index) << a;
    eng::Random::InitState(11);
    std::array<int, 3> n{};
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i) ++n[PickIndex()];
    EXPECT_NEAR(n[0] / double(kDraws), 0.86, 0.005);
    EXPECT_NEAR(n[1] / double(kDraws), 0.10, 0.005);
    EXPECT_NEAR(n[2] / double(kDraws), 0.04, 0.005);
}

TEST(MiniGameRules, RewardDiamondsAreOneOrTwo) {
    eng::Random::InitState(3);
    std::array<int, 3> n{};
    for (int i = 0; i < 2000; ++i) {
        const int d = RewardDiamonds();
        ASSERT_TRUE(d == 1 || d == 2) << d;
        ++n[d];
    }
    EXPECT_GT(n[1], 900);
    EXPECT_GT(n[2], 900);
}
