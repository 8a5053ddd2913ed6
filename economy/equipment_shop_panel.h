#pragma once
// What the weapon shop and the armor shop share: three items picked by the
// hero's level, a detail view that checks the price against the coins, and
// a buy button that pays in coins and puts the item on the hero. Modal: the
// battle waits while a shop is open. Each shop names its table and its
// record, says which items its level offers, and how the hero wears them.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tables/equipment_house.h"

class PPController;

class EquipmentShopPanel : public eng::Behaviour {
public:
    /// The three slots: child 0 icon, child 1 name, child 2 type; each a button.
    std::vector<eng::Ref<eng::GameObject>> Weapons;
    /// The ID offered in each slot; refilled by Init from the hero's level.
    std::vector<int> WeaponsID = {2, 3, 4};
    /// The detail view and its widgets.
    eng::Ref<eng::GameObject> WeaponShowPanel;
    eng::Ref<eng::Image> WeaponSprite;
    eng::Ref<eng::Text> WeaponName;
    eng::Ref<eng::Text> WeaponType;
    eng::Ref<eng::Text> WeaponDet;
    eng::Ref<eng::Text> WeaponPrice;
    /// Buy button of the detail view (shown with it); its child 0 is the label.
    eng::Ref<eng::Button> Buy;
    /// Price of the item in the detail view.
    int WeaponPriceValue = 0;
    eng::Ref<PPController> pController;
    /// ID of the item in the detail view.
    int WeaponID = 0;

    /// Picks the three IDs for the saved level (kept outside 1..100) and
    /// fills the slots. Runs at set-up and on every level change.
    void Init();
    /// Pauses the battle and shows item `weaponID` with its price; the buy
    /// button is usable when the saved coins cover the price.
    void ShowDetailed(int weaponID);
    /// Hides the shop (and its detail view) and resumes the battle.
    void ClosePanel();

    void OnEnable() override;
    void Start() override;

protected:
    /// The three IDs the shop offers at `level`; absent outside 1..100.
    virtual std::optional<std::array<int, 3>> Offer(int level) const = 0;
    /// Reads the shop's table anew (Init reloads it for each slot).
    virtual void ReloadTable() = 0;
    /// Looks `id` up in the shop's table into its record field; null when
    /// the table lacks it.
    virtual const EquipmentHouse* Lookup(int id) = 0;
    virtual std::string IconOf(const EquipmentHouse& record) const = 0;
    /// Puts item `id` on the hero.
    virtual void Equip(PPController& hero, int id) = 0;
    /// The tip of a purchase.
    virtual const char* BoughtTip() const = 0;
    /// Pays the price, equips the item, tips, resumes the battle and closes
    /// the shop.
    void BuyItem();

private:
    /// The detail view and its buy button, shown or hidden together.
    void ShowView(bool shown);
};
