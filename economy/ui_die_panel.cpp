#include "economy/ui_die_panel.h"

#include "battle/pp_controller.h"
#include "economy/example.h"
#include "economy/ui_coin_panel.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/grey.h"
#include "frame/game_events.h"
#include "frame/game_manager.h"
#include "frame/save_data.h"

using namespace eng;

namespace {
GameManager* Gm() {
    return GameManager::_instance.Get();
}
Example* Videos() {
    GameManager* gm = Gm();
    return gm ? gm->example.Get() : nullptr;
}
void Tip(const char* text) {
    if (GameManager* gm = Gm()) gm->TipShow(text, GameManager::kTipSec);
}
const char* Name(UIDiePanel::Choice c) {
    switch (c) {
        case UIDiePanel::Choice::Video:
            return "the revival video";
        case UIDiePanel::Choice::SoulStones:
            return "the soul-stone revival";
        case UIDiePanel::Choice::GiveUp:
            return "giving up";
        case UIDiePanel::Choice::None:
            break;
    }
    return "none";
}
void Grey(Ref<Button> b, bool greyed) {
    if (Button* button = b.Get()) SetGreyed(button->gameObject(), greyed);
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
            Example* ex = Videos();
            if (!p || !ex || !p->MayChoose(Choice::Video)) return;
            p->m_choice = Choice::Video;
            ex->Watch(Example::doubleCoin, p->gameObject());
            p->ShowChoices();
        });
}

void UIDiePanel::OnEnable() {
    m_choice = Choice::None;
    ShowChoices();
    GameManager* gm = Gm();
    if (!gm) return;
    gm->FightEnd();
    // The next completed video is the revival, whatever was loaded before.
    if (Example* ex = gm->example.Get()) ex->LoadRewardAdCoin();
}

void UIDiePanel::Update() {
    ShowChoices();
}

bool UIDiePanel::VideoUnderWay() const {
    const Example* ex = Videos();
    return ex && ex->IsBusy();
}

bool UIDiePanel::MayChoose(Choice wanted) {
    // No video came of the video choice (none to be had, closed early,
    // failed): the player chooses again.
    if (m_choice == Choice::Video && !VideoUnderWay()) m_choice = Choice::None;
    if (m_choice == Choice::None) return true;
    Log::Info("death panel: {} refused, {} was chosen", Name(wanted), Name(m_choice));
    return false;
}

void UIDiePanel::ShowChoices() {
    if (m_choice == Choice::Video && !VideoUnderWay()) m_choice = Choice::None;
    // While the revival video is on its way the other two ways are dead,
    // and look it.
    const bool greyed = m_choice == Choice::Video;
    if (greyed == m_othersGreyed) return;
    Grey(reliveBtn2, greyed);
    Grey(giveUp, greyed);
    m_othersGreyed = greyed;
}

void UIDiePanel::On_reliveBtn2() {
    if (!MayChoose(Choice::SoulStones)) return;
    if (SaveData::SoulStone < kReviveSoulStones) {
        Tip("魂石数量不足");
        return;
    }
    m_choice = Choice::SoulStones;
    if (UICoinPanel* coins = UICoinPanel::_instance.Get()) coins->SetSoulStone(-kReviveSoulStones);
    if (PPController* p = pController.Get()) p->HpRestore(1.f, true);
    GameEvents::Report(GameEvent::Revived);
    Tip("玩家复活成功");
    // Hidden first: the battle does not resume behind a shown death panel.
    gameObject()->SetActive(false);
    DisAllPanel();
}

void UIDiePanel::On_Relive() {
    if (!gameObject()->activeSelf() || (m_choice != Choice::None && m_choice != Choice::Video)) {
        Log::Info(
            "death panel: a revival video completed after the player chose otherwise; "
            "no revival");
        return;
    }
    m_choice = Choice::Video;
    if (PPController* p = pController.Get()) p->HpRestore(1.f, true);
    GameEvents::Report(GameEvent::Revived);
    Tip("玩家复活成功");
    gameObject()->SetActive(false);
    if (GameManager* gm = Gm()) gm->FightOpen();
}

void UIDiePanel::On_GiveUp() {
    if (!MayChoose(Choice::GiveUp)) return;
    m_choice = Choice::GiveUp;
    // The revival video is dead now, also one still on its way.
    if (Example* ex = Videos()) ex->CancelWatch();
    if (PPController* p = pController.Get()) p->Die();
    if (GameManager* gm = Gm())
        if (GameObject* panel = gm->diePanel.Get()) panel->SetActive(false);
    DisAllPanel();
}

void UIDiePanel::DisAllPanel() {
    if (GameObject* p = Panel.Get()) p->SetActive(true);
    if (GameObject* l = lose.Get()) l->SetActive(false);
    if (GameManager* gm = Gm()) gm->FightOpen();
}
