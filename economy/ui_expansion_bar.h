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

    void UpdatePanel();
    void UpdateHpRestoreCount();
    void OnPress_LevelUp();
    void OnPress_UseHpRestore();
    int levelUpPrice() const { return levelUp; }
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
