/*
 * Sells three offers for diamonds. Each button handler goes through Pay first and delivers only
 * when it returns true, then refreshes the buttons and shows a tip. Affordability is read from the
 * saved diamonds every frame, and Pay checks it again at the press. Enabling the panel stops the
 * battle and disabling it resumes it.
 */
#include "economy/ui_diamond_shop_panel.h"

#include "battle/pp_controller.h"
#include "economy/ui_coin_panel.h"
#include "engine/core/game_object.h"
#include "frame/game_manager.h"
#include "frame/save_data.h"

using namespace eng;

namespace {
// The two objects are always set to opposite states, so a buy button and its replacement never
// show together.
void ShowOne(const Ref<Button>& button, const Ref<GameObject>& error, bool affordable) {
    if (Button* b = button.Get()) b->gameObject()->SetActive(affordable);
    if (GameObject* e = error.Get()) e->SetActive(!affordable);
}

void Tip(const char* text) {
    if (GameManager* gm = GameManager::_instance.Get())
        gm->TipShow(text, UIDiamondShopPanel::kTipSec);
}
}  // namespace

void UIDiamondShopPanel::OnEnable() {
    if (GameManager* gm = GameManager::_instance.Get()) gm->FightEnd();
    UpdatePanel();
}

void UIDiamondShopPanel::OnDisable() {
    if (GameManager* gm = GameManager::_instance.Get()) gm->FightOpen();
}

void UIDiamondShopPanel::Start() {
    Ref<UIDiamondShopPanel> self(this);
    // Takes a member function pointer so the three buttons share one listener form; an unassigned
    // button is skipped.
    auto bind = [self](const Ref<Button>& button, void (UIDiamondShopPanel::*handler)()) {
        if (Button* b = button.Get())
            b->onClick.AddListener([self, handler] {
                if (UIDiamondShopPanel* p = self.Get()) (p->*handler)();
            });
    };
    bind(HpRestoreBtn, &UIDiamondShopPanel::On_HpRestore);
    bind(RepairBtn, &UIDiamondShopPanel::On_Repair);
    bind(HoldToAttackBtn, &UIDiamondShopPanel::On_HoldToAttack);
    UpdatePanel();
}

// Diamonds can change while the shop is open without any call to this class, so the buttons are
// refreshed by polling.
void UIDiamondShopPanel::Update() {
    UpdatePanel();
}

void UIDiamondShopPanel::UpdatePanel() {
    const int d = SaveData::Diamond;
    ShowOne(HpRestoreBtn, HpRestoreBtnError, d >= kHpRestorePrice);
    ShowOne(RepairBtn, RepairBtnError, d >= kRepairPrice);
    ShowOne(HoldToAttackBtn, HoldToAttackBtnError, d >= kHoldToAttackPrice);
}

// A false result means nothing was taken, and the caller must deliver nothing. The price may use
// up the balance: at a price of 5, 5 diamonds leave 0 and 4 are refused.
bool UIDiamondShopPanel::Pay(int price) {
    // Diamonds never go below 0, so a press the frame's refresh has not yet
    // caught up with would otherwise be a free purchase.
    UICoinPanel* coins = UICoinPanel::_instance.Get();
    if (!coins || SaveData::Diamond < price) {
        UpdatePanel();
        return false;
    }
    coins->SetDiamond(-price);
    return true;
}

void UIDiamondShopPanel::On_HpRestore() {
    if (!Pay(kHpRestorePrice)) return;
    if (GameManager* gm = GameManager::_instance.Get()) gm->AddHpRestore(1);
    UpdatePanel();
    Tip("恢复药剂购买成功");
}

void UIDiamondShopPanel::On_Repair() {
    if (!Pay(kRepairPrice)) return;
    if (PPController* hero = pPController.Get()) hero->Repair();
    UpdatePanel();
    Tip("所有装备已修理");
}

void UIDiamondShopPanel::On_HoldToAttack() {
    if (!Pay(kHoldToAttackPrice)) return;
    if (GameManager* gm = GameManager::_instance.Get()) gm->AddHoldToAttackTime(kHoldToAttackSec);
    UpdatePanel();
    // The five minutes are fixed text matching the 300 in kHoldToAttackSec, so the two must be
    // changed together.
    Tip("按住攻击+5分钟");
}
