/*
 * Keeps working copies of three currency balances in step with the saved ones and shows them as
 * text. A setter starts the floating effect, changes its working copy, writes all three balances
 * through SavaManager and then reports the real difference as an event. Each write comes back
 * through the changed signal to Follow, which reloads the copy and its text, so setters and
 * outside writes share one display path. Awake must connect that signal before any balance is
 * written, and Start loads the first values.
 */
#include "economy/ui_coin_panel.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/resources/templates.h"
#include "engine/tween/component_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "frame/game_events.h"
#include "frame/saturating.h"
#include "frame/sava_manager.h"
#include "frame/save_data.h"
#include "presentation/sound_manager.h"

using namespace eng;

Ref<UICoinPanel> UICoinPanel::_instance;

namespace {
// Where an effect appears beside its icon and where it floats to.
constexpr Vec2 kEffectStart{30.3f, -28.6f};
constexpr Vec2 kEffectEnd{30.3f, 33.2f};
constexpr float kEffectSec = 1.f;

// What a setter really moved (balances are held at their limits), as earned or spent.
void ReportChange(int before, int after, GameEvent earned, GameEvent spent) {
    // Widened before subtracting, since two ints can lie further apart than an int holds: from
    // -2000000000 to 2000000000 is 4000000000. A delta of 0 reports nothing.
    const long long delta = static_cast<long long>(after) - before;
    if (delta > 0) GameEvents::Report(earned, SaturatingInt(static_cast<double>(delta)));
    if (delta < 0) GameEvents::Report(spent, SaturatingInt(static_cast<double>(-delta)));
}

void ShowNumber(const Ref<Text>& text, int value) {
    if (Text* t = text.Get()) t->text = std::to_string(value);
}
}  // namespace

void UICoinPanel::Awake() {
    _instance = this;
    // Whoever changes a saved balance (death halves it, training empties it,
    // the developer panel sets it) goes through the writer, so the working
    // copy and the text follow here and a later setter cannot write a stale
    // copy back.
    Ref<UICoinPanel> self(this);
    m_savedChanged = SavaManager::changed.Connect([self](const SavedField& f) {
        if (UICoinPanel* p = self.Get()) p->Follow(f);
    });
}

void UICoinPanel::OnDestroy() {
    SavaManager::changed.Disconnect(m_savedChanged);
}

// Picks the balance by the address the signal carries, not by its value; fields of another type or
// address are ignored. The number is read from SaveData, so the saved value must be in place
// before this runs.
void UICoinPanel::Follow(const SavedField& f) {
    const auto* field = std::get_if<int*>(&f.field);
    if (!field) return;
    if (*field == &SaveData::Coin) {
        Coin = SaveData::Coin;
        ShowNumber(UI_Coin, Coin);
    } else if (*field == &SaveData::Diamond) {
        Diamond = SaveData::Diamond;
        ShowNumber(UI_Diamond, Diamond);
    } else if (*field == &SaveData::SoulStone) {
        SoulStone = SaveData::SoulStone;
        ShowNumber(UI_SoulStone, SoulStone);
    }
}
void UICoinPanel::Start() {
    Init();
}

void UICoinPanel::ShowEffect(const char* path, GameObject* icon, int amount) {
    if (!icon) return;
    // Created as a child of the icon, so the anchored positions below are relative to it.
    GameObject* fx = Templates::Instantiate(*gameObject()->scene(), path, icon->transform());
    if (fx && fx->transform()->IsRect()) {
        auto* rt = static_cast<RectTransform*>(fx->transform());
        rt->SetAnchoredPosition(kEffectStart);
        rt->localScale = {1, 1, 1};
        DOAnchorPos(rt, kEffectEnd, kEffectSec);
        Transform* image = rt->GetChild(0);
        Transform* text = rt->GetChild(1);
        if (text)
            if (auto* t = text->gameObject()->GetComponent<Text>()) {
                // Only the plus sign is added by hand, as to_string already writes the minus: 5
                // shows "+5" and -5 shows "-5".
                t->text = amount >= 0 ? "+" + std::to_string(amount) : std::to_string(amount);
                DOColor(t, Color(1, 1, 1, 0), kEffectSec);
            }
        if (image)
            if (auto* i = image->gameObject()->GetComponent<Image>())
                DOColor(i, Color(1, 1, 1, 0), kEffectSec);
        // The delay equals the tween time, so the object goes when it has fully faded.
        fx->scene()->Destroy(fx, kEffectSec);
    }
    if (amount >= 0)
        if (SoundManager* sm = SoundManager::_instance.Get()) sm->PlaySound(GetCoin);
}

void UICoinPanel::SetCoin(int CoinValue) {
    ShowEffect(kCoinEffect, coin1.Get(), CoinValue);
    const int before = Coin;
    Coin = SaturatingAdd(Coin, CoinValue);
    UpdatecCurrency();
    ReportChange(before, Coin, GameEvent::CoinEarned, GameEvent::CoinSpent);
}

void UICoinPanel::SetDiamond(int DiamondValue) {
    ShowEffect(kDiamondEffect, diamond1.Get(), DiamondValue);
    const int before = Diamond;
    // With 3 diamonds, an amount of -5 gives 0, and the spent event then reports 3 rather than 5.
    Diamond = std::max(0, SaturatingAdd(Diamond, DiamondValue));
    UpdatecCurrency();
    ReportChange(before, Diamond, GameEvent::DiamondEarned, GameEvent::DiamondSpent);
}

void UICoinPanel::SetSoulStone(int SoulStoneValue) {
    ShowEffect(kSoulStoneEffect, soulStone1.Get(), SoulStoneValue);
    const int before = SoulStone;
    SoulStone = SaturatingAdd(SoulStone, SoulStoneValue);
    UpdatecCurrency();
    ReportChange(before, SoulStone, GameEvent::SoulStoneEarned, GameEvent::SoulStoneSpent);
}

// Follow reloads only the field just written, so the echo of the first write cannot undo a change
// still waiting in another copy.
void UICoinPanel::UpdatecCurrency() {
    // Each write shows its number through Follow.
    SavaManager::Write(SaveData::Coin, Coin);
    SavaManager::Write(SaveData::Diamond, Diamond);
    SavaManager::Write(SaveData::SoulStone, SoulStone);
}

void UICoinPanel::Init() {
    for (const int* field : {&SaveData::Coin, &SaveData::Diamond, &SaveData::SoulStone})
        Follow(*saved::FindField(field));
}
