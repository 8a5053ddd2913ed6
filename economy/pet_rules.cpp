#include "economy/pet_rules.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/random.h"
#include "frame/saved_fields.h"
#include "tables/detailed_text.h"

namespace pets {

// The saved state keeps bag slots within this on load.
static_assert(kBagSize == saved::kBagSize);

bool TakeIntoBag(Bag& bag, int count, int id) {
    if (count < 0 || count >= kBagSize) return false;
    const auto s = static_cast<size_t>(count);
    bag.ids[s] = id;
    // A free slot holds level 1 already; setting it again keeps a damaged
    // copy from handing a new pet an old level.
    bag.levels[s] = 1;
    return true;
}

int ExileFromBag(Bag& bag, int slot, int equipped) {
    if (slot < 0 || slot >= kBagSize) return equipped;
    for (int i = slot; i + 1 < kBagSize; ++i) {
        bag.ids[static_cast<size_t>(i)] = bag.ids[static_cast<size_t>(i + 1)];
        bag.levels[static_cast<size_t>(i)] = bag.levels[static_cast<size_t>(i + 1)];
    }
    bag.ids[kBagSize - 1] = kNoPet;
    bag.levels[kBagSize - 1] = 1;
    if (equipped < 0) return equipped;
    if (slot == equipped) return -1;
    if (slot < equipped) return equipped - 1;
    return equipped;
}

int DrawPetID(int minPetID, int maxPetID) {
    return eng::Random::Range(minPetID, maxPetID);
}

int DrawStrengthenRoll() {
    return eng::Random::Range(0, kDrawTop + 1);
}

int DrawSeconds(int lo, int hi) {
    return eng::Random::Range(lo, hi + 1);
}

Price StrengthenPrice(int level) {
    if (level < kLossFromLevel) return {Currency::Diamond, 10, 30};
    if (level < kTopLevel) return {Currency::SoulStone, 2, 6};
    return {Currency::SoulStone, 3, 0};
}

int SuccessThreshold(int level) {
    struct Band {
        int toLevel, threshold;
    };
    static constexpr Band kBands[] = {{4, 80},  {9, 60},  {12, 40}, {14, 30},
                                      {16, 20}, {18, 10}, {20, 5}};
    for (const Band& b : kBands)
        if (level <= b.toLevel) return b.threshold;
    return 3;
}

Failure FailureAt(int level) {
    if (level < kLossFromLevel) return Failure::None;
    if (level <= kTopLevel) return Failure::LoseLevel;
    return Failure::PetDies;
}

Outcome SingleOutcome(int level, int r) {
    if (r <= SuccessThreshold(level)) return {true, level + 1, Failure::None};
    const Failure f = FailureAt(level);
    if (f == Failure::LoseLevel) return {false, std::max(kLevelFloor, level - 1), f};
    return {false, level, f};
}

std::string OddsText(int level) {
    return fmt::format("{}/{}", SuccessThreshold(level) + 1, kDrawTop + 1);
}

std::string FailureText(int level) {
    switch (FailureAt(level)) {
        case Failure::None:
            return "失败时等级不变";
        case Failure::LoseLevel:
            return "失败时守护神等级-1";
        case Failure::PetDies:
            return "失败时守护神阵亡，永远离开背包";
    }
    return "";
}

std::string SummonOddsText() {
    const int kinds = kMaxPetID - kMinPetID;
    return fmt::format("{}种守护神出现的机会均等，每种1/{}", kinds, kinds);
}

std::string FormatOneDecimal(float value) {
    // A float shown as a player reads it: its 7 significant digits first
    // (14.95f is 14.9499998 in binary but "14.95" on screen), then rounded
    // to one decimal with halves away from zero. The nudge carries a decimal
    // half that double cannot hold exactly over the rounding edge.
    const double shown = std::stod(fmt::format("{:.7g}", value));
    const double nudge = shown < 0 ? -1e-9 : 1e-9;
    const double v = std::round(shown * 10.0 + nudge) / 10.0;
    return fmt::format("{:.1f}", v == 0.0 ? 0.0 : v);
}

std::string BonusText(const EquipmentHouse& pet, int level) {
    return DetailedToLines(pet.Detailed) + "\n" + BonusLines(pet, level);
}

std::string BonusLines(const EquipmentHouse& pet, int level) {
    // Each product in single precision, left to right, as the stats use them.
    const float n = static_cast<float>(level);
    auto pct = [n](float fraction) { return FormatOneDecimal(fraction * 100.f * n); };
    return " 血量+" + pct(pet.HPPercent) + "%，防御+" + pct(pet.DefPercent) + "%\n 攻击力+" +
           pct(pet.AtkPercent) + "%，攻击速度+" + pct(pet.RatePercent) + "%";
}

}  // namespace pets
