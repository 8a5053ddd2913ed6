#pragma once
// The table IDs that the rest of the game looks up: the shops' offers by
// hero level, the enemy level bands, and the pets summoning can draw. The
// shipped tables must hold every one of them.

#include <vector>

namespace tabletest {

struct LevelBand {
    int fromLevel;
    int toLevel;
    std::vector<int> ids;
};

/// Weapon shop offers by hero level (three slots, cheapest first).
inline const std::vector<LevelBand>& WeaponShopBands() {
    static const std::vector<LevelBand> bands = {
        {1, 10, {2, 3, 4}},      {11, 20, {11, 12, 13}}, {21, 30, {21, 22, 23}},
        {31, 40, {31, 32, 33}},  {41, 50, {41, 42, 43}}, {51, 60, {51, 52, 53}},
        {61, 70, {61, 62, 63}},  {71, 80, {71, 72, 73}}, {81, 90, {81, 82, 83}},
        {91, 100, {91, 92, 93}},
    };
    return bands;
}

/// Armor shop offers by hero level; from level 21 on the block starts at the
/// multiple of ten.
inline const std::vector<LevelBand>& ArmorShopBands() {
    static const std::vector<LevelBand> bands = {
        {1, 10, {2, 3, 4}},      {11, 20, {11, 12, 13}}, {21, 30, {20, 21, 22}},
        {31, 40, {30, 31, 32}},  {41, 50, {40, 41, 42}}, {51, 60, {50, 51, 52}},
        {61, 70, {60, 61, 62}},  {71, 80, {70, 71, 72}}, {81, 90, {80, 81, 82}},
        {91, 100, {90, 91, 92}},
    };
    return bands;
}

inline std::vector<int> Range(int from, int to) {
    std::vector<int> ids;
    for (int id = from; id <= to; ++id) ids.push_back(id);
    return ids;
}

/// Enemy IDs by hero level band; any other level meets enemy 1.
inline const std::vector<LevelBand>& EnemyBands() {
    static const std::vector<LevelBand> bands = {
        {0, 9, Range(1, 7)},      {10, 19, Range(11, 18)}, {20, 29, Range(21, 27)},
        {30, 39, Range(31, 39)},  {40, 49, Range(41, 48)}, {50, 59, Range(51, 57)},
        {60, 69, Range(61, 68)},  {70, 79, Range(71, 79)}, {80, 89, Range(81, 90)},
        {90, 100, Range(91, 99)},
    };
    return bands;
}

/// The band of `level` in `bands`, or null.
inline const LevelBand* BandOf(const std::vector<LevelBand>& bands, int level) {
    for (const LevelBand& band : bands)
        if (level >= band.fromLevel && level <= band.toLevel) return &band;
    return nullptr;
}

/// Headwear that redeem codes hand out (one per mystery-code flag) and that
/// the last achievement names.
inline std::vector<int> GiftHeadwearIds() {
    return {2, 3};
}

/// Pets: 1 is "no pet", summoning draws 2 to 31.
inline std::vector<int> PetIds() {
    return Range(1, 31);
}

}  // namespace tabletest
