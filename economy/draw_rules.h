#pragma once
// The diamond draw's rules as plain functions the panel and the tests share:
// the built-in outcome table of the 16-cell wheel, the highlight's steps and
// intervals, the amounts each outcome grants, and the odds the info page
// shows, counted from the wheel itself.

#include <array>
#include <vector>

#include "frame/saved_fields.h"

namespace draw {

/// Seconds both buff outcomes last, and their factors (the saved state
/// accepts exactly these on load).
inline constexpr float kBuffSec = 60.f;
inline constexpr float kKillRewardFactor = saved::kKillRewardBuffFactor;
inline constexpr float kEnemyAttackFactor = saved::kEnemyAttackUpBuffFactor;
/// Amount ranges of the outcomes, both ends included: the percentage of the
/// balance, the coins, the diamonds.
inline constexpr int kPercentMin = 5, kPercentMax = 30;
inline constexpr int kCoinMin = 55, kCoinMax = 2221;
inline constexpr int kDiamondMin = 1, kDiamondMax = 2;
/// Potions the potion outcomes give and take.
inline constexpr int kPotionsGiven = 3;
inline constexpr int kPotionsTaken = 1;

/// Cells on the wheel.
inline constexpr int kCellCount = 16;
/// Outcome code of each cell, in running order.
inline constexpr std::array<int, kCellCount> kBuiltInTable = {1,  4, 8, 4,  6, 5,  8, 8,
                                                              12, 3, 4, 10, 6, 11, 8, 4};

/// Outcome codes (the labels of the scene are indexed by code - 1).
enum Outcome {
    kKillReward = 1,
    kCoinPercent = 2,
    kCoinHalf = 3,
    kCoinGain = 4,
    kFullHealth = 5,
    kDiamondGain = 6,
    kCoinDouble = 7,
    kNothing = 8,
    kEnemyAttackUp = 10,
    kRepairOne = 11,
    kPotionGain = 12,
    kPotionLoss = 13,
};
/// Highest outcome code of the vocabulary (the label list holds this many).
inline constexpr int kMaxCode = 13;

/// First interval of the highlight and how much each step adds, seconds.
inline constexpr float kFirstStepSec = 0.02f;
inline constexpr float kStepGrowthSec = 0.001f;
/// Seconds every outcome's tip stays.
inline constexpr float kTipSec = 4.f;

/// Steps the highlight makes to stop on `endValue`: one full turn plus it.
int StepsFor(int endValue);
/// Whether the outcome is good news for the player (fanfare) or bad (groan);
/// `kNothing` and codes outside the vocabulary are neither.
bool IsGain(int code);
/// See IsGain: the outcomes that are bad news (groan).
bool IsLoss(int code);

/// Coins lost by halving `coins`: coins / 2, cut towards zero, never below 0.
int HalfOf(int coins);
/// Coins the percentage outcome grants: p % of `coins` in single precision,
/// cut towards zero.
int PercentOf(int percent, int coins);
/// `gain` limited so `coins + gain` stays a 32-bit balance.
int CappedGain(int coins, int gain);

/// One line of the odds page: an outcome code and the cells that carry it.
struct Odds {
    int code;
    int cells;
};
/// The codes the wheel carries, in code order, each with its number of cells
/// out of `table.size()`. Codes outside 1..kMaxCode are counted as well.
std::vector<Odds> OddsOf(const std::vector<int>& table);

}  // namespace draw
