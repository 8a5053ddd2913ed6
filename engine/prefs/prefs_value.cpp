/*
 * Maps preference kinds to and from their stored names, and identifies and compares values by the
 * variant alternative they hold.
 */
#include "engine/prefs/prefs_value.h"

#include <bit>
#include <cstdint>

namespace eng {

std::string_view PrefKindName(PrefKind kind) {
    switch (kind) {
        case PrefKind::Int:
            return "int";
        case PrefKind::Float:
            return "float";
        case PrefKind::String:
            return "string";
    }
    // Reached only by a value outside the enumerators; ParsePrefKind() turns this text into
    // nullopt.
    return "?";
}

std::optional<PrefKind> ParsePrefKind(std::string_view name) {
    if (name == "int") return PrefKind::Int;
    if (name == "float") return PrefKind::Float;
    if (name == "string") return PrefKind::String;
    return std::nullopt;
}

PrefKind KindOf(const PrefValue& value) {
    return static_cast<PrefKind>(value.index());
}

bool SamePrefValue(const PrefValue& a, const PrefValue& b) {
    // Int 1 and float 1.0 differ here; past this check std::get<float>(b) cannot throw.
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        // Bitwise, so a write of -0.0 over 0.0 is still saved.
        return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
    }
    return a == b;
}

}  // namespace eng
