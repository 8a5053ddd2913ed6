#pragma once
// The battle bar's two quick actions: buy the next level for coins, and
// drink a health potion. Its potion count follows every write of the saved
// count, so death emptying the potions needs no call here.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class PPController;

class UIExpansionBar : public eng::Behaviour {
public:
    eng::Ref<eng::Image> img_LevelUp;
    eng::Ref<eng::Image> img_Coin;
    eng::Ref<eng::Button> btn_LevelUp;
    eng::Ref<eng::Text> tex_LevelUp;
    /// Shown on 升级 when the next level meets a new band of enemies.
    eng::Ref<eng::GameObject> newBandWarning;
    eng::Ref<PPController> pController;
    /// The potion button: child 0 an image, child 1 a text.
    eng::Ref<eng::Button> HpRestore;

    static constexpr int kMaxLevel = 100;
    static constexpr float kPotionShare = 0.15f;

    /// The level-up price for the saved level and whether it can be paid
    /// (below level 100, coins enough): text, button and tints.
    void UpdatePanel();
    /// The potion count from the saved state.
    void UpdateHpRestoreCount();
    /// Pays the level-up price and raises the hero one level; the button
    /// allows it only when UpdatePanel found it payable.
    void OnPress_LevelUp();
    /// Uses one potion: the saved count less one, kPotionShare of health back.
    void OnPress_UseHpRestore();
    /// The price UpdatePanel computed last.
    int levelUpPrice() const { return levelUp; }
    /// The potion count last read.
    int hpRestoreCount() const { return HpRestoreCount; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    int m_savedChanged = 0;
    int levelUp = 0;
    int HpRestoreCount = 0;
    bool started_ = false;
};
