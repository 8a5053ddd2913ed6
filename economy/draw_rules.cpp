/*
 * Arithmetic and classification for the diamond draw; each function depends on its arguments alone
 * and keeps no state, so calls may come in any order.
 */
#include "economy/draw_rules.h"

#include <algorithm>
#include <climits>
#include <map>

namespace draw {

int StepsFor(int endValue) {
    return endValue + kCellCount;
}

bool IsGain(int code) {
    switch (code) {
        case kKillReward:
        case kCoinPercent:
        case kCoinGain:
        case kFullHealth:
        case kDiamondGain:
        case kCoinDouble:
        case kRepairOne:
        case kPotionGain:
            return true;
        default:
            return false;
    }
}

bool IsLoss(int code) {
    return code == kCoinHalf || code == kEnemyAttackUp || code == kPotionLoss;
}

int HalfOf(int coins) {
    // A balance below zero has nothing to halve; the outcome never pays.
    return std::max(0, coins / 2);
}

int PercentOf(int percent, int coins) {
    // The product is formed in float, so a large balance cannot overflow int; 15 percent of 55
    // gives 8.25, hence 8.
    const float a = static_cast<float>(percent) * static_cast<float>(coins) / 100.f;
    return static_cast<int>(a);
}

int CappedGain(int coins, int gain) {
    if (gain <= 0) return gain;
    // Compares by subtraction because coins + gain could overflow; with coins 10 short of INT_MAX,
    // a gain of 50 becomes 10.
    if (coins > 0 && gain > INT_MAX - coins) return INT_MAX - coins;
    return gain;
}

std::vector<Odds> OddsOf(const std::vector<int>& table) {
    std::map<int, int> counts;
    for (int code : table) ++counts[code];
    std::vector<Odds> out;
    out.reserve(counts.size());
    for (const auto& [code, cells] : counts) out.push_back({code, cells});
    return out;
}

}  // namespace draw
