// The pet panel's summoning: the button, the progress, the result page.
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

// --- summoning ------------------------------------------------------------------

void UIPetPanel::DetectCall() {
    // A full bag only brings up the warning; the button does not depend on it, and GetPet is what
    // refuses the pet.
    SetActive(bagFullWarning, indexBag >= indexBagMax);
    Button* b = callPetBtn.Get();
    if (!b) return;
    // From 2 soul stones up the button works; with 1 or 0 it is greyed and loses its outline.
    const bool usable = SaveData::SoulStone > 1;
    b->SetInteractable(usable);
    if (Outline* o = b->gameObject()->GetComponent<Outline>()) o->SetEnabled(usable);
    const Color c = usable ? Color::White() : Color(0.5f, 0.5f, 0.5f, 1.f);
    Transform* t = b->transform();
    if (Transform* pic = t->GetChild(0))
        if (Image* img = pic->gameObject()->GetComponent<Image>()) img->color = c;
    for (size_t i : {size_t{1}, size_t{2}})
        if (Text* text = TextChild(b->gameObject(), i)) text->color = c;
}

void UIPetPanel::On_CallPet() {
    // The price is tested again at the press, since the button shows the state of the last
    // DetectCall. On refusal the button is brought up to date.
    if (SaveData::SoulStone < pets::kSummonPrice) {
        DetectCall();
        return;
    }
    if (UICoinPanel* coins = UICoinPanel::_instance.Get()) {
        coins->SetSoulStone(-pets::kSummonPrice);
    } else {
        SavaManager::Write(SaveData::SoulStone,
                           SaturatingAdd(SaveData::SoulStone, -pets::kSummonPrice));
    }
    GameEvents::Report(GameEvent::PetSummoned);
    // The battle waits: a mini-game trip at the 30th kill would leave the
    // scene and lose the summoning with its soul stones.
    FightEnd();
    SetActive(callPanel, false);
    SetActive(CallLoading, true);
    isCallLoadingOpen = true;
    callTimer = 0;
    // The drawn length becomes the slider's maximum while callTimer restarts at zero, so both
    // begin a new run together.
    sliderValue = pets::DrawSeconds(pets::kSummonMinSec, pets::kSummonMaxSec);
    if (Slider* s = callSlider.Get()) {
        s->SetMaxValue(static_cast<float>(sliderValue));
        s->SetValue(0);
    }
    // Called after the payment, so the button reflects the stones that are left.
    DetectCall();
    Play(summonSound.Get());
}

void UIPetPanel::ShowDetailed(int weaponID) {
    FightEnd();
    // GetPet takes the id from here once the player accepts.
    showPetID = weaponID;
    SetActive(showPetPanel, true);
    if (const PetHouse* rec = petHouseLoad.Find(weaponID)) petHouse = *rec;
    if (Image* img = WeaponSprite.Get()) {
        img->sprite = Resources::LoadSprite(kPetSprites + petHouse.Anim);
        // The reveal: the pet grows out of the light.
        img->transform()->localScale = {0.2f, 0.2f, 1.f};
        DOScale(img->transform(), 1.f, 0.45f);
    }
    SetText(WeaponName, petHouse.WaeponName);
    SetText(WeaponType, petHouse.Type);
    if (Text* t = WeaponDet.Get()) {
        t->text = DetailedToLines(petHouse.Detailed);
        t->lineSpacing = 2.f;
    }
    PlayEffect(revealGlow.Get());
    Play(revealSound.Get());
}

void UIPetPanel::GetPet() {
    // A refusal keeps the result page and showPetID, so the pet is still there to be taken or
    // given up.
    if (indexBag >= indexBagMax) {
        Tip("背包内守护神已满", kTipSec);
        return;
    }
    // The count doubles as the index of the first free slot: with 2 pets held, the new one goes
    // into slot 2 and the count becomes 3. indexBagMax must not exceed the number of saved slots,
    // as the access below is unchecked.
    const int s = indexBag;
    pets::Bag bag = ToBag(petBagIDs, petBagLevels);
    pets::TakeIntoBag(bag, s, showPetID);
    petBagIDs.assign(bag.ids.begin(), bag.ids.end());
    petBagLevels.assign(bag.levels.begin(), bag.levels.end());
    const SavedSlot& saved = SavedSlots()[static_cast<size_t>(s)];
    SavaManager::Write(*saved.id, showPetID);
    SavaManager::Write(*saved.level, 1);
    indexBag += 1;
    SavaManager::Write(SaveData::PetBagIndex, indexBag);
    // Follows the new count, because UpdateBag prints it.
    UpdateBag();
    ResumeFight();
    Tip("获取到新守护神", kTipSec);
    SetActive(showPetPanel, false);
    SetActive(FirstPanel, true);
}

void UIPetPanel::GiveUp() {
    // The pet is dropped without touching the bag, and the soul stones paid in On_CallPet are not
    // returned.
    Tip("已放弃获取守护神", kTipSec);
    SetActive(showPetPanel, false);
    ResumeFight();
    OpencallPanel();
}
