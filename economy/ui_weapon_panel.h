#pragma once
// The weapon shop: three weapons picked by the hero's level, a detail view
// that checks the price against the coins, and a buy button that pays in
// coins and puts the weapon on the hero. Modal: the battle waits while the
// shop is open.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tables/weapon_house_load.h"

class PPController;

class UIWeaponPanel : public eng::Behaviour {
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
    WeaponHouseLoad weaponHouseLoad;
    /// The record last looked up.
    WeaponHouse weaponHouse;
    /// Price of the weapon in the detail view.
    int WeaponPriceValue = 0;
    eng::Ref<PPController> pController;
    /// ID of the weapon in the detail view.
    int WeaponID = 0;

    /// Picks the three IDs for the saved level (kept outside 1..100) and
    /// fills the slots. Runs at set-up and on every level change.
    void Init();
    /// Pauses the battle and shows weapon `weaponID` with its price; the buy
    /// button is usable when the saved coins cover the price.
    void ShowDetailed(int weaponID);
    /// Pays the price, equips the weapon, tips, resumes the battle and
    /// closes the shop.
    void BuyWeapon();
    /// Hides the shop (and its detail view) and resumes the battle.
    void ClosePanel();

    void OnEnable() override;
    void Start() override;

private:
    /// The detail view and its buy button, shown or hidden together.
    void ShowView(bool shown);
};
