// Equipping and repairing: the shops, death, training and gift codes put an
// item on the hero with fresh wear and save it; repair restores durability.

#include "battle/pp_controller.h"
#include "engine/core/random.h"
#include "frame/sava_manager.h"
#include "frame/save_data.h"

using namespace eng;

void PPController::BuyWeapon(int weaponID_) {
    weaponID = weaponID_;
    if (const WeaponHouse* w = weaponHouseLoad.Find(weaponID)) weaponHouse = *w;
    ShowWeapon(weaponHouse, weaponID);
    HitCounter = 0;
    Durable = static_cast<int>(weaponHouse.Durable);
    HitCount = Random::Range(minDurable, maxDurable);
    SaveData::HitCounter = HitCounter;
    SaveData::HitCount = HitCount;
    SaveData::Durable = Durable;
    SavaManager::SetSaveData(SaveData::HitCounterTag, HitCounter);
    SavaManager::SetSaveData(SaveData::HitCountTag, HitCount);
    SavaManager::SetSaveData(SaveData::DurableTag, Durable);
    SaveData::weaponID = weaponID;
    SavaManager::SetSaveData(SaveData::weaponIDTag, weaponID);
    UpdateProperty();
    UpdateRate();
}

void PPController::BuyArmor(int armorID_) {
    armorID = armorID_;
    if (const ArmorHouse* a = armorHouseLoad.Find(armorID)) armorHouse = *a;
    ArmorHitCounter = 0;
    ArmorDurable = static_cast<int>(armorHouse.Durable);
    ArmorHitCount = Random::Range(ArmorminDurable, ArmormaxDurable);
    SaveData::ArmorHitCounter = ArmorHitCounter;
    SaveData::ArmorHitCount = ArmorHitCount;
    SaveData::ArmorDurable = ArmorDurable;
    SavaManager::SetSaveData(SaveData::ArmorHitCounterTag, ArmorHitCounter);
    SavaManager::SetSaveData(SaveData::ArmorHitCountTag, ArmorHitCount);
    SavaManager::SetSaveData(SaveData::ArmorDurableTag, ArmorDurable);
    SaveData::armorID = armorID;
    SavaManager::SetSaveData(SaveData::armorIDTag, armorID);
    UpdateProperty();
    UpdateRate();
}

void PPController::BuyHead(int headID_) {
    headID = headID_;
    if (const HeadwearHouse* h = headwearHouseLoad.Find(headID)) headwearHouse = *h;
    HeadHitCounter = 0;
    HeadDurable = static_cast<int>(headwearHouse.Durable);
    HeadHitCount = Random::Range(HeadminDurable, HeadmaxDurable);
    SaveData::HeadHitCounter = HeadHitCounter;
    SaveData::HeadHitCount = HeadHitCount;
    SaveData::HeadDurable = HeadDurable;
    SavaManager::SetSaveData(SaveData::HeadHitCounterTag, HeadHitCounter);
    SavaManager::SetSaveData(SaveData::HeadHitCountTag, HeadHitCount);
    SavaManager::SetSaveData(SaveData::HeadDurableTag, HeadDurable);
    SaveData::headID = headID;
    SavaManager::SetSaveData(SaveData::headIDTag, headID);
    UpdateProperty();
    UpdateRate();
}

void PPController::Repair() {
    Durable = static_cast<int>(weaponHouse.Durable);
    ArmorDurable = static_cast<int>(armorHouse.Durable);
    HeadDurable = static_cast<int>(headwearHouse.Durable);
    SaveData::Durable = Durable;
    SaveData::ArmorDurable = ArmorDurable;
    SaveData::HeadDurable = HeadDurable;
    SavaManager::SetSaveData(SaveData::DurableTag, Durable);
    SavaManager::SetSaveData(SaveData::ArmorDurableTag, ArmorDurable);
    SavaManager::SetSaveData(SaveData::HeadDurableTag, HeadDurable);
    UpdateProperty();
}

void PPController::Repair(const std::string& Nameing) {
    if (Nameing == "Weapon") {
        Durable = SaveData::Durable = static_cast<int>(weaponHouse.Durable);
        SavaManager::SetSaveData(SaveData::DurableTag, Durable);
    } else if (Nameing == "Armor") {
        ArmorDurable = SaveData::ArmorDurable = static_cast<int>(armorHouse.Durable);
        SavaManager::SetSaveData(SaveData::ArmorDurableTag, ArmorDurable);
    } else if (Nameing == "Head") {
        HeadDurable = SaveData::HeadDurable = static_cast<int>(headwearHouse.Durable);
        SavaManager::SetSaveData(SaveData::HeadDurableTag, HeadDurable);
    }
    UpdateProperty();
}
