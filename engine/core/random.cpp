#include "engine/core/random.h"

#include <random>

namespace eng::Random {
namespace {
std::mt19937& Engine() {
    static std::mt19937 e(5489u);
    return e;
}
}  // namespace

void InitState(uint32_t seed) {
    Engine().seed(seed);
}

uint32_t NextU32() {
    return static_cast<uint32_t>(Engine()());
}

int Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Rejection sampling keeps the draw uniform for any span; the library's
    // distributions differ between standard libraries, ours does not.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    do {
        r = NextU32();
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(r % span));
}

float value() {
    return static_cast<float>(NextU32() / 4294967295.0);
}

float Range(float lo, float hi) {
    float v = lo + (hi - lo) * value();
    // Rounding may step past an end; keep the result inside [lo, hi].
    if (lo <= hi) return v < lo ? lo : (v > hi ? hi : v);
    return v > lo ? lo : (v < hi ? hi : v);
}

}  // namespace eng::Random
