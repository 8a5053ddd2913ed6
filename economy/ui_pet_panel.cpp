// The pet panel: its lifecycle, pages and the fight it pauses.
#include "economy/ui_pet_panel.h"

#include <array>

#include "battle/battle_rules.h"
#include "battle/pp_controller.h"
#include "economy/pet_rules.h"
#include "economy/ui_coin_panel.h"
#include "economy/ui_pet_panel_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/resources/sprites.h"
#include "engine/tween/component_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "frame/game_manager.h"
#include "frame/saturating.h"
#include "frame/sava_manager.h"
#include "frame/save_data.h"
#include "tables/detailed_text.h"

using namespace eng;
using namespace pet_panel;

// --- lifecycle ------------------------------------------------------------------

void UIPetPanel::Start() {
    Ref<UIPetPanel> self(this);
    // Takes the operation as a member function pointer, so one helper wires every plain button and
    // skips those not set. The listener goes through the Ref at each click, not through a raw
    // this.
    auto bind = [self](const Ref<Button>& b, void (UIPetPanel::*op)()) {
        if (Button* button = b.Get())
            button->onClick.AddListener([self, op] {
                if (UIPetPanel* p = self.Get()) (p->*op)();
            });
    };
    bind(callPetBtn, &UIPetPanel::On_CallPet);
    bind(Buy, &UIPetPanel::GetPet);
    bind(ExileBtn, &UIPetPanel::Exile);
    bind(EnhancedBtn, &UIPetPanel::StartStrengthen);
    // The detail page's button and the warning page's button run the same operation, so
    // StartStrengthen has to tell a first press from a confirmed one by itself.
    bind(EnhancedBtnTip, &UIPetPanel::StartStrengthen);
    bind(X3EnhancedBtn, &UIPetPanel::X3StartStrengthen);
    bind(Btn_Equipment, &UIPetPanel::Equipment);
    for (size_t i = 0; i < petBag.size(); ++i) {
        Image* slot = petBag[i].Get();
        Button* b = slot ? slot->gameObject()->GetComponent<Button>() : nullptr;
        if (!b) continue;
        const int index = static_cast<int>(i);
        // The id is read at the click: the slot may hold another pet by then.
        b->onClick.AddListener([self, index] {
            UIPetPanel* p = self.Get();
            // petBag and petBagIDs are separate vectors whose lengths may differ, so the slot
            // number is checked against the ids before it is used.
            if (p && index < static_cast<int>(p->petBagIDs.size()))
                p->BagShowDetailed(p->petBagIDs[static_cast<size_t>(index)], index);
        });
    }
    // The table has to be loaded before Find. petHouse then starts as a copy of the "no pet"
    // entry, or keeps its default when the table has none.
    petHouseLoad.Init();
    if (const PetHouse* none = petHouseLoad.Find(pets::kNoPet)) petHouse = *none;
}

void UIPetPanel::OnEnable() {
    FightEnd();
    InitLevel();
    // Taken from the save on each opening, because the "n/5" text at the end of this method is
    // built from it.
    indexBag = SaveData::PetBagIndex;
    SetActive(FirstPanel, true);
    SetActive(PetPanel, false);
    SetActive(callPanel, false);
    SetActive(CallLoading, false);
    SetActive(enhanceResult, false);
    // Drops a summoning that was cut short. Without this reset Update would go on counting from
    // the old time and draw a pet over the entry page.
    callTimer = 0;
    isCallLoadingOpen = false;
    DetectCall();
    if (Text* t = bagCount.Get())
        t->text = std::to_string(indexBag) + "/" + std::to_string(indexBagMax);
}

void UIPetPanel::Update() {
    const float dt = Time::deltaTime();
    if (isCallLoadingOpen) {
        callTimer += dt;
        Slider* s = callSlider.Get();
        if (s) s->SetValue(callTimer);
        // The slider's own maximum decides when there is a slider; sliderValue, in seconds, stands
        // in only without one. With a maximum of 4, the run ends on the first frame where the
        // timer reaches 4.
        const bool done = s ? s->value() >= s->maxValue() : callTimer >= sliderValue;
        if (done) {
            // The pet is drawn only once the bar is full, so a summoning that is cut short yields
            // none.
            PetID = pets::DrawPetID(minPetID, maxPetID);
            ShowDetailed(PetID);
            // The result page opens in the same frame in which isCallLoadingOpen is cleared, so
            // busy below stays true and the close control does not appear in between.
            SetActive(showPetPanel, true);
            callTimer = 0;
            SetActive(CallLoading, false);
            isCallLoadingOpen = false;
        }
    }
    // The single strengthening, then the triple, each ending on the bag page.
    struct Run {
        // A pointer to the member, so that the loop can clear the flag itself when the run ends.
        bool* flag;
        bool triple;
    } runs[] = {{&isEnhancedPanel, false}, {&X3isEnhancedPanel, true}};
    for (const Run& r : runs) {
        if (!*r.flag) continue;
        // Both runs share this timer and the slider, so only one flag may be set at a time; with
        // both set the time would advance by dt twice per frame.
        EnhancedPanelSliderTime += dt;
        Slider* s = EnhancedPanelSlider.Get();
        if (s) s->SetValue(EnhancedPanelSliderTime);
        const bool done =
            s ? s->value() >= s->maxValue() : EnhancedPanelSliderTime >= EnhancedPanelSliderValue;
        if (!done) continue;
        // The price was taken when the run began, so only the outcome is settled here.
        Strengthen(r.triple);
        SetActive(EnhancedPanel, false);
        SetActive(PetPanel, true);
        *r.flag = false;
        // The next run counts up from this value, so leaving it at the maximum would finish that
        // run at once.
        EnhancedPanelSliderTime = 0;
    }
    if (GameObject* close = closeControl.Get()) {
        // While a summoning, its result or a strengthening waits for the
        // player, leaving the panel would throw the soul stones away.
        const bool busy =
            isCallLoadingOpen || isEnhancedPanel || X3isEnhancedPanel || IsActive(showPetPanel);
        // The control should be active exactly when busy is false, so equal values mean it is in
        // the wrong state; otherwise SetActive is not called.
        if (close->activeSelf() == busy) close->SetActive(!busy);
    }
}

// --- pages and the fight ---------------------------------------------------------

void UIPetPanel::OpencallPanel() {
    SetActive(FirstPanel, false);
    SetActive(callPanel, true);
    // The soul stones may have changed since the last check, so the button's state is worked out
    // again on entering the page.
    DetectCall();
}

void UIPetPanel::OpenPetPanel() {
    SetActive(FirstPanel, false);
    SetActive(BagShowPetPanel, false);
    SetActive(PetPanel, true);
    UpdateBag();
}

void UIPetPanel::OpenFirstPanel() {
    SetActive(PetPanel, false);
    SetActive(callPanel, false);
    SetActive(FirstPanel, true);
    if (Text* t = bagCount.Get())
        t->text = std::to_string(indexBag) + "/" + std::to_string(indexBagMax);
}

void UIPetPanel::CloseBagShowPetPanel() {
    SetActive(EnhancedPanelTip, false);
    SetActive(BagShowPetPanel, false);
    // While the panel is on screen ResumeFight returns at once, so going back to the bag page
    // leaves the fight paused.
    Close();
}

void UIPetPanel::CloseEnhancedPanelTip() {
    SetActive(EnhancedPanelTip, false);
}

void UIPetPanel::CloseEnhanceResult() {
    SetActive(enhanceResult, false);
}

void UIPetPanel::CloseUIPetPanel() {
    SetActive(EnhancedPanelTip, false);
    SetActive(enhanceResult, false);
    SetActive(BagShowPetPanel, false);
    Close();
    // This is the step that resumes the fight: Close above still finds the panel active, whereas
    // hiding it runs OnDisable, whose ResumeFight gets past the active check.
    gameObject()->SetActive(false);
}

void UIPetPanel::Close() {
    ResumeFight();
}

void UIPetPanel::FightEnd() {
    if (GameManager* gm = GameManager::_instance.Get()) gm->FightEnd();
}

void UIPetPanel::OnDisable() {
    ResumeFight();
}

void UIPetPanel::ResumeFight() {
    // While the panel is open the battle waits for it to close, whatever a
    // page did (a pet obtained or equipped, a strengthening outcome). Behind
    // the death panel this does nothing: the game manager keeps a fallen
    // hero's battle paused whoever asks.
    if (gameObject()->activeInHierarchy()) return;
    if (GameManager* gm = GameManager::_instance.Get()) gm->FightOpen();
}

void UIPetPanel::Tip(const std::string& text, float sec) {
    if (GameManager* gm = GameManager::_instance.Get())
        gm->TipShow(text, sec);
    else
        Log::Info("pet panel tip: {}", text);
}

void UIPetPanel::PlayEffect(GameObject* effect) {
    if (!effect) return;
    auto* rt = dynamic_cast<RectTransform*>(effect->transform());
    Image* img = effect->GetComponent<Image>();
    // Stops tweens left from an earlier play, which would otherwise go on changing the scale
    // alongside the new one.
    DOKill(effect->transform());
    effect->SetActive(true);
    if (rt) {
        rt->localScale = {0.4f, 0.4f, 1.f};
        // Growth ends after 0.6 s while the fade takes 1.2 s, so the effect stays at full size for
        // the second half. Afterwards the object remains active but fully transparent.
        DOScale(rt, 1.15f, 0.6f);
    }
    if (img) {
        img->color.a = 1.f;
        DOFade(img, 0.f, 1.2f);
    }
}

void UIPetPanel::Play(AudioSource* sound) {
    if (!sound) return;
    // The sound setting is read at each play, so a change applies from the next sound on; when
    // off, the source still plays, at volume 0.
    sound->SetVolume(SaveData::Sound ? 1.f : 0.f);
    sound->Play();
}
