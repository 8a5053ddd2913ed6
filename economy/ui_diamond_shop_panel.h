#pragma once
// The diamond shop: a potion for 1 diamond, a repair of every item for 5 and
// five minutes of hold-to-attack for 5. Each offer's buy button shows only
// while the saved diamonds cover its price, its replacement otherwise,
// checked every frame. The battle goes on while the shop is open.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

class PPController;

class UIDiamondShopPanel : public eng::Behaviour {
public:
    eng::Ref<PPController> pPController;
    eng::Ref<eng::GameObject> HpRestore;
    eng::Ref<eng::Button> HpRestoreBtn;
    eng::Ref<eng::GameObject> HpRestoreBtnError;
    eng::Ref<eng::GameObject> Repair;
    eng::Ref<eng::Button> RepairBtn;
    eng::Ref<eng::GameObject> RepairBtnError;
    eng::Ref<eng::GameObject> HoldToAttack;
    eng::Ref<eng::Button> HoldToAttackBtn;
    eng::Ref<eng::GameObject> HoldToAttackBtnError;

    /// Prices in diamonds, hold-to-attack seconds bought, tip seconds.
    static constexpr int kHpRestorePrice = 1;
    static constexpr int kRepairPrice = 5;
    static constexpr int kHoldToAttackPrice = 5;
    static constexpr int kHoldToAttackSec = 300;
    static constexpr float kTipSec = 1.5f;

    /// Shows each buy button while the saved diamonds cover its price, else
    /// its replacement.
    void UpdatePanel();
    /// The three purchases: pay, apply, refresh, tip.
    void On_HpRestore();
    /// The repair purchase: all three pieces back to full durability.
    void On_Repair();
    /// The hold-to-attack purchase: seconds of holding the attack button.
    void On_HoldToAttack();

    /// The shop takes the screen: the battle waits while it is open.
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    bool Pay(int price);
};
