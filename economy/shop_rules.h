#pragma once
// What the two equipment shops share: the three items each offers by hero
// level, and how an item is shown in a slot and in the detail view.

#include <array>
#include <optional>
#include <string>

#include "tables/equipment_house.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace eng

namespace shop {

/// Lowest and highest hero level with an offer; outside, the slots keep theirs.
inline constexpr int kMinOfferLevel = 1;
inline constexpr int kMaxOfferLevel = 100;
/// Seconds a purchase's tip stays.
inline constexpr float kTipSec = 1.5f;
/// Line spacing of a description in the detail view.
inline constexpr float kDetailLineSpacing = 2.f;

/// The weapon shop's three IDs for `level`: 2-4 up to 10, then the block
/// one above the tens (11-13, 21-23 ... 91-93); absent outside 1..100.
std::optional<std::array<int, 3>> WeaponOffer(int level);
/// The armor shop's: 2-4 up to 10, 11-13 up to 20, then the block at the
/// tens (20-22 ... 90-92); absent outside 1..100.
std::optional<std::array<int, 3>> ArmorOffer(int level);

/// Icon paths of a record: weapons "WeaponAnim/WeaponSprites/" + Anim,
/// armors "Armor/" + Anim.
std::string WeaponIcon(const EquipmentHouse& record);
/// See WeaponIcon: the armor's icon path.
std::string ArmorIcon(const EquipmentHouse& record);

/// Fills a slot: child 0's image gets the icon, child 1's text the name,
/// child 2's text the type, and child 3's text (when there is one) the price.
void ShowInSlot(eng::GameObject* slot, const EquipmentHouse& record, const std::string& icon);

/// The buy button: clickable with "购买" when `affordable`, greyed with
/// "金币不足" otherwise (its child 0 holds the label).
void SetBuyState(eng::Button* buy, bool affordable);

}  // namespace shop
