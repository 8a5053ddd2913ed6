/*
 * Picks three item ids from a hero level by plain arithmetic, and writes records and affordability
 * into UI objects. The offer functions keep no state and return an empty optional outside the
 * level limits, so callers must handle an absent offer. The display functions find their targets
 * by child position, so reordering a slot's or button's children misplaces or drops values.
 */
#include "economy/shop_rules.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/resources/sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/grey.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

using namespace eng;

namespace shop {
namespace {
// The first block of each shop covers levels 1-10, the next 11-20; above
// that the tens digit of (level - 1) picks the block.
int Band(int level) {
    return (level - 1) / 10;
}

// Null when the object, the child or the component is missing, so callers skip just that part.
template <class T>
T* ChildComponent(GameObject* go, size_t index) {
    if (!go) return nullptr;
    Transform* c = go->transform()->GetChild(index);
    return c ? c->gameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

std::optional<std::array<int, 3>> WeaponOffer(int level) {
    if (level < kMinOfferLevel || level > kMaxOfferLevel) return std::nullopt;
    const int band = Band(level);
    if (band == 0) return std::array<int, 3>{2, 3, 4};
    // Level 25 is band 2, so first is 21 and the offer is 21, 22, 23.
    const int first = band * 10 + 1;
    return std::array<int, 3>{first, first + 1, first + 2};
}

std::optional<std::array<int, 3>> ArmorOffer(int level) {
    if (level < kMinOfferLevel || level > kMaxOfferLevel) return std::nullopt;
    const int band = Band(level);
    if (band == 0) return std::array<int, 3>{2, 3, 4};
    if (band == 1) return std::array<int, 3>{11, 12, 13};
    // No + 1 here, unlike the weapons: level 25 gives 20, 21, 22, and level 100 (band 9) gives 90,
    // 91, 92.
    const int first = band * 10;
    return std::array<int, 3>{first, first + 1, first + 2};
}

std::string WeaponIcon(const EquipmentHouse& record) {
    return "WeaponAnim/WeaponSprites/" + record.Anim;
}

std::string ArmorIcon(const EquipmentHouse& record) {
    return "Armor/" + record.Anim;
}

void ShowInSlot(GameObject* slot, const EquipmentHouse& record, const std::string& icon) {
    if (Image* img = ChildComponent<Image>(slot, 0)) img->sprite = Resources::LoadSprite(icon);
    if (Text* name = ChildComponent<Text>(slot, 1)) name->text = record.WaeponName;
    if (Text* type = ChildComponent<Text>(slot, 2)) type->text = record.Type;
    // The cast drops any fraction: 99.9 would show as 99.
    if (Text* price = ChildComponent<Text>(slot, 3))
        price->text = std::to_string(static_cast<int>(record.Price));
}

void SetBuyState(Button* buy, bool affordable) {
    if (!buy) return;
    GameObject* go = buy->gameObject();
    // Ungrey first so the label's colour is restored before it changes.
    SetGreyed(go, false);
    if (Text* label = ChildComponent<Text>(go, 0)) label->text = affordable ? "购买" : "金币不足";
    buy->SetInteractable(affordable);
    if (!affordable) SetGreyed(go, true);
}

}  // namespace shop
