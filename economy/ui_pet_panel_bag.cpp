// The pet panel's bag: the working copy, the five slots, detail, equip, exile.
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

// --- the bag --------------------------------------------------------------------

void UIPetPanel::InitLevel() {
    // Both vectors get their full length before the loop assigns by index; slots start out free,
    // at level 1. The panel then edits these copies, and UpdateBag writes them back.
    petBagIDs.assign(pets::kBagSize, pets::kNoPet);
    petBagLevels.assign(pets::kBagSize, 1);
    for (size_t i = 0; i < SavedSlots().size(); ++i) {
        petBagLevels[i] = *SavedSlots()[i].level;
        petBagIDs[i] = *SavedSlots()[i].id;
    }
}

void UIPetPanel::UpdateBag() {
    const auto& slots = SavedSlots();
    // Every slot is saved, not just the selected one, since a removal can shift several pets at
    // once. RemoveFromBag changes only the working copy of the slots and relies on this.
    for (size_t i = 0; i < slots.size(); ++i) {
        SavaManager::Write(*slots[i].id, petBagIDs[i]);
    }
    for (size_t i = 0; i < slots.size(); ++i) {
        SavaManager::Write(*slots[i].level, petBagLevels[i]);
    }
    for (size_t i = 0; i < petBag.size() && i < petBagIDs.size(); ++i) {
        Image* slotImage = petBag[i].Get();
        if (!slotImage) continue;
        GameObject* slot = slotImage->gameObject();
        // The children of a slot go by position: 0 icon, 1 name, 2 type, 3 badge. Reordering them
        // in the scene breaks these lookups.
        Transform* iconT = slot->transform()->GetChild(0);
        Image* icon = iconT ? iconT->gameObject()->GetComponent<Image>() : nullptr;
        Text* name = TextChild(slot, 1);
        Text* type = TextChild(slot, 2);
        // Ids below 2 count as an empty slot here, as in BagShowDetailed, Equipment and Exile. An
        // id the table does not know is drawn empty too.
        const PetHouse* rec = petBagIDs[i] < 2 ? nullptr : petHouseLoad.Find(petBagIDs[i]);
        if (!rec) {
            if (icon) icon->SetEnabled(false);
            if (name) name->text = "";
            if (type) type->text = "";
        } else {
            if (icon) {
                icon->SetEnabled(true);
                icon->sprite = Resources::LoadSprite(kPetSprites + rec->Anim);
            }
            if (name) name->text = rec->WaeponName;
            if (type) type->text = rec->Type;
        }
        // The badge goes by slot, not by pet id, so of two identical pets only the fighting one is
        // marked. With none equipped the saved index is -1, which matches no slot.
        if (Transform* badge = slot->transform()->GetChild(3))
            badge->gameObject()->SetActive(rec &&
                                           static_cast<int>(i) == SaveData::petIDIndexForBag);
    }
    if (Text* t = bagCount.Get())
        t->text = std::to_string(indexBag) + "/" + std::to_string(indexBagMax);
}

void UIPetPanel::BagShowDetailed(int weaponID, int listIndex) {
    // The checks come before the first assignment, so a press on an empty slot leaves the
    // selection and the battle as they were.
    if (weaponID < 2) return;
    if (listIndex < 0 || listIndex >= static_cast<int>(petBagLevels.size())) return;
    const PetHouse* rec = petHouseLoad.Find(weaponID);
    if (!rec) return;
    bagIndex = weaponID;
    // The selection that Equipment, Exile and the strengthening work on. It has to be set before
    // SelectedLevel reads it below.
    baglistIndex = listIndex;
    FightEnd();
    SetActive(BagShowPetPanel, true);
    petHouse = *rec;
    if (Image* img = BagWeaponSprite.Get())
        img->sprite = Resources::LoadSprite(kPetSprites + petHouse.Anim);
    SetText(BagWeaponName, petHouse.WaeponName);
    SetText(BagWeaponType, petHouse.Type);
    const int level = SelectedLevel();
    if (Text* t = BagWeaponDet.Get()) {
        t->text = pets::BonusText(petHouse, level);
        t->lineSpacing = 2.f;
    }
    SetText(BagWeaponLevel, "强化等级：" + battle::FormatZero(static_cast<float>(level)));
    ShowPrices(level);
    if (Button* b = Btn_Equipment.Get())
        if (Text* label = TextChild(b->gameObject(), 0))
            label->text = listIndex == SaveData::petIDIndexForBag ? "已出战" : "出战";
}

void UIPetPanel::Equipment() {
    const auto s = static_cast<size_t>(baglistIndex);
    if (baglistIndex < 0 || s >= petBagIDs.size() || petBagIDs[s] < 2) return;
    WriteEquipped(petBagIDs[s], petBagLevels[s], baglistIndex);
    ResumeFight();
    if (PPController* hero = pController.Get()) hero->UpdatePropertyPet();
    // Back to the bag, whose badge now marks the pet that fights.
    SetActive(BagShowPetPanel, false);
    UpdateBag();
    Tip("守护神已出战", kTipSec);
}

void UIPetPanel::RemoveFromBag(int slot) {
    // The rules work on a fixed-size copy, which then replaces both vectors. Callers must pass an
    // occupied slot, as the count drops unconditionally, and follow with UpdateBag to save the
    // slots.
    pets::Bag bag = ToBag(petBagIDs, petBagLevels);
    const int equipped = SaveData::petIDIndexForBag;
    // Where the equipped pet sits once the gap is closed: equipped in slot 3, with slot 1 exiled,
    // it moves to 2. Negative means that the exiled pet was the equipped one.
    const int after = pets::ExileFromBag(bag, slot, equipped);
    petBagIDs.assign(bag.ids.begin(), bag.ids.end());
    petBagLevels.assign(bag.levels.begin(), bag.levels.end());
    if (equipped >= 0 && after < 0) {
        WriteEquipped(pets::kNoPet, 1, -1);
        if (PPController* hero = pController.Get()) hero->UpdatePropertyPet();
    } else if (after != equipped) {
        // The same pet, one slot forward: the hero's stats do not change.
        WriteEquipped(petBagIDs[static_cast<size_t>(after)],
                      petBagLevels[static_cast<size_t>(after)], after);
    }
    indexBag -= 1;
    SavaManager::Write(SaveData::PetBagIndex, indexBag);
}

void UIPetPanel::Exile() {
    const int s = baglistIndex;
    // Only a pet the bag holds can leave it: a second press on a page that
    // still shows an exiled pet must not take its successor or break the count.
    SetActive(BagShowPetPanel, false);
    // Pets fill the slots from the front, so indexBag is also the first free index: with 3 pets,
    // slots 0 to 2 pass and slot 3 is refused.
    if (s < 0 || s >= indexBag || petBagIDs[static_cast<size_t>(s)] < 2) return;
    RemoveFromBag(s);
    Tip("守护神已放逐", kTipSec);
    ResumeFight();
    UpdateBag();
}

void UIPetPanel::UpdateBagForPlayer() {
    // The fighting pet's level is stored a second time in petIDLevel, so a changed bag level is
    // copied there before the hero is updated. The caller must ensure a valid baglistIndex, as
    // Strengthen does.
    if (baglistIndex != SaveData::petIDIndexForBag) return;
    SavaManager::Write(SaveData::petIDLevel, petBagLevels[static_cast<size_t>(baglistIndex)]);
    if (PPController* hero = pController.Get()) hero->UpdatePropertyPet();
}
