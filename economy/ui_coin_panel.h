#pragma once
// The three balances (coins, diamonds, soul stones): shown on screen and
// changed only through the three setters, each showing a floating signed
// amount by the currency's icon and saving all three balances at once.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

class UICoinPanel : public eng::Behaviour {
public:
    static eng::Ref<UICoinPanel> _instance;

    eng::Ref<eng::GameObject> coin1;
    eng::Ref<eng::GameObject> diamond1;
    eng::Ref<eng::GameObject> soulStone1;
    eng::Ref<eng::Text> UI_Coin;
    int Coin = 0;
    eng::Ref<eng::Text> UI_Diamond;
    int Diamond = 0;
    eng::Ref<eng::Text> UI_SoulStone;
    int SoulStone = 0;

    /// Effect templates, one per currency.
    static constexpr const char* kCoinEffect = "Coin/CoinEffct";
    static constexpr const char* kDiamondEffect = "Coin/DiamondEffct";
    static constexpr const char* kSoulStoneEffect = "Coin/SoulStoneEffct";

    /// Adds a signed amount (negative spends); gains play the coin sound.
    void SetCoin(int CoinValue);
    /// As SetCoin; the balance never goes below 0.
    void SetDiamond(int DiamondValue);
    void SetSoulStone(int SoulStoneValue);
    /// Working copies into the saved state, the texts and the store.
    void UpdatecCurrency();
    /// Saved balances into the working copies and the texts; saves nothing.
    void Init();

    void Awake() override;
    void Start() override;

private:
    void ShowEffect(const char* templatePath, eng::GameObject* icon, int amount);
};
