#pragma once
// The one record layout shared by weapons, armors, headwear and guardian
// pets: 20 columns, each field named exactly like its header text. A fresh
// record holds 0 in every number and empty text; a column the table lacks
// leaves its field so. ID 1 of every kind is the empty item.

#include <optional>
#include <string>

#include "tables/table_column.h"

struct EquipmentHouse {
    int ID = 0;
    /// Picture/animation name; the folder depends on the kind (WeaponAnim/,
    /// Armor/, HeadAnim/, PetAnim/PetSprites/).
    std::string Anim;
    int Level = 0;
    /// Flat additions to the hero's stats.
    float HP = 0;
    float Def = 0;
    float Rate = 0;
    float Atk = 0;
    /// Display name (all four kinds, spelling as the tables have it).
    std::string WaeponName;
    /// Local position and uniform scale of the sprite worn on the hero.
    float V3OffsetX = 0;
    float V3OffsetY = 0;
    float Scale = 0;
    /// Weapons: non-zero = the right-hand sprite carries it, 0 = the left.
    int IsRightOrLeft = 0;
    /// Fractional bonuses (0.1 adds a tenth of the base stat).
    float HPPercent = 0;
    float DefPercent = 0;
    float RatePercent = 0;
    float AtkPercent = 0;
    /// Coins; written as a whole number.
    float Price = 0;
    /// Durability points when bought or repaired; a whole number.
    float Durable = 0;
    /// Short type or grade label shown under the name.
    std::string Type;
    /// Description; each letter "t" stands for a line break.
    std::string Detailed;

    /// The 20 columns: header text, parse rule, field.
    static const TableColumns<EquipmentHouse>& Columns();
};

/// Weapons, armors and headwear wear out: every one but the empty item (ID 1) needs a
/// `Durable` of at least 1. Pets never wear.
std::optional<RowFault> CheckWornItemRow(const EquipmentHouse& item);

/// A weapon ("CsvLoad/WeaponHouse"); ID 1 is bare hands.
struct WeaponHouse : EquipmentHouse {
    /// The row rule the loader applies: see CheckWornItemRow.
    static std::optional<RowFault> CheckRow(const WeaponHouse& w) { return CheckWornItemRow(w); }
};
/// An armor ("CsvLoad/ArmorHouse"); ID 1 is no armor.
struct ArmorHouse : EquipmentHouse {
    /// The row rule the loader applies: see CheckWornItemRow.
    static std::optional<RowFault> CheckRow(const ArmorHouse& a) { return CheckWornItemRow(a); }
};
/// A headwear ("CsvLoad/HeadwearHouse"); ID 1 is no headwear.
struct HeadwearHouse : EquipmentHouse {
    /// The row rule the loader applies: see CheckWornItemRow.
    static std::optional<RowFault> CheckRow(const HeadwearHouse& h) { return CheckWornItemRow(h); }
};
/// A guardian pet ("CsvLoad/PetHouse"); ID 1 is no pet.
struct PetHouse : EquipmentHouse {};
