/*
 * Decides what the bot's money goes to, from the level, coins, worn pieces and shop offers that
 * GearState::Read collects into one snapshot. The choosing functions work on that snapshot and the
 * price lists alone, so they buy nothing themselves. SpenderChoice follows fixed rules on prices
 * and ids, while OptimizerChoice compares the gain in fighting power per coin. Both may answer
 * with saving, which means waiting for a better purchase.
 */
#include "tools/autoplay/gear_value.h"

#include <cmath>

#include "battle/battle_rules.h"
#include "economy/shop_rules.h"
#include "frame/save_data.h"
#include "tables/armor_house_load.h"
#include "tables/headwear_house_load.h"
#include "tables/weapon_house_load.h"

namespace autoplay {
namespace {
// The price lists a player reads in the shops, loaded once.
struct Lists {
    WeaponHouseLoad weapons;
    ArmorHouseLoad armors;
    HeadwearHouseLoad heads;
    Lists() {
        weapons.Init();
        armors.Init();
        heads.Init();
    }
};
// The lists load on the first call and live until the program ends, so the record pointers handed
// out below stay valid.
const Lists& Tables() {
    static const Lists lists;
    return lists;
}

template <class Load>
const EquipmentHouse* Record(const Load& load, int id) {
    // An id missing from the list gives null, which Price, Read and Power all accept.
    auto it = load.csvDataDic.find(id);
    return it == load.csvDataDic.end() ? nullptr : &it->second;
}

// Without a record the maximum is 0, and WornOut then passes over the piece.
Piece Read(int id, int durable, const EquipmentHouse* r) {
    return {id, durable, r ? static_cast<int>(r->Durable) : 0};
}

constexpr int kSaveWithinLevelUps = 4;
constexpr int kSaveForNextLevelUps = 2;
constexpr int kSaveWithinAffordable = 3;
constexpr int kOptimizerTrainingLevel = 95;

int Price(const EquipmentHouse* r) {
    return r ? static_cast<int>(r->Price) : 0;
}

// The hero's power with weapon w and armor a at level L (no pet, no
// headwear: they are the same on both sides of every comparison).
double Power(int L, const EquipmentHouse* w, const EquipmentHouse* a) {
    // Adds one field over both pieces, chosen by member pointer; a null piece adds nothing.
    auto sum = [&](auto field) {
        return (w ? static_cast<double>(w->*field) : 0.0) +
               (a ? static_cast<double>(a->*field) : 0.0);
    };
    double atk =
        (10 + 1.5 * L + sum(&EquipmentHouse::Atk)) * (1.1 + sum(&EquipmentHouse::AtkPercent));
    double rate = (13 + sum(&EquipmentHouse::Rate)) * (1 + sum(&EquipmentHouse::RatePercent));
    double hp = (2 * L + 16665 + sum(&EquipmentHouse::HP)) * (1 + sum(&EquipmentHouse::HPPercent));
    double def = (4 * L + 66 + sum(&EquipmentHouse::Def)) * (1 + sum(&EquipmentHouse::DefPercent));
    // Attack times rate is damage dealt; health times the last factor is damage survived, with
    // defence weighed against 50L + 200. At level 10 with no gear, defence is 106 and the factor
    // (106 + 700) / 700, about 1.15.
    return atk * rate * hp * (def + 50.0 * L + 200) / (50.0 * L + 200);
}
}  // namespace

GearState GearState::Read() {
    const Lists& t = Tables();
    GearState g;
    g.level = SaveData::Level;
    g.coins = SaveData::Coin;
    // The namespace is spelled out because the member function Read hides the free one here.
    g.weapon = autoplay::Read(SaveData::weaponID, SaveData::Durable,
                              Record(t.weapons, SaveData::weaponID));
    g.armor = autoplay::Read(SaveData::armorID, SaveData::ArmorDurable,
                             Record(t.armors, SaveData::armorID));
    g.head =
        autoplay::Read(SaveData::headID, SaveData::HeadDurable, Record(t.heads, SaveData::headID));
    // With no offer for this level, the array keeps the value GearState gave it.
    if (auto o = shop::WeaponOffer(g.level)) g.weaponOffer = *o;
    if (auto o = shop::ArmorOffer(g.level)) g.armorOffer = *o;
    return g;
}

// True as soon as one piece is below the share, which is a strict limit: at 0.25 of 40, durability
// 9 counts and 10 does not. Id 1 is skipped.
bool GearState::WornOut(float share) const {
    for (const Piece* p : {&weapon, &armor, &head})
        if (p->id != 1 && p->maxDurable > 0 &&
            static_cast<float>(p->durable) < share * static_cast<float>(p->maxDurable))
            return true;
    return false;
}

int BestWeaponPrice(const GearState& g) {
    return Price(Record(Tables().weapons, g.weaponOffer[2]));
}

Purchase SpenderChoice(const GearState& g) {
    const Lists& t = Tables();
    Purchase best{Purchase::Kind::Save, 0};
    int bestId = 0;
    bool wantsGear = false;
    const int levelPrice = battle::LevelUpPrice(g.level);
    auto look = [&](Purchase::Kind kind, const std::array<int, 3>& offer, const Piece& worn,
                    auto& load) {
        for (int s = 0; s < 3; ++s) {
            if (offer[s] <= worn.id) continue;
            int price = Price(Record(load, offer[s]));
            // Ids serve as rank: the highest affordable id above the worn one wins, whatever its
            // price.
            if (price <= g.coins && offer[s] > bestId) {
                best = {kind, s};
                bestId = offer[s];
            }
            // An empty or outgrown piece is worth four level-ups of saving,
            // the next piece of the bracket two.
            const int within = worn.id < offer[0] ? kSaveWithinLevelUps : kSaveForNextLevelUps;
            // With a level price of 1000, a piece up to 4000 holds back levelling when the worn
            // one is below the offer's first, otherwise up to 2000.
            if (price <= within * levelPrice) wantsGear = true;
        }
    };
    look(Purchase::Kind::Weapon, g.weaponOffer, g.weapon, t.weapons);
    // Armour gets its turn only when no weapon can be bought, but a weapon worth saving for still
    // keeps wantsGear set.
    if (bestId == 0) look(Purchase::Kind::Armor, g.armorOffer, g.armor, t.armors);
    if (bestId != 0) return best;
    if (wantsGear || g.level >= 100 || levelPrice > g.coins) return {};
    return {Purchase::Kind::Level, 0};
}

Purchase OptimizerChoice(const GearState& g) {
    const Lists& t = Tables();
    const EquipmentHouse* w = Record(t.weapons, g.weapon.id);
    const EquipmentHouse* a = Record(t.armors, g.armor.id);
    // Differences of logarithms measure relative growth, so levels and gear compare fairly. Power
    // up 10% for 1000 coins gives 0.095 / 1000 and beats 15% for 2000, 0.140 / 2000.
    const double now = std::log(Power(g.level, w, a));
    struct Option {
        Purchase p;
        int price;
        double value;
    };
    std::vector<Option> options;
    if (g.level < 100) {
        int price = battle::LevelUpPrice(g.level);
        options.push_back({{Purchase::Kind::Level, 0},
                           price,
                           (std::log(Power(g.level + 1, w, a)) - now) / std::max(price, 1)});
    }
    // Each candidate replaces one piece while the other stays as worn; a piece without a record is
    // left out.
    for (int s = 0; s < 3; ++s) {
        if (g.weaponOffer[s] > g.weapon.id)
            if (const EquipmentHouse* r = Record(t.weapons, g.weaponOffer[s]))
                options.push_back({{Purchase::Kind::Weapon, s},
                                   Price(r),
                                   (std::log(Power(g.level, r, a)) - now) / std::max(Price(r), 1)});
        if (g.armorOffer[s] > g.armor.id)
            if (const EquipmentHouse* r = Record(t.armors, g.armorOffer[s]))
                options.push_back({{Purchase::Kind::Armor, s},
                                   Price(r),
                                   (std::log(Power(g.level, w, r)) - now) / std::max(Price(r), 1)});
    }
    // These point into options, which must not grow from here on. Ties go to the earlier entry, so
    // the level-up comes first.
    const Option* best = nullptr;
    const Option* bestAffordable = nullptr;
    for (const Option& o : options) {
        if (!best || o.value > best->value) best = &o;
        if (o.price <= g.coins && (!bestAffordable || o.value > bestAffordable->value))
            bestAffordable = &o;
    }
    if (!best) return {};
    if (best->price <= g.coins) return best->p;
    // Saving pays when the best buy is near; a far one is not worth the wait.
    if (!bestAffordable || best->price <= kSaveWithinAffordable * bestAffordable->price) return {};
    // Reached when the best buy costs over three times the affordable one: with 1000 affordable, a
    // best at 3000 is saved for, one at 3001 is not.
    return bestAffordable->p;
}

bool OptimizerTrains(int level, int) {
    return level >= kOptimizerTrainingLevel;
}

}  // namespace autoplay
