#pragma once
// The one table of saved fields: for every value of SaveData, the field, its
// key, its kind, what a key that was never written loads as, the field's
// value before the first load, and the range a loaded value must lie in.
// Loading (SavaManager::Init), the save button and the writer all walk this
// table; nothing else lists the keys.

#include <climits>
#include <span>
#include <string>
#include <string_view>
#include <variant>

/// The four kinds of stored entry. A bool is stored as an int entry (1 / 0).
enum class SavedKind { Int, Float, Bool, String };

/// A table whose IDs an id field must name (ID 1 of each is the empty item).
enum class SavedIds { None, Weapon, Armor, Headwear, Pet };

/// The values a loaded number may take. Numbers outside [lo, hi] are brought
/// to the nearer end; a float that is not finite takes the load default. With
/// `ids` set, an id the table does not hold becomes 1, the empty item.
struct SavedRange {
    double lo = INT_MIN;
    double hi = INT_MAX;
    SavedIds ids = SavedIds::None;
};

struct SavedField {
    /// The SaveData field's name ("Level", "Coin" ...).
    const char* name;
    /// Its storage key ("PlayerLevel", "Coin" ...).
    const char* key;
    std::variant<int*, float*, bool*, std::string*> field;
    /// Value of a key that was never written, and of the field before load
    /// (bools: 0 or 1; strings: always "").
    double loadDefault;
    double initial;
    SavedRange range;

    /// The kind of the field this entry names.
    SavedKind kind() const { return static_cast<SavedKind>(field.index()); }
};

namespace saved {

/// The buff factors the game grants: coins per kill (x3) and enemy attack (x2);
/// a saved factor lies between 1 (no buff) and these.
inline constexpr float kKillRewardBuffFactor = 3.f;
inline constexpr float kEnemyAttackUpBuffFactor = 2.f;
/// The most seconds a saved timer keeps: grants add a minute or a few, so this
/// is far beyond any play, and low enough that every shown second fits.
inline constexpr float kMaxTimerSec = 1e7f;
/// The lowest health fraction kept: a fraction <= 0 is a dead hero, and no
/// hit overshoots a thousand times the hero's health.
inline constexpr float kMinHealthFraction = -1000.f;
/// Pets: the bag's slots.
inline constexpr int kBagSize = 5;
/// Kills toward the next special reward game.
inline constexpr int kKillsPerRewardGame = 30;
/// The highest count kept for counters that only grow by one per event.
inline constexpr int kMaxCount = 1'000'000'000;

/// Every saved field, in the order of the key tables.
std::span<const SavedField> Fields();

/// The entry of a key, or null when the key is not in the table.
const SavedField* FindKey(std::string_view key);
/// The entry of a SaveData field, or null when it is not a saved field.
const SavedField* FindField(const void* field);

}  // namespace saved
