// The hero's three pieces of equipment, described once: weapon, armor and
// headwear differ only in their fields, their saved twins, their table, and
// two details of what happens when one wears out. Wearing, equipping (the
// shops, death, training and gift codes) and repairing are written once
// over that description; the named operations forward to them.

#include "battle/pp_controller.h"

#include "battle/battle_rules.h"
#include "engine/core/random.h"
#include "frame/game_events.h"
#include "frame/saturating.h"
#include "frame/sava_manager.h"
#include "frame/save_data.h"

using namespace eng;

struct PPController::PieceDesc {
    /// The name Repair(name) takes.
    const char* repairName;
    /// The controller's id, wear counters and the range hits per point are
    /// drawn from (lower bound included, upper excluded).
    int PPController::*id;
    int PPController::*hitCount;
    int PPController::*hitCounter;
    int PPController::*durable;
    int PPController::*minDurable;
    int PPController::*maxDurable;
    /// The saved twins (the writer knows their keys).
    int* savedId;
    int* savedHitCount;
    int* savedHitCounter;
    int* savedDurable;
    /// The worn record and its table.
    EquipmentHouse& (*record)(PPController&);
    const EquipmentHouse* (*find)(const PPController&, int id);
    /// The weapon is drawn from its record as soon as it changes.
    bool drawnOnChange;
    /// A weapon or armor that wears out makes the next attack due at once.
    bool wornOutAttackDue;
};

const PPController::PieceDesc& PPController::Describe(Piece piece) {
    using P = PPController;
    static const PieceDesc kPieces[] = {
        {"Weapon", &P::weaponID, &P::HitCount, &P::HitCounter, &P::Durable, &P::minDurable,
         &P::maxDurable, &SaveData::weaponID, &SaveData::HitCount, &SaveData::HitCounter,
         &SaveData::Durable, [](P& p) -> EquipmentHouse& { return p.weaponHouse; },
         [](const P& p, int id) -> const EquipmentHouse* { return p.weaponHouseLoad.Find(id); },
         true, true},
        {"Armor", &P::armorID, &P::ArmorHitCount, &P::ArmorHitCounter, &P::ArmorDurable,
         &P::ArmorminDurable, &P::ArmormaxDurable, &SaveData::armorID, &SaveData::ArmorHitCount,
         &SaveData::ArmorHitCounter, &SaveData::ArmorDurable,
         [](P& p) -> EquipmentHouse& { return p.armorHouse; },
         [](const P& p, int id) -> const EquipmentHouse* { return p.armorHouseLoad.Find(id); },
         false, true},
        {"Head", &P::headID, &P::HeadHitCount, &P::HeadHitCounter, &P::HeadDurable,
         &P::HeadminDurable, &P::HeadmaxDurable, &SaveData::headID, &SaveData::HeadHitCount,
         &SaveData::HeadHitCounter, &SaveData::HeadDurable,
         [](P& p) -> EquipmentHouse& { return p.headwearHouse; },
         [](const P& p, int id) -> const EquipmentHouse* { return p.headwearHouseLoad.Find(id); },
         false, false},
    };
    return kPieces[static_cast<int>(piece)];
}

void PPController::Wear(Piece piece) {
    const PieceDesc& d = Describe(piece);
    // The empty item wears nothing, saves nothing and changes no stat.
    if (this->*d.id == 1) return;
    int& counter = this->*d.hitCounter;
    counter += 1;
    if (counter >= this->*d.hitCount) {
        counter = 0;
        this->*d.durable -= 1;
        this->*d.hitCount = Random::Range(this->*d.minDurable, this->*d.maxDurable);
        if (this->*d.durable <= 0) {
            GameEvents::Report(GameEvent::GearWornOut);
            this->*d.id = 1;
            if (const EquipmentHouse* none = d.find(*this, 1)) d.record(*this) = *none;
            if (d.drawnOnChange) ShowWeapon(weaponHouse, 1);
            if (d.wornOutAttackDue) rateRead = timer = battle::AttackInterval(rate);
        }
    }
    SavaManager::Write(*d.savedId, this->*d.id);
    SavaManager::Write(*d.savedHitCounter, counter);
    SavaManager::Write(*d.savedHitCount, this->*d.hitCount);
    SavaManager::Write(*d.savedDurable, this->*d.durable);
    UpdateProperty();  // shows the stats and the wear
}

void PPController::Equip(Piece piece, int newId) {
    const PieceDesc& d = Describe(piece);
    this->*d.id = newId;
    if (const EquipmentHouse* r = d.find(*this, newId)) d.record(*this) = *r;
    if (d.drawnOnChange) ShowWeapon(weaponHouse, weaponID);
    this->*d.hitCounter = 0;
    this->*d.durable = SaturatingInt(d.record(*this).Durable);
    this->*d.hitCount = Random::Range(this->*d.minDurable, this->*d.maxDurable);
    SavaManager::Write(*d.savedHitCounter, this->*d.hitCounter);
    SavaManager::Write(*d.savedHitCount, this->*d.hitCount);
    SavaManager::Write(*d.savedDurable, this->*d.durable);
    SavaManager::Write(*d.savedId, this->*d.id);
    UpdateProperty();
    UpdateRate();
}

void PPController::RestoreDurability(Piece piece) {
    const PieceDesc& d = Describe(piece);
    this->*d.durable = SaturatingInt(d.record(*this).Durable);
    SavaManager::Write(*d.savedDurable, this->*d.durable);
}

void PPController::BuyWeapon(int weaponID_) {
    Equip(Piece::Weapon, weaponID_);
}

void PPController::BuyArmor(int armorID_) {
    Equip(Piece::Armor, armorID_);
}

void PPController::BuyHead(int headID_) {
    Equip(Piece::Head, headID_);
}

void PPController::Repair() {
    for (Piece piece : {Piece::Weapon, Piece::Armor, Piece::Head}) RestoreDurability(piece);
    UpdateProperty();
}

void PPController::Repair(const std::string& Nameing) {
    // Any other name restores nothing; the stats are recomputed either way.
    for (Piece piece : {Piece::Weapon, Piece::Armor, Piece::Head})
        if (Nameing == Describe(piece).repairName) RestoreDurability(piece);
    UpdateProperty();
}
