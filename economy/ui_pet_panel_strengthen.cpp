// The pet panel's strengthening: prices, payment, progress and outcome.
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
#include "frame/game_events.h"
#include "frame/game_manager.h"
#include "frame/saturating.h"
#include "frame/sava_manager.h"
#include "frame/save_data.h"
#include "tables/detailed_text.h"

using namespace eng;
using namespace pet_panel;

// --- strengthening -----------------------------------------------------------------

int UIPetPanel::SelectedLevel() const {
    // Without a valid selection this reads as level 1, the same level that a free slot has.
    if (baglistIndex < 0 || baglistIndex >= static_cast<int>(petBagLevels.size())) return 1;
    return petBagLevels[static_cast<size_t>(baglistIndex)];
}

void UIPetPanel::ShowPrices(int level) {
    const pets::Price p = pets::StrengthenPrice(level);
    const bool diamonds = p.currency == pets::Currency::Diamond;
    // Each price has a diamond display and a soul stone display. The two get opposite flags, so
    // only the currency that this level costs is visible.
    ShowPrice(EnhancedDiamond, diamonds, p.single);
    ShowPrice(EnhanceDSoulStone, !diamonds, p.single);
    ShowPrice(EnhancedDiamondTip, diamonds, p.single);
    ShowPrice(EnhanceDSoulStoneTip, !diamonds, p.single);
    if (p.triple > 0) {
        ShowPrice(X3EnhancedDiamond, diamonds, p.triple);
        ShowPrice(X3EnhanceDSoulStone, !diamonds, p.triple);
    }
    if (Button* b = X3EnhancedBtn.Get()) b->gameObject()->SetActive(level <= pets::kTripleMaxLevel);
    const std::string odds = "成功率 " + pets::OddsText(level) + "，" + pets::FailureText(level);
    SetText(enhanceOdds, odds);
    SetText(enhanceOddsTip, odds);
}

bool UIPetPanel::PayStrengthen(int level, bool triple) {
    const pets::Price p = pets::StrengthenPrice(level);
    const int amount = triple ? p.triple : p.single;
    // An amount of zero means there is no such strengthening at this level, so it is refused
    // rather than given for free.
    if (amount <= 0) return false;
    const bool diamonds = p.currency == pets::Currency::Diamond;
    const int held = diamonds ? SaveData::Diamond : SaveData::SoulStone;
    if (held < amount) {
        Tip("强化费用不足", kTipSec);
        return false;
    }
    UICoinPanel* coins = UICoinPanel::_instance.Get();
    // The coin panel takes a signed change, hence the minus. When it is absent the saved amount is
    // written directly, and the check of `held` above keeps that result at zero or more.
    if (diamonds) {
        if (coins) {
            coins->SetDiamond(-amount);
        } else {
            SavaManager::Write(SaveData::Diamond, SaturatingAdd(SaveData::Diamond, -amount));
        }
    } else if (coins) {
        coins->SetSoulStone(-amount);
    } else {
        SavaManager::Write(SaveData::SoulStone, SaturatingAdd(SaveData::SoulStone, -amount));
    }
    return true;
}

void UIPetPanel::BeginStrengthenProgress() {
    SetActive(BagShowPetPanel, false);
    // Hiding the warning also re-arms it: StartStrengthen tests whether it is active, so the next
    // attempt at a high level warns again.
    SetActive(EnhancedPanelTip, false);
    SetActive(EnhancedPanel, true);
    if (Image* img = enhancePetSprite.Get())
        img->sprite = Resources::LoadSprite(kPetSprites + petHouse.Anim);
    // The drawn duration is also the slider's maximum, so a slider value counted in seconds is
    // full exactly when the time is up.
    EnhancedPanelSliderValue = pets::DrawSeconds(pets::kStrengthenMinSec, pets::kStrengthenMaxSec);
    EnhancedPanelSliderTime = 0;
    if (Slider* s = EnhancedPanelSlider.Get()) {
        s->SetMaxValue(static_cast<float>(EnhancedPanelSliderValue));
        s->SetValue(0);
    }
}

void UIPetPanel::StartStrengthen() {
    // One strengthening at a time: without this, a second press during the progress would pay
    // again.
    if (isEnhancedPanel || X3isEnhancedPanel) return;
    const int level = SelectedLevel();
    if (level >= pets::kTopLevel && !IsActive(EnhancedPanelTip)) {
        // The warning first: from here a failure costs a level, and above 20
        // the pet itself. Its own button, once read, strengthens.
        ShowPrices(level);
        SetActive(EnhancedPanelTip, true);
        return;
    }
    // Payment comes before the progress and the flag, so a refused payment leaves the page open
    // and ready for another try.
    if (!PayStrengthen(level, false)) return;
    BeginStrengthenProgress();
    isEnhancedPanel = true;
}

void UIPetPanel::X3StartStrengthen() {
    if (isEnhancedPanel || X3isEnhancedPanel) return;
    const int level = SelectedLevel();
    if (level >= pets::kTopLevel) return;
    if (!PayStrengthen(level, true)) return;
    BeginStrengthenProgress();
    X3isEnhancedPanel = true;
}

void UIPetPanel::Strengthen(bool issep) {
    if (baglistIndex < 0 || baglistIndex >= static_cast<int>(petBagLevels.size())) return;
    // A reference into the working copy: assigning to it changes the selected slot itself, which
    // is why the old value is kept in `before`.
    int& level = petBagLevels[static_cast<size_t>(baglistIndex)];
    const int before = level;
    bool closing = true;
    // True gives one level without a roll; otherwise SingleOutcome decides from the drawn number.
    if (issep) {
        level += 1;
        GameEvents::Report(GameEvent::PetStrengthened);
        Tip("强化成功！！！", kOutcomeTipSec);
        PlayEffect(enhanceGood.Get());
        Play(enhanceGoodSound.Get());
    } else {
        const pets::Outcome o = pets::SingleOutcome(level, pets::DrawStrengthenRoll());
        if (o.success) {
            level = o.level;
            GameEvents::Report(GameEvent::PetStrengthened);
            Tip("强化成功！！！", kOutcomeTipSec);
            PlayEffect(enhanceGood.Get());
            Play(enhanceGoodSound.Get());
        } else {
            PlayEffect(enhanceBad.Get());
            Play(enhanceBadSound.Get());
            switch (o.failure) {
                // Neither the level nor the bag changed, so saving, redrawing and the hero update
                // are skipped.
                case pets::Failure::None:
                    Tip("强化失败", kOutcomeTipSec);
                    ResumeFight();
                    closing = false;
                    break;
                // `closing` stays true, so the lower level is saved and passed on to the hero. As
                // level is now below `before`, the result page stays shut.
                case pets::Failure::LoseLevel:
                    level = o.level;
                    Tip("强化失败,守护神等级-1", kOutcomeTipSec);
                    break;
                case pets::Failure::PetDies: {
                    // Only past the warning page, which says so in these words.
                    RemoveFromBag(baglistIndex);
                    GameEvents::Report(GameEvent::PetLost);
                    Tip("守护神已阵亡", kTipSec);
                    // The second tip waits until the first has had its time. The panel may be gone
                    // by then, so the callback holds a Ref and checks it.
                    Ref<UIPetPanel> self(this);
                    gameObject()->scene()->Invoke(
                        kTipSec,
                        [self] {
                            if (UIPetPanel* p = self.Get())
                                p->Tip("强化失败,守护神阵亡", kOutcomeTipSec);
                        },
                        gameObject());
                    // UpdateBagForPlayer is left out on this path: baglistIndex may now point at
                    // the pet that moved up, and RemoveFromBag has already settled the equipped
                    // record.
                    UpdateBag();
                    ResumeFight();
                    closing = false;
                    break;
                }
            }
        }
    }
    if (!closing) return;
    UpdateBagForPlayer();
    UpdateBag();
    ResumeFight();
    if (level > before) ShowEnhanceResult(level);
}

void UIPetPanel::ShowEnhanceResult(int level) {
    const PetHouse* pet = petHouseLoad.Find(petBagIDs[static_cast<size_t>(baglistIndex)]);
    if (!pet) return;
    // The old level is derived, not passed in, on the basis that a success adds exactly one: a new
    // level of 8 reads 7 → 8.
    SetText(enhanceResultLevel,
            "强化等级：" + std::to_string(level - 1) + " → " + std::to_string(level));
    SetText(enhanceResultBonus, pets::BonusLines(*pet, level));
    if (Image* img = enhanceResultSprite.Get())
        img->sprite = Resources::LoadSprite(std::string(kPetSprites) + pet->Anim);
    SetActive(enhanceResult, true);
}
