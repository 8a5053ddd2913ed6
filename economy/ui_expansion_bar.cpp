/*
 * Keeps the level-up and potion buttons in step with the saved level, coins and potion count, and
 * carries out their presses. UpdatePanel runs every frame and works out price, texts and colours
 * anew, while the potion count is a member copy that a signal refreshes when the saved field is
 * written. The press handlers rely on the state UpdatePanel last gave the buttons.
 */
#include "economy/ui_expansion_bar.h"

#include "battle/battle_rules.h"
#include "battle/pp_controller.h"
#include "economy/ui_coin_panel.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "frame/sava_manager.h"
#include "frame/save_data.h"

using namespace eng;

namespace {
const Color kUsable = Color(1, 1, 1, 1);
const Color kUnusable = Color(0.5f, 0.5f, 0.5f, 1);
constexpr int kLevelsPerBand = 10;

// Usable: interactable, outline on, white; unusable: the opposite, gray,
// the button's own plate too, so the two looks differ at a glance.
void SetUsable(Button* b, bool usable) {
    if (!b) return;
    b->SetInteractable(usable);
    if (Outline* o = b->gameObject()->GetComponent<Outline>()) o->SetEnabled(usable);
    if (Image* plate = b->gameObject()->GetComponent<Image>())
        plate->color = usable ? kUsable : kUnusable;
}

template <class G>
void Tint(const Ref<G>& g, bool usable) {
    if (G* graphic = g.Get()) graphic->color = usable ? kUsable : kUnusable;
}

// Returns null when the button, the child or its graphic is absent, so a caller has one pointer to
// test.
Graphic* ChildGraphic(Button* b, int index) {
    if (!b) return nullptr;
    Transform* c = b->transform()->GetChild(index);
    return c ? c->gameObject()->GetComponent<Graphic>() : nullptr;
}
}  // namespace

void UIExpansionBar::Awake() {
    Ref<UIExpansionBar> self(this);
    m_savedChanged = SavaManager::changed.Connect([self](const SavedField& f) {
        // Saved fields come in several types, so the variant is first asked for an int pointer;
        // comparing that address with HpRestore then lets writes to other int fields pass by.
        const auto* field = std::get_if<int*>(&f.field);
        if (UIExpansionBar* bar = self.Get(); bar && field && *field == &SaveData::HpRestore)
            bar->UpdateHpRestoreCount();
    });
}

void UIExpansionBar::OnDestroy() {
    SavaManager::changed.Disconnect(m_savedChanged);
}

void UIExpansionBar::Start() {
    // The signal reports later writes only, so the first count has to be read here.
    HpRestoreCount = SaveData::HpRestore;
    Ref<UIExpansionBar> self(this);
    if (Button* b = btn_LevelUp.Get())
        b->onClick.AddListener([self] {
            if (UIExpansionBar* bar = self.Get()) bar->OnPress_LevelUp();
        });
    if (Button* b = HpRestore.Get())
        b->onClick.AddListener([self] {
            if (UIExpansionBar* bar = self.Get()) bar->OnPress_UseHpRestore();
        });
    started_ = true;
    UpdatePanel();
}

void UIExpansionBar::OnEnable() {
    // Before Start the potion count is still 0 and the listeners are not bound, so a refresh waits
    // until Start has done its own.
    if (started_) UpdatePanel();
}

void UIExpansionBar::Update() {
    UpdatePanel();
}

void UIExpansionBar::UpdatePanel() {
    levelUp = battle::LevelUpPrice(SaveData::Level);
    const bool belowTop = SaveData::Level < kMaxLevel;
    const bool canBuy = belowTop && SaveData::Coin >= levelUp;
    if (Text* t = tex_LevelUp.Get())
        t->text = belowTop ? std::to_string(levelUp) : std::string("等级已满");
    SetUsable(btn_LevelUp.Get(), canBuy);
    Tint(img_LevelUp, canBuy);
    Tint(tex_LevelUp, canBuy);
    Tint(img_Coin, canBuy);
    // Enemy bands change at every tenth level: warn before the step up.
    if (GameObject* w = newBandWarning.Get()) {
        // At level 9, (9 + 1) % 10 is 0 and the warning shows; once level 10 is bought it goes
        // again.
        const bool warn = belowTop && (SaveData::Level + 1) % kLevelsPerBand == 0;
        if (w->activeSelf() != warn) w->SetActive(warn);
    }

    Button* potion = HpRestore.Get();
    const bool hasPotion = HpRestoreCount > 0;
    SetUsable(potion, hasPotion);
    if (Graphic* icon = ChildGraphic(potion, 0)) icon->color = hasPotion ? kUsable : kUnusable;
    if (Graphic* label = ChildGraphic(potion, 1)) {
        label->color = hasPotion ? kUsable : kUnusable;
        // Any graphic can take the tint above, but only a Text can show the count.
        if (auto* t = dynamic_cast<Text*>(label))
            t->text = "X " + std::to_string(hasPotion ? HpRestoreCount : 0);
    }
}

void UIExpansionBar::UpdateHpRestoreCount() {
    HpRestoreCount = SaveData::HpRestore;
}

void UIExpansionBar::OnPress_LevelUp() {
    // levelUp still holds the price of the current level here, as only UpdatePanel changes it; the
    // refresh at the end works out the next price.
    if (UICoinPanel* coins = UICoinPanel::_instance.Get()) coins->SetCoin(-levelUp);
    if (PPController* p = pController.Get()) p->UpGradeLevel();
    UpdatePanel();
}

void UIExpansionBar::OnPress_UseHpRestore() {
    HpRestoreCount -= 1;
    // The member goes down first and the saved field follows, so the signal set off by the write
    // reads the same number back: with 3 potions both end at 2.
    SavaManager::Write(SaveData::HpRestore, HpRestoreCount);
    if (PPController* p = pController.Get()) p->HpRestore(kPotionShare);
}
