/*
 * Shows the stats of the enemy found at the last Init as lines of text. Init looks the enemy up
 * and makes the block visible but writes no text, so UpdateUI has to follow it and run again
 * whenever a stat changes. Close hides the block and leaves the enemy reference as it was.
 */
#include "economy/ui_enemy_panel.h"

#include "battle/battle_rules.h"
#include "battle/enemy_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"

using namespace eng;
using battle::FormatZero;

Ref<UIEnemyPanel> UIEnemyPanel::_instance;

void UIEnemyPanel::Awake() {
    _instance = this;
}

void UIEnemyPanel::SetBackgroundAlpha(float a) {
    // Only the alpha changes, so the object stays active and the image keeps its tint.
    if (Image* img = gameObject()->GetComponent<Image>()) img->color.a = a;
}

void UIEnemyPanel::Init() {
    if (GameObject* e = gameObject()->scene()->FindWithTag("Enemy"))
        enemyController = e->GetComponent<EnemyController>();
    if (GameObject* p = Panel.Get()) p->SetActive(true);
    SetBackgroundAlpha(1.f);
}

void UIEnemyPanel::UpdateUI() {
    EnemyController* e = enemyController.Get();
    if (!e) return;
    auto set = [](const Ref<Text>& t, const std::string& s) {
        if (Text* text = t.Get()) text->text = s;
    };
    set(Tex_LV, "LV:" + FormatZero(e->GetAttributes("lv")));
    set(Tex_Hp,
        "HP:" + FormatZero(e->GetAttributes("hp")) + "/" + FormatZero(e->GetAttributes("maxhp")));
    set(Tex_Def, "DEF:" + FormatZero(e->GetAttributes("def")));
    set(Tex_Rate, "Rate:" + FormatZero(e->GetAttributes("rate")));
    set(Tex_Atk, "ATK:" + FormatZero(e->GetAttributes("atk")));
    set(Tex_Name, e->GetEnemyName());
}

void UIEnemyPanel::Close() {
    if (GameObject* p = Panel.Get()) p->SetActive(false);
    SetBackgroundAlpha(0.f);
}
