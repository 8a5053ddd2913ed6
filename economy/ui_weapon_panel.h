#pragma once
// The weapon shop: three weapons picked by the hero's level, a detail view that
// checks the price against the coins, and a buy button that pays in coins
// and puts the weapon on the hero (the shared workings are EquipmentShopPanel's).

#include "economy/equipment_shop_panel.h"
#include "tables/weapon_house_load.h"

class UIWeaponPanel : public EquipmentShopPanel {
public:
    WeaponHouseLoad weaponHouseLoad;
    /// The record last looked up.
    WeaponHouse weaponHouse;

    /// The buy button's action.
    void BuyWeapon() { BuyItem(); }

protected:
    std::optional<std::array<int, 3>> Offer(int level) const override;
    void ReloadTable() override;
    const EquipmentHouse* Lookup(int id) override;
    std::string IconOf(const EquipmentHouse& record) const override;
    void Equip(PPController& hero, int id) override;
    const char* BoughtTip() const override { return "武器购买成功"; }
};
