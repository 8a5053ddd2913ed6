#pragma once
// A whole save as one line of text the player can copy, paste on another
// device and read back: every row of the store (key, kind, value), the
// format's version, the profile's creation time, a short summary, and a
// checksum over all of it.
//
// The checksum guards integrity, not secrecy or authorship: a code cut short,
// mistyped or altered by hand reads as damaged instead of importing half a
// save, but anyone can still read the rows or compute a new checksum. The
// store holds nothing secret (the redeem codes and the decrypt key are
// settings of the user panel, never stored), so neither does a code.
//
//   code  = "IDLESAVE-" base64(body) "-" sha256-hex(the text before the last "-")
//   body  = lines: "format N", "created <text>", "summary <k=v ...>", then one
//           line per row: "i|f|s <key> <value>" (ints in decimal, floats as the
//           hex of their 32 bits, keys and strings %-escaped)

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/prefs_value.h"

namespace savecode {

/// One row of the store.
using Row = std::pair<std::string, eng::PrefValue>;
using Rows = std::vector<Row>;

/// The version new codes are written in.
inline constexpr int kFormatVersion = 1;
/// What every code starts with.
inline constexpr char kPrefix[] = "IDLESAVE-";

/// What the preview shows of a save, read from its rows (keys that are
/// missing count as the game's load defaults).
struct Summary {
    int level = 1;
    int coin = 0;
    int diamond = 0;
    int soulStone = 0;
    int pets = 0;
    int trainings = 0;
    int kills = 0;
    std::string created;

    bool operator==(const Summary&) const = default;
};
/// What `rows` say about the player, for a preview; a missing key reads as
/// a new player's (level 1, the rest 0 or "").
Summary Summarise(const Rows& rows);

/// Why a code is refused.
enum class Refusal { NotASave, Damaged, FutureVersion };
/// One clear sentence for the player.
const char* RefusalText(Refusal r);
/// The same in English, for logs and the command line.
const char* RefusalLog(Refusal r);

struct Decoded {
    /// The version the code was written in (before any upgrade).
    int version = 0;
    Rows rows;
    Summary summary;
};

struct DecodeResult {
    std::optional<Decoded> save;
    Refusal refusal = Refusal::NotASave;
};

/// One step of the upgrade path: turns the rows of version `from` into those
/// of version `from + 1`.
struct Upgrade {
    int from;
    /// Rewrites the rows in place.
    void (*apply)(Rows& rows);
};
/// The game's upgrade path, oldest first. Version 1 is the first format, so
/// it is empty; when version 2 changes what a key means, its step goes here.
std::span<const Upgrade> Upgrades();

/// The code of `rows` (any order; written sorted by key).
std::string Encode(const Rows& rows, int version = kFormatVersion);

/// Reads a code (surrounding blanks and line breaks are ignored). A code of
/// an older version is brought up to kFormatVersion through `upgrades`; a
/// version with no path there, or newer than kFormatVersion, is refused.
DecodeResult Decode(const std::string& code, std::span<const Upgrade> upgrades = Upgrades());

/// The current store's rows and their code.
Rows StoreRows();
/// Encode(StoreRows()).
std::string ExportStore();

}  // namespace savecode
