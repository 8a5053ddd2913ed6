#pragma once
// The kind of a floating combat text: what it shows and in which colour.

enum class EffTextEnum : int {
    /// "Miss" in grey, whatever damage text it was handed.
    Miss = 0,
    /// The damage text in yellow.
    Normal = 1,
    /// The damage text in red.
    Crit = 2,
};
