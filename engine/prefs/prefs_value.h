#pragma once
// One preference value: a 32-bit signed int, a 32-bit float or a UTF-8 string.
// The kind travels with the value, so setting a key with another type changes
// the key's kind.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

static_assert(sizeof(int) == 4, "preference ints are stored and read back as 32-bit");

enum class PrefKind { Int, Float, String };

/// Variant index order matches PrefKind.
using PrefValue = std::variant<int, float, std::string>;

/// The kind's name as written in the file's `kind` column: "int", "float" or "string".
std::string_view PrefKindName(PrefKind kind);
/// The kind called exactly `name`, or nullopt for any other text.
std::optional<PrefKind> ParsePrefKind(std::string_view name);
/// Kind of a value.
PrefKind KindOf(const PrefValue& value);
/// True when both have the same kind and the same contents; floats compare by bits, so
/// 0.0 and -0.0 differ.
bool SamePrefValue(const PrefValue& a, const PrefValue& b);

}  // namespace eng
