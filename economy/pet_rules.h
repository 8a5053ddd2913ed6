#pragma once
// The guardian pets' rules as plain functions the panel, the odds texts and
// the tests share: the bag of five (taking and exiling, keeping its slots
// packed from the front), the summoning draw, the strengthening prices, the
// outcome table on a 0-100 draw, and the texts built from them.

#include <array>
#include <string>

#include "tables/equipment_house.h"

namespace pets {

/// Bag capacity.
inline constexpr int kBagSize = 5;
/// Summoning: soul stones per summon, drawn ids in [kMinPetID, kMaxPetID).
inline constexpr int kSummonPrice = 2;
inline constexpr int kMinPetID = 2;
inline constexpr int kMaxPetID = 32;
/// Id of the empty pet (a free slot, nothing equipped).
inline constexpr int kNoPet = 1;
/// Seconds a summoning takes: a whole number in [kSummonMinSec, kSummonMaxSec].
inline constexpr int kSummonMinSec = 4;
inline constexpr int kSummonMaxSec = 5;
/// Seconds a strengthening takes: a whole number in [3, 5].
inline constexpr int kStrengthenMinSec = 3;
inline constexpr int kStrengthenMaxSec = 5;
/// The level strengthening normally reaches; from here the warning page opens.
inline constexpr int kTopLevel = 20;
/// The triple strengthening is offered up to this level.
inline constexpr int kTripleMaxLevel = 15;
/// Failures from this level on cost a level (never below kLevelFloor).
inline constexpr int kLossFromLevel = 10;
inline constexpr int kLevelFloor = 9;
/// The strengthening draw r is uniform in [0, kDrawTop] (101 values).
inline constexpr int kDrawTop = 100;

/// The bag's working copy: ids and levels of the five slots.
struct Bag {
    std::array<int, kBagSize> ids{kNoPet, kNoPet, kNoPet, kNoPet, kNoPet};
    std::array<int, kBagSize> levels{1, 1, 1, 1, 1};
};

/// Puts pet `id` at level 1 into slot `count` (the first free one). False,
/// and the bag unchanged, when the bag is full (`count` >= kBagSize).
bool TakeIntoBag(Bag& bag, int count, int id);

/// Removes slot `slot`, moving the later slots forward and freeing the last.
/// Returns the equipped slot afterwards: -1 when the equipped pet was the one
/// removed, `equipped` - 1 when it sat after it, else `equipped`.
int ExileFromBag(Bag& bag, int slot, int equipped);

/// A summoned pet's id: uniform in [minPetID, maxPetID) from the game's
/// random engine.
int DrawPetID(int minPetID = kMinPetID, int maxPetID = kMaxPetID);
/// The strengthening draw r: uniform in [0, kDrawTop], both ends included.
int DrawStrengthenRoll();
/// A progress duration in whole seconds, uniform in [lo, hi].
int DrawSeconds(int lo, int hi);

/// Which currency a strengthening costs.
enum class Currency { Diamond, SoulStone };

struct Price {
    Currency currency;
    int single;
    /// 0: no triple strengthening at this level.
    int triple;
};

/// The price of strengthening a pet at `level`: 10/30 diamonds below 10,
/// 2/6 soul stones from 10 to 19, 3 soul stones (no triple) from 20.
Price StrengthenPrice(int level);

/// The highest draw that succeeds at `level`: 80 (1-4), 60 (5-9), 40 (10-12),
/// 30 (13-14), 20 (15-16), 10 (17-18), 5 (19-20), 3 above 20.
int SuccessThreshold(int level);

/// What a single strengthening at `level` does when it fails.
enum class Failure {
    /// The level stays (1-9).
    None,
    /// The level drops by one (10-20).
    LoseLevel,
    /// The pet dies and leaves the bag (above 20).
    PetDies,
};
/// What a failed single strengthening costs a pet at `level`.
Failure FailureAt(int level);

/// The outcome of one single strengthening of a pet at `level` with draw r.
struct Outcome {
    bool success;
    /// The level afterwards (for PetDies: unchanged, the pet is gone).
    int level;
    Failure failure;
};
/// Judges draw `r` (0-100) for a pet at `level`: success raises the level,
/// failure applies FailureAt(level).
Outcome SingleOutcome(int level, int r);

/// "81/101": the chance of the next single strengthening succeeding.
std::string OddsText(int level);
/// What a failure at `level` costs, in the player's words.
std::string FailureText(int level);

/// The summon page's line on the odds: every drawable guardian equally likely.
std::string SummonOddsText();

/// `value` with the format "0.0": one decimal, halves away from zero.
std::string FormatOneDecimal(float value);

/// The detail page's description: the record's description with its "t"
/// line breaks, then the four bonuses (percent x 100 x level, one decimal).
std::string BonusText(const EquipmentHouse& pet, int level);
/// The four bonuses alone, as BonusText ends.
std::string BonusLines(const EquipmentHouse& pet, int level);

}  // namespace pets
