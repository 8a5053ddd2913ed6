/*
 * Supplies the shared shop panel with armor's table, offers, icons and purchase call.
 */
#include "economy/ui_armor_panel.h"

#include "battle/pp_controller.h"
#include "economy/shop_rules.h"

std::optional<std::array<int, 3>> UIArmorPanel::Offer(int level) const {
    return shop::ArmorOffer(level);
}

void UIArmorPanel::ReloadTable() {
    armorHouseLoad = ArmorHouseLoad();
    armorHouseLoad.Init();
}

// The result points at the member copy, so the next successful lookup overwrites it; a miss leaves
// it unchanged.
const EquipmentHouse* UIArmorPanel::Lookup(int id) {
    const ArmorHouse* r = armorHouseLoad.Find(id);
    if (!r) return nullptr;
    armorHouse = *r;
    return &armorHouse;
}

std::string UIArmorPanel::IconOf(const EquipmentHouse& record) const {
    return shop::ArmorIcon(record);
}

void UIArmorPanel::Equip(PPController& hero, int id) {
    hero.BuyArmor(id);
}
