#include "economy/ui_armor_panel.h"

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

void UIArmorPanel::ShowView(bool shown) {
    if (GameObject* v = WeaponShowPanel.Get()) v->SetActive(shown);
    if (Button* b = Buy.Get()) b->gameObject()->SetActive(shown);
}

void UIArmorPanel::OnEnable() {
    // The shop takes over the screen: the battle waits, and it always opens
    // on its list, so no detail view survives a balance change made while
    // the shop was closed.
    if (GameManager* gm = GameManager::_instance.Get()) gm->FightEnd();
    ShowView(false);
}

void UIArmorPanel::Start() {
    if (GameObject* player = gameObject()->scene()->FindWithTag("Player"))
        pController = player->GetComponent<PPController>();
    Ref<UIArmorPanel> self(this);
    if (Button* b = Buy.Get())
        b->onClick.AddListener([self] {
            if (UIArmorPanel* p = self.Get()) p->BuyArmor();
        });
    Init();
    for (size_t k = 0; k < Weapons.size(); ++k) {
        GameObject* slot = Weapons[k].Get();
        Button* b = slot ? slot->GetComponent<Button>() : nullptr;
        if (!b) continue;
        // The ID is read at the click: Init may have changed it since.
        b->onClick.AddListener([self, k] {
            UIArmorPanel* p = self.Get();
            if (p && k < p->WeaponsID.size()) p->ShowDetailed(p->WeaponsID[k]);
        });
    }
}

void UIArmorPanel::Init() {
    if (auto ids = shop::ArmorOffer(SaveData::Level)) WeaponsID.assign(ids->begin(), ids->end());
    for (size_t i = 0; i < Weapons.size() && i < WeaponsID.size(); ++i) {
        armorHouseLoad = ArmorHouseLoad();
        armorHouseLoad.Init();
        const ArmorHouse* w = armorHouseLoad.Find(WeaponsID[i]);
        if (!w) continue;
        armorHouse = *w;
        shop::ShowInSlot(Weapons[i].Get(), armorHouse, shop::ArmorIcon(armorHouse));
    }
}

void UIArmorPanel::ShowDetailed(int weaponID) {
    if (GameManager* gm = GameManager::_instance.Get()) gm->FightEnd();
    WeaponID = weaponID;
    ShowView(true);
    const ArmorHouse* w = armorHouseLoad.Find(WeaponID);
    if (!w) return;
    armorHouse = *w;
    if (Image* img = WeaponSprite.Get())
        img->sprite = Resources::LoadSprite(shop::ArmorIcon(armorHouse));
    if (Text* t = WeaponName.Get()) t->text = armorHouse.WaeponName;
    if (Text* t = WeaponType.Get()) t->text = armorHouse.Type;
    if (Text* t = WeaponDet.Get()) {
        t->text = DetailedToLines(armorHouse.Detailed);
        t->lineSpacing = shop::kDetailLineSpacing;
    }
    WeaponPriceValue = static_cast<int>(armorHouse.Price);
    if (Text* t = WeaponPrice.Get()) t->text = std::to_string(WeaponPriceValue);
    shop::SetBuyState(Buy.Get(), SaveData::Coin >= WeaponPriceValue);
}

void UIArmorPanel::BuyArmor() {
    // The button was set for the balance when the view opened; should the
    // balance have dropped since, refuse rather than run the coins negative.
    if (SaveData::Coin < WeaponPriceValue) {
        shop::SetBuyState(Buy.Get(), false);
        return;
    }
    if (GameManager* gm = GameManager::_instance.Get()) gm->TipShow("防具购买成功", shop::kTipSec);
    Log::Info("购买成功");
    if (UICoinPanel* coins = UICoinPanel::_instance.Get()) coins->SetCoin(-WeaponPriceValue);
    if (PPController* hero = pController.Get()) hero->BuyArmor(WeaponID);
    if (GameManager* gm = GameManager::_instance.Get()) gm->FightOpen();
    // The bought armor is on the hero at once; the shop closes so the buy
    // button, set for the balance before the purchase, cannot be pressed again.
    ShowView(false);
    gameObject()->SetActive(false);
}

void UIArmorPanel::ClosePanel() {
    ShowView(false);
    gameObject()->SetActive(false);
    if (GameManager* gm = GameManager::_instance.Get()) gm->FightOpen();
}
