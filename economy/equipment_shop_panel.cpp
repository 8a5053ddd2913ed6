#include "economy/equipment_shop_panel.h"

#include "battle/pp_controller.h"
#include "economy/shop_rules.h"
#include "economy/ui_coin_panel.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/resources/sprites.h"
#include "frame/game_events.h"
#include "frame/game_manager.h"
#include "frame/save_data.h"
#include "tables/detailed_text.h"

using namespace eng;

void EquipmentShopPanel::ShowView(bool shown) {
    if (GameObject* v = WeaponShowPanel.Get()) v->SetActive(shown);
    if (Button* b = Buy.Get()) b->gameObject()->SetActive(shown);
}

void EquipmentShopPanel::OnEnable() {
    // The shop takes over the screen: the battle waits, and it always opens
    // on its list, so no detail view survives a balance change made while
    // the shop was closed.
    if (GameManager* gm = GameManager::_instance.Get()) gm->FightEnd();
    ShowView(false);
}

void EquipmentShopPanel::Start() {
    Ref<EquipmentShopPanel> self(this);
    if (Button* b = Buy.Get())
        b->onClick.AddListener([self] {
            if (EquipmentShopPanel* p = self.Get()) p->BuyItem();
        });
    Init();
    for (size_t k = 0; k < Weapons.size(); ++k) {
        GameObject* slot = Weapons[k].Get();
        Button* b = slot ? slot->GetComponent<Button>() : nullptr;
        if (!b) continue;
        // The ID is read at the click: Init may have changed it since.
        b->onClick.AddListener([self, k] {
            EquipmentShopPanel* p = self.Get();
            if (p && k < p->WeaponsID.size()) p->ShowDetailed(p->WeaponsID[k]);
        });
    }
}

void EquipmentShopPanel::Init() {
    if (auto ids = Offer(SaveData::Level)) WeaponsID.assign(ids->begin(), ids->end());
    for (size_t i = 0; i < Weapons.size() && i < WeaponsID.size(); ++i) {
        ReloadTable();
        const EquipmentHouse* r = Lookup(WeaponsID[i]);
        if (!r) continue;
        shop::ShowInSlot(Weapons[i].Get(), *r, IconOf(*r));
    }
}

void EquipmentShopPanel::ShowDetailed(int weaponID) {
    if (GameManager* gm = GameManager::_instance.Get()) gm->FightEnd();
    WeaponID = weaponID;
    ShowView(true);
    const EquipmentHouse* r = Lookup(WeaponID);
    if (!r) return;
    if (Image* img = WeaponSprite.Get()) img->sprite = Resources::LoadSprite(IconOf(*r));
    if (Text* t = WeaponName.Get()) t->text = r->WaeponName;
    if (Text* t = WeaponType.Get()) t->text = r->Type;
    if (Text* t = WeaponDet.Get()) {
        t->text = DetailedToLines(r->Detailed);
        t->lineSpacing = shop::kDetailLineSpacing;
    }
    WeaponPriceValue = static_cast<int>(r->Price);
    if (Text* t = WeaponPrice.Get()) t->text = std::to_string(WeaponPriceValue);
    shop::SetBuyState(Buy.Get(), SaveData::Coin >= WeaponPriceValue);
}

void EquipmentShopPanel::BuyItem() {
    // The button was set for the balance when the view opened; should the
    // balance have dropped since, refuse rather than run the coins negative.
    if (SaveData::Coin < WeaponPriceValue) {
        shop::SetBuyState(Buy.Get(), false);
        return;
    }
    if (GameManager* gm = GameManager::_instance.Get()) gm->TipShow(BoughtTip(), shop::kTipSec);
    Log::Info("购买成功");
    if (UICoinPanel* coins = UICoinPanel::_instance.Get()) coins->SetCoin(-WeaponPriceValue);
    if (PPController* hero = pController.Get()) Equip(*hero, WeaponID);
    GameEvents::Report(GameEvent::GearBought);
    if (GameManager* gm = GameManager::_instance.Get()) gm->FightOpen();
    // The bought item is on the hero at once; the shop closes so the buy
    // button, set for the balance before the purchase, cannot be pressed again.
    ShowView(false);
    gameObject()->SetActive(false);
}

void EquipmentShopPanel::ClosePanel() {
    ShowView(false);
    gameObject()->SetActive(false);
    if (GameManager* gm = GameManager::_instance.Get()) gm->FightOpen();
}
