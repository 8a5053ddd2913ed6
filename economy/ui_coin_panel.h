#pragma once
// The three balances (coins, diamonds, soul stones): shown on screen and
// changed only through the three setters, each showing a floating signed
// amount by the currency's icon and saving all three balances at once.
// Balances are held at the 32-bit limits instead of overflowing. The working
// copies follow every write of the saved balances (SavaManager::changed), so
// a direct change elsewhere never leaves them stale.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "frame/saved_fields.h"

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

    /// Adds a signed amount (negative spends), held at the int limits; gains
    /// play the coin sound.
    void SetCoin(int CoinValue);
    /// As SetCoin; the balance never goes below 0.
    void SetDiamond(int DiamondValue);
    /// As SetCoin, for the soul stones (their own effect; no floor at 0).
    void SetSoulStone(int SoulStoneValue);
    /// Working copies into the saved state, the texts and the store.
    void UpdatecCurrency();
    /// Saved balances into the working copies and the texts; saves nothing.
    /// Nothing needs to call it after a saved balance changed: that already
    /// reached the panel through the writer.
    void Init();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    /// Takes the saved balance of `f` (when it is one) into its working copy
    /// and text.
    void Follow(const SavedField& f);
    int m_savedChanged = 0;

    void ShowEffect(const char* templatePath, eng::GameObject* icon, int amount);
};
