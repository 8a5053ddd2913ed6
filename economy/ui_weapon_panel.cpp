#include "economy/ui_weapon_panel.h"

#include "battle/pp_controller.h"
#include "economy/shop_rules.h"
#include "economy/ui_coin_panel.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/resources/sprites.h"
#include "frame/game_manager.h"
#include "frame/save_data.h"
#include "tables/detailed_text.h"

using namespace eng;

void UIWeaponPanel::ShowView(bool shown) {
    if (GameObject* v = WeaponShowPanel.Get()) v->SetActive(shown);
    if (Button* b = Buy.Get()) b->gameObject()->SetActive(shown);
}

void UIWeaponPanel::OnEnable() {
    // The shop takes over the screen: the battle waits, and it always opens
    // on its list, so no detail view survives a balance change made while
    // the shop was closed.
    if (GameManager* gm = GameManager::_instance.Get()) gm->FightEnd();
    ShowView(false);
}

void UIWeaponPanel::Start() {
    if (GameObject* player = gameObject()->scene()->FindWithTag("Player"))
        pController = player->GetComponent<PPController>();
    Ref<UIWeaponPanel> self(this);
    if (Button* b = Buy.Get())
        b->onClick.AddListener([self] {
            if (UIWeaponPanel* p = self.Get()) p->BuyWeapon();
        });
    Init();
    for (size_t k = 0; k < Weapons.size(); ++k) {
        GameObject* slot = Weapons[k].Get();
        Button* b = slot ? slot->GetComponent<Button>() : nullptr;
        if (!b) continue;
        // The ID is read at the click: Init may have changed it since.
        b->onClick.AddListener([self, k] {
            UIWeaponPanel* p = self.Get();
            if (p && k < p->WeaponsID.size()) p->ShowDetailed(p->WeaponsID[k]);
        });
    }
}

void UIWeaponPanel::Init() {
    if (auto ids = shop::WeaponOffer(SaveData::Level)) WeaponsID.assign(ids->begin(), ids->end());
    for (size_t i = 0; i < Weapons.size() && i < WeaponsID.size(); ++i) {
        weaponHouseLoad = WeaponHouseLoad();
        weaponHouseLoad.Init();
        const WeaponHouse* w = weaponHouseLoad.Find(WeaponsID[i]);
        if (!w) continue;
        weaponHouse = *w;
        shop::ShowInSlot(Weapons[i].Get(), weaponHouse, shop::WeaponIcon(weaponHouse));
    }
}

void UIWeaponPanel::ShowDetailed(int weaponID) {
    if (GameManager* gm = GameManager::_instance.Get()) gm->FightEnd();
    WeaponID = weaponID;
    ShowView(true);
    const WeaponHouse* w = weaponHouseLoad.Find(WeaponID);
    if (!w) return;
    weaponHouse = *w;
    if (Image* img = WeaponSprite.Get())
        img->sprite = Resources::LoadSprite(shop::WeaponIcon(weaponHouse));
    if (Text* t = WeaponName.Get()) t->text = weaponHouse.WaeponName;
    if (Text* t = WeaponType.Get()) t->text = weaponHouse.Type;
    if (Text* t = WeaponDet.Get()) {
        t->text = DetailedToLines(weaponHouse.Detailed);
        t->lineSpacing = shop::kDetailLineSpacing;
    }
    WeaponPriceValue = static_cast<int>(weaponHouse.Price);
    if (Text* t = WeaponPrice.Get()) t->text = std::to_string(WeaponPriceValue);
    shop::SetBuyState(Buy.Get(), SaveData::Coin >= WeaponPriceValue);
}

void UIWeaponPanel::BuyWeapon() {
    // The button was set for the balance when the view opened; should the
    // balance have dropped since, refuse rather than run the coins negative.
    if (SaveData::Coin < WeaponPriceValue) {
        shop::SetBuyState(Buy.Get(), false);
        return;
    }
    if (GameManager* gm = GameManager::_instance.Get()) gm->TipShow("武器购买成功", shop::kTipSec);
    Log::Info("购买成功");
    if (UICoinPanel* coins = UICoinPanel::_instance.Get()) coins->SetCoin(-WeaponPriceValue);
    if (PPController* hero = pController.Get()) hero->BuyWeapon(WeaponID);
    if (GameManager* gm = GameManager::_instance.Get()) gm->FightOpen();
    // The bought weapon is on the hero at once; the shop closes so the buy
    // button, set for the balance before the purchase, cannot be pressed again.
    ShowView(false);
    gameObject()->SetActive(false);
}

void UIWeaponPanel::ClosePanel() {
    ShowView(false);
    gameObject()->SetActive(false);
    if (GameManager* gm = GameManager::_instance.Get()) gm->FightOpen();
}
