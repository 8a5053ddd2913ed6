#pragma once
// The status block of the enemy fighting the hero: shown while one stands
// in front of the hero, hidden otherwise.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

class EnemyController;

class UIEnemyPanel : public eng::Behaviour {
public:
    static eng::Ref<UIEnemyPanel> _instance;

    /// The block holding the texts.
    eng::Ref<eng::GameObject> Panel;
    eng::Ref<eng::Text> Tex_LV, Tex_Hp, Tex_Def, Tex_Rate, Tex_Atk, Tex_Name;
    eng::Ref<EnemyController> enemyController;

    /// Takes the enemy tagged "Enemy" and shows the block.
    void Init();
    /// The enemy's level, health, defence, attack and rate into the texts;
    /// nothing without an enemy.
    void UpdateUI();
    /// Hides the block and its background (the enemy left).
    void Close();

    void Awake() override;

private:
    void SetBackgroundAlpha(float a);
};
