#include "economy/ui_die_panel.h"

#include "battle/pp_controller.h"
#include "economy/example.h"
#include "economy/ui_coin_panel.h"
#include "engine/core/game_object.h"
#include "frame/game_manager.h"
#include "frame/save_data.h"

using namespace eng;

namespace {
GameManager* Gm() {
    return GameManager::_instance.Get();
}
void Tip(const char* text) {
    if (GameManager* gm = Gm()) gm->TipShow(text, 1.5f);
}
}  // namespace

void UIDiePanel::Start() {
    Ref<UIDiePanel> self(this);
    if (Button* b = reliveBtn2.Get())
        b->onClick.AddListener([self] {
            if (UIDiePanel* p = self.Get()) p->On_reliveBtn2();
        });
    if (Button* b = giveUp.Get())
        b->onClick.AddListener([self] {
            if (UIDiePanel* p = self.Get()) p->On_GiveUp();
        });
    // One press leads to the revival video: the one preloaded on opening,
    // or a fresh request when it is gone (closed early, failed).
    if (Button* b = reliveBtn.Get())
        b->onClick.AddListener([self] {
            UIDiePanel* p = self.Get();
            GameManager* gm = Gm();
            if (Example* ex = gm ? gm->example.Get() : nullptr)
                if (p) ex->Watch(Example::doubleCoin, p->gameObject());
        });
}

void UIDiePanel::OnEnable() {
    GameManager* gm = Gm();
    if (!gm) return;
    gm->FightEnd();
    // The next completed video is the revival, whatever was loaded before.
    if (Example* ex = gm->example.Get()) ex->LoadRewardAdCoin();
}

void UIDiePanel::On_reliveBtn2() {
    if (SaveData::SoulStone < kReviveSoulStones) {
        Tip("魂石数量不足");
        return;
    }
    if (UICoinPanel* coins = UICoinPanel::_instance.Get()) coins->SetSoulStone(-kReviveSoulStones);
    if (PPController* p = pController.Get()) p->HpRestore(1.f, true);
    Tip("玩家复活成功");
    if (GameManager* gm = Gm()) gm->FightOpen();
    gameObject()->SetActive(false);
    DisAllPanel();
}

void UIDiePanel::On_Relive() {
    if (PPController* p = pController.Get()) p->HpRestore(1.f, true);
    Tip("玩家复活成功");
    if (GameManager* gm = Gm()) gm->FightOpen();
}

void UIDiePanel::On_GiveUp() {
    if (PPController* p = pController.Get()) p->Die();
    DisAllPanel();
    if (GameManager* gm = Gm())
        if (GameObject* panel = gm->diePanel.Get()) panel->SetActive(false);
}

void UIDiePanel::DisAllPanel() {
    if (GameObject* p = Panel.Get()) p->SetActive(true);
    if (GameObject* l = lose.Get()) l->SetActive(false);
    if (GameManager* gm = Gm()) gm->FightOpen();
}
