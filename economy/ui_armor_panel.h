#pragma once
// The armor shop: three armors picked by the hero's level, a detail view that
// checks the price against the coins, and a buy button that pays in coins
// and puts the armor on the hero (the shared workings are EquipmentShopPanel's).

#include "economy/equipment_shop_panel.h"
#include "tables/armor_house_load.h"

class UIArmorPanel : public EquipmentShopPanel {
public:
    ArmorHouseLoad armorHouseLoad;
    /// The record last looked up.
    ArmorHouse armorHouse;

    /// The buy button's action.
    void BuyArmor() { BuyItem(); }

protected:
    std::optional<std::array<int, 3>> Offer(int level) const override;
    void ReloadTable() override;
    const EquipmentHouse* Lookup(int id) override;
    std::string IconOf(const EquipmentHouse& record) const override;
    void Equip(PPController& hero, int id) override;
    const char* BoughtTip() const override { return "防具购买成功"; }
};
