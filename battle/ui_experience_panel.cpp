/*
 * Stops the fight while the player decides about training, and shows what it would pay. Each way
 * out leads to FightOpen: Close calls it directly, while the confirm button hides the panel and
 * leaves it to the hero's LevelExperience.
 */
#include "battle/ui_experience_panel.h"

#include <fmt/format.h>

#include "battle/battle_rules.h"
#include "battle/pp_controller.h"
#include "engine/core/game_object.h"
#include "frame/game_manager.h"
#include "frame/save_data.h"

using namespace eng;

void UIExperiencePanel::OnEnable() {
    if (GameManager* gm = GameManager::_instance.Get()) gm->FightEnd();
    Refresh();
}

void UIExperiencePanel::Start() {
    Ref<UIExperiencePanel> self(this);
    if (Button* b = LevelExperience.Get())
        b->onClick.AddListener([self] {
            // The click goes through a Ref, so it does nothing once the panel is gone.
            UIExperiencePanel* p = self.Get();
            if (!p) return;
            p->gameObject()->SetActive(false);
            // Training resumes the battle itself, also when it refuses.
            if (PPController* hero = p->pController.Get()) hero->LevelExperience();
        });
}

void UIExperiencePanel::Close() {
    gameObject()->SetActive(false);
    if (GameManager* gm = GameManager::_instance.Get()) gm->FightOpen();
}

void UIExperiencePanel::Refresh() {
    Text* t = rewardText.Get();
    if (!t) return;
    // Zero stones means refusal, the same test the hero makes on confirming.
    const int stones = battle::TrainingReward(SaveData::Level);
    if (stones == 0)
        t->text = fmt::format("当前等级 {}，需达到 {} 级才能历练", SaveData::Level,
                              battle::kTrainingMinLevel);
    else
        t->text = fmt::format("当前等级 {}，历练可得魂石 {} 个", SaveData::Level, stones);
}
