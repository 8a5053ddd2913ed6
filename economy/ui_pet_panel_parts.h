#pragma once
// Helpers shared by the pet panel's files (pages, bag, summoning,
// strengthening): null-safe object and text access, price displays and the
// saved bag's fields.

#include <array>
#include <string>
#include <vector>

#include "economy/pet_rules.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace pet_panel {

/// Where the pets' pictures live, by resource path.
inline constexpr const char* kPetSprites = "PetAnim/PetSprites/";

/// The saved bag, slot by slot: id field and level field (the writer knows
/// their keys).
struct SavedSlot {
    int* id;
    int* level;
};
/// The five saved slots, in bag order.
const std::array<SavedSlot, pets::kBagSize>& SavedSlots();

/// Shows or hides `go`; nothing when it is absent.
void SetActive(const eng::Ref<eng::GameObject>& go, bool on);
/// True when `go` exists and is active itself.
bool IsActive(const eng::Ref<eng::GameObject>& go);
/// Sets the text of `t`; nothing when it is absent.
void SetText(const eng::Ref<eng::Text>& t, const std::string& s);
/// The Text of child `i` of `go`, or null when there is none.
eng::Text* TextChild(eng::GameObject* go, size_t i);
/// A price display: shown or hidden, its amount in its child 0 text.
void ShowPrice(const eng::Ref<eng::GameObject>& display, bool shown, int amount);
/// Saves the equipped pet: id, level and bag slot, through the writer.
void WriteEquipped(int id, int level, int bagSlot);
/// The working copy as the rules' bag; missing entries are free slots.
pets::Bag ToBag(const std::vector<int>& ids, const std::vector<int>& levels);

}  // namespace pet_panel
