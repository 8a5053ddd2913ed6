#pragma once
// The battle's numbers as plain functions, so that the behaviours and the
// tests share one copy: the damage rule, lunge durations, the level band of
// enemies, the kill-coin rule, the level-up price, the training reward and
// the "0" number format of the status texts.

#include <string>
#include <utility>

namespace battle {

/// The attack rate is counted in tenths of attacks per second.
inline constexpr float kRateScale = 10.f;
/// Seconds between two attacks of a fighter at `rate` (> 0).
constexpr float AttackInterval(float rate) {
    return kRateScale / rate;
}
/// A strike's damage is drawn within this share of its base either side.
inline constexpr float kDamageSpread = 0.1f;
/// A critical hit deals this many times the damage drawn.
inline constexpr float kCritFactor = 1.5f;
/// Levels a fallen hero above this level loses (at or below it: none).
inline constexpr int kDeathLevelLoss = 10;

/// Damage before the spread: atk * (100 - 100 * def / (def + 50 * lv + 200)) / 100,
/// in 32-bit floats in that order.
float BaseDamage(float atk, float def, float lv);
/// A uniformly random float in [hurt - 0.1 hurt, hurt + 0.1 hurt].
float Spread(float hurt);

/// Outcome of one attack roll.
enum class HitRoll { Miss, Normal, Crit };
/// r1 and r2 are the two draws 0-99: r1 > 90 misses, else r2 >= 90 is critical.
HitRoll RollFrom(int r1, int r2);

/// The hero's lunge time for its attack interval `rateRead`.
float HeroLungeDuration(float rateRead);
/// The enemy's lunge (and return) time for its attack interval.
float EnemyLungeDuration(float rateRead);

/// The enemy IDs (both ends included) the hero's level draws from;
/// a level outside 0-100 gives {1, 1}.
std::pair<int, int> EnemyIdRange(int heroLevel);
/// One ID drawn uniformly from EnemyIdRange.
int DrawEnemyId(int heroLevel);

/// The kill-coin draw bounds for the hero's level: R in [lo, hi), lo == hi
/// meaning R = lo. Held at the int limits for any level.
std::pair<int, int> KillCoinRange(int heroLevel);
/// Coins paid for a kill: factor * magnification * R, truncated and held at
/// the int limits.
int KillCoins(int heroLevel, float killRewardFactor, int magnification);

/// Coins the next level costs: 45 * 1.08^level in single precision, truncated
/// (held at INT_MAX).
int LevelUpPrice(int level);

/// Soul stones training pays at `level`; 0 when the level is too low.
/// Level 69 counts as the first band (3), so no level leaves the button dead.
int TrainingReward(int level);
/// Lowest level that may train.
inline constexpr int kTrainingMinLevel = 69;

/// A fighter's stat by name, as the status panels and the damage rule ask
/// for it: "hp", "maxhp", "atk", "def", "rate" (clamped to 0-100), "lv";
/// any other name gives 1.
struct FighterStats {
    float hp, maxHp, def, atk, rate;
    int level;
};
/// See FighterStats above.
float StatByName(const FighterStats& f, const std::string& name);

/// A number with the format "0": rounded to the nearest whole number,
/// halves away from zero.
std::string FormatZero(float value);

}  // namespace battle
