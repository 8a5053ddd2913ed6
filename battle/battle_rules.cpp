/*
 * Works out damage, hit outcomes, enemy choice, prices and rewards from plain arguments, keeping
 * no state between calls. BaseDamage gives the middle value that Spread varies, and RollFrom turns
 * two draws into an outcome. DrawEnemyId and KillCoins draw from the ranges computed just before
 * them.
 */
#include "battle/battle_rules.h"

#include <cmath>

#include "engine/core/random.h"
#include "frame/saturating.h"

namespace battle {

float BaseDamage(float atk, float def, float lv) {
    const float denom = def + 50.f * lv + 200.f;
    // With def 250 and lv 1, denom is 500 and share is 50, so atk 40 deals 20. Non-negative def
    // and lv keep denom at 200 or more.
    const float share = 100.f - 100.f * def / denom;
    return atk * share / 100.f;
}

float Spread(float hurt) {
    return eng::Random::Range(hurt - kDamageSpread * hurt, hurt + kDamageSpread * hurt);
}

HitRoll RollFrom(int r1, int r2) {
    // Draws 91-99 miss, 9 in 100; of the rest, r2 from 90 to 99 makes 10 in 100 critical.
    if (r1 > 90) return HitRoll::Miss;
    return r2 >= 90 ? HitRoll::Crit : HitRoll::Normal;
}

float HeroLungeDuration(float rateRead) {
    // The pieces meet at their limits: 0.2 gives 0.1 and 0.1 gives 0.05, so the time never jumps.
    if (rateRead > 0.2f) return 0.1f;
    if (rateRead >= 0.1f) return rateRead * 0.5f;
    return 0.05f;
}

float EnemyLungeDuration(float rateRead) {
    return rateRead > 0.3f ? 0.15f : rateRead * 0.5f;
}

std::pair<int, int> EnemyIdRange(int heroLevel) {
    struct Band {
        int fromLevel, toLevel, firstId, lastId;
    };
    // The level bands must stay free of gaps, since an uncovered level falls through to {1, 1}.
    // The last band spans eleven levels, to include 100.
    static constexpr Band kBands[] = {
        {0, 9, 1, 7},     {10, 19, 11, 18}, {20, 29, 21, 27}, {30, 39, 31, 39}, {40, 49, 41, 48},
        {50, 59, 51, 57}, {60, 69, 61, 68}, {70, 79, 71, 79}, {80, 89, 81, 90}, {90, 100, 91, 99},
    };
    for (const Band& b : kBands)
        if (heroLevel >= b.fromLevel && heroLevel <= b.toLevel) return {b.firstId, b.lastId};
    return {1, 1};
}

int DrawEnemyId(int heroLevel) {
    auto [lo, hi] = EnemyIdRange(heroLevel);
    // The integer Range leaves out its upper end, hence the + 1.
    return eng::Random::Range(lo, hi + 1);
}

std::pair<int, int> KillCoinRange(int heroLevel) {
    // In 64 bits and held at the int limits: a level is 1-100 in play, but the
    // rule must not overflow for any int it is handed.
    const long long b = 10LL * (heroLevel / 10) + 10;
    // Level 25 gives b = 30 and bounds 25 and 45. Levels 0-9 give b = 10 and both bounds 15, the
    // equal case KillCoins handles without a draw.
    return {SaturatingInt(static_cast<double>(b + 10 - b / 2)),
            SaturatingInt(static_cast<double>(b + b / 2))};
}

int KillCoins(int heroLevel, float killRewardFactor, int magnification) {
    auto [lo, hi] = KillCoinRange(heroLevel);
    const int r = lo < hi ? eng::Random::Range(lo, hi) : lo;
    return SaturatingInt(killRewardFactor * static_cast<float>(magnification) *
                         static_cast<float>(r));
}

int LevelUpPrice(int level) {
    // Level 10 costs 45 * 2.1589 = 97.15, cut to 97.
    return SaturatingInt(45.f * std::pow(1.08f, static_cast<float>(level)));
}

int TrainingReward(int level) {
    if (level < kTrainingMinLevel) return 0;
    if (level <= 74) return 3;
    if (level <= 79) return 5;
    if (level <= 84) return 8;
    if (level <= 89) return 12;
    if (level <= 94) return 16;
    return 20;
}

float StatByName(const FighterStats& f, const std::string& name) {
    if (name == "hp") return f.hp;
    if (name == "def") return f.def;
    if (name == "atk") return f.atk;
    if (name == "rate") return f.rate <= 0.f ? 0.f : (f.rate >= 100.f ? 100.f : f.rate);
    if (name == "lv") return static_cast<float>(f.level);
    if (name == "maxhp") return f.maxHp;
    return 1.f;
}

std::string FormatZero(float value) {
    // Going through an integer drops the sign of small negatives: -0.3 shows as "0".
    const long r = std::lround(value);
    return std::to_string(r == 0 ? 0L : r);
}

}  // namespace battle
