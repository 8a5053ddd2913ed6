#pragma once
// Integer arithmetic for balances and counters that saved values feed: held
// at the 32-bit limits instead of overflowing (which would be undefined).

#include <climits>
#include <cmath>

/// a + b, held at INT_MIN / INT_MAX.
inline int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

/// `v` cut toward zero to an int, held at INT_MIN / INT_MAX; NaN gives 0.
inline int SaturatingInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}
