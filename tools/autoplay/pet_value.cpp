#include "tools/autoplay/pet_value.h"

#include <algorithm>

#include "economy/pet_rules.h"
#include "frame/save_data.h"
#include "tables/pet_house_load.h"

namespace autoplay {
namespace {
// The pets' bonuses as the detail page lists them, loaded once.
const PetHouseLoad& Pets() {
    static const PetHouseLoad load = [] {
        PetHouseLoad l;
        l.Init();
        return l;
    }();
    return load;
}

// A mid-game hero's base stats, against which a pet's flat additions are
// weighed: attack ~200, rate 15, health ~17000.
constexpr double kRefAtk = 200.0, kRefRate = 15.0, kRefHp = 17000.0;
// Defence counts for half: it only shortens the enemies' hits.
constexpr double kDefWeight = 0.5;
// Strengthening stops where its price or its risk is no longer worth it:
// diamonds buy levels 1-9 (the single try), soul stones the certain
// three-fold one up to the level past which it is no longer offered.
constexpr int kDiamondUpTo = pets::kLossFromLevel;
constexpr int kTripleUpTo = pets::kTripleMaxLevel + 1;
}  // namespace

PetState PetState::Read() {
    PetState s;
    s.ids = {SaveData::PetBag1, SaveData::PetBag2, SaveData::PetBag3, SaveData::PetBag4,
             SaveData::PetBag5};
    s.levels = {SaveData::PetBag1Level, SaveData::PetBag2Level, SaveData::PetBag3Level,
                SaveData::PetBag4Level, SaveData::PetBag5Level};
    s.count = SaveData::PetBagIndex;
    s.equipped = SaveData::petIDIndexForBag;
    s.soulStones = SaveData::SoulStone;
    s.diamonds = SaveData::Diamond;
    return s;
}

double PetWorth(int id, int level) {
    auto it = Pets().csvDataDic.find(id);
    if (id == pets::kNoPet || it == Pets().csvDataDic.end()) return 1.0;
    const PetHouse& p = it->second;
    const double n = level;
    return (1 + p.AtkPercent * n + p.Atk / kRefAtk) * (1 + p.RatePercent * n + p.Rate / kRefRate) *
           (1 + p.HPPercent * n + p.HP / kRefHp) * (1 + kDefWeight * p.DefPercent * n);
}

PetAction PetChoice(const PetState& s, int diamondReserve, int stoneReserve) {
    const int count = std::min(s.count, pets::kBagSize);
    int best = -1;
    for (int i = 0; i < count; ++i)
        if (s.ids[i] != pets::kNoPet &&
            (best < 0 || PetWorth(s.ids[i], s.levels[i]) > PetWorth(s.ids[best], s.levels[best])))
            best = i;
    if (best >= 0 && best != s.equipped) return {PetAction::Kind::Equip, best};
    if (best >= 0) {
        const int level = s.levels[best];
        const pets::Price price = pets::StrengthenPrice(level);
        if (level < kDiamondUpTo && price.currency == pets::Currency::Diamond &&
            s.diamonds >= price.single + diamondReserve)
            return {PetAction::Kind::Strengthen, best};
        if (level >= kDiamondUpTo && level < kTripleUpTo && price.triple > 0 &&
            price.currency == pets::Currency::SoulStone &&
            s.soulStones >= price.triple + stoneReserve)
            return {PetAction::Kind::TripleStrengthen, best};
    }
    if (count < pets::kBagSize && s.soulStones >= pets::kSummonPrice + stoneReserve)
        return {PetAction::Kind::Summon, 0};
    return {};
}

}  // namespace autoplay
