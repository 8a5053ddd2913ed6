/*
 * Gives the pet panel's pages small accessors that tolerate absent objects, and ties bag slots to
 * their saved fields. SavedSlots pairs each slot's id and level as pointers, so a read through
 * them sees the current SaveData value. WriteEquipped stores the fighting pet apart from the bag,
 * and ToBag turns the working vectors into the form the rules take.
 */
#include "economy/ui_pet_panel_parts.h"

#include "engine/core/transform.h"
#include "frame/sava_manager.h"
#include "frame/save_data.h"

using namespace eng;

namespace pet_panel {
const std::array<SavedSlot, pets::kBagSize>& SavedSlots() {
    static const std::array<SavedSlot, pets::kBagSize> kSlots{{
        {&SaveData::PetBag1, &SaveData::PetBag1Level},
        {&SaveData::PetBag2, &SaveData::PetBag2Level},
        {&SaveData::PetBag3, &SaveData::PetBag3Level},
        {&SaveData::PetBag4, &SaveData::PetBag4Level},
        {&SaveData::PetBag5, &SaveData::PetBag5Level},
    }};
    return kSlots;
}

void SetActive(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.Get()) g->SetActive(on);
}
bool IsActive(const Ref<GameObject>& go) {
    GameObject* g = go.Get();
    return g && g->activeSelf();
}
void SetText(const Ref<Text>& t, const std::string& s) {
    if (Text* x = t.Get()) x->text = s;
}
Text* TextChild(GameObject* go, size_t i) {
    if (!go) return nullptr;
    Transform* ch = go->transform()->GetChild(i);
    return ch ? ch->gameObject()->GetComponent<Text>() : nullptr;
}
void ShowPrice(const Ref<GameObject>& display, bool shown, int amount) {
    GameObject* g = display.Get();
    if (!g) return;
    g->SetActive(shown);
    // Set even while hidden, so the display carries the latest amount either way.
    if (Text* t = TextChild(g, 0)) t->text = std::to_string(amount);
}
void WriteEquipped(int id, int level, int bagSlot) {
    // These three fields describe one pet and change together; kNoPet with slot -1 means that none
    // fights.
    SavaManager::Write(SaveData::petID, id);
    SavaManager::Write(SaveData::petIDLevel, level);
    SavaManager::Write(SaveData::petIDIndexForBag, bagSlot);
}
pets::Bag ToBag(const std::vector<int>& ids, const std::vector<int>& levels) {
    pets::Bag bag;
    for (size_t i = 0; i < static_cast<size_t>(pets::kBagSize); ++i) {
        bag.ids[i] = i < ids.size() ? ids[i] : pets::kNoPet;
        bag.levels[i] = i < levels.size() ? levels[i] : 1;
    }
    return bag;
}

}  // namespace pet_panel
