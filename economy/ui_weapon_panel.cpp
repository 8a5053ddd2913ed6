/*
 * Fills in the shared equipment shop panel's hooks for weapons, with offers and icons from the
 * shop rules and records from the weapon table.
 */
#include "economy/ui_weapon_panel.h"

#include "battle/pp_controller.h"
#include "economy/shop_rules.h"

std::optional<std::array<int, 3>> UIWeaponPanel::Offer(int level) const {
    return shop::WeaponOffer(level);
}

void UIWeaponPanel::ReloadTable() {
    weaponHouseLoad = WeaponHouseLoad();
    weaponHouseLoad.Init();
}

const EquipmentHouse* UIWeaponPanel::Lookup(int id) {
    const WeaponHouse* r = weaponHouseLoad.Find(id);
    if (!r) return nullptr;
    // Copied into the member, so the next successful lookup overwrites what earlier pointers show.
    weaponHouse = *r;
    return &weaponHouse;
}

std::string UIWeaponPanel::IconOf(const EquipmentHouse& record) const {
    return shop::WeaponIcon(record);
}

void UIWeaponPanel::Equip(PPController& hero, int id) {
    hero.BuyWeapon(id);
}
