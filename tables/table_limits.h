#pragma once
// The sane range of each kind of table value. A cell outside its column's
// range is refused like a cell its rule can't read: such a value loads
// "fine" and then breaks a rule (a negative price pays the player, a zero
// rate never attacks, a huge stat overflows a shown number). The ranges are
// wide around what the shipped tables hold, so tuning never meets them.

#include <climits>

namespace table_limits {

/// IDs: 1 is the empty item of every kind; achievements count slots from 0.
inline constexpr double kMaxId = INT_MAX;
/// Health, defence and attack, flat: about a hundred times the strongest shipped value, and
/// far from where a shown whole number or the damage rule's sums could overflow.
inline constexpr double kMaxFlatStat = 1'000'000;
/// Attack rate: the stat rule clamps a rate to 0-100, so more means nothing.
inline constexpr double kMaxRate = 100;
/// An enemy must attack now and then: 10 / Rate s is at most 100 s.
inline constexpr double kMinEnemyRate = 0.1;
/// A bonus fraction of a base stat per item (a pet's is multiplied by its level, up to 20).
inline constexpr double kMaxPercent = 1;
/// Levels of the hero and the enemies run 1-100.
inline constexpr double kMinLevel = 1;
inline constexpr double kMaxLevel = 100;
/// Local offsets of a worn or enemy picture stay within the camera's half-height.
inline constexpr double kMaxOffset = 5;
/// Pictures between a tenth and ten times their natural size (0 hides, a negative one mirrors).
inline constexpr double kMinScale = 0.1;
inline constexpr double kMaxScale = 10;
/// Whole numbers stored as floats (prices, durability): 2^24 is the largest up to which a
/// float holds every whole number, so the price shown is the price paid.
inline constexpr double kMaxWholeFloat = 16'777'216;
/// Achievement rewards in diamonds.
inline constexpr double kMaxReward = 1'000'000;

}  // namespace table_limits
