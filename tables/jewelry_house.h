#pragma once
// The jewelry record ("CsvLoad/JewelryHouse"): the hero always wears ID 1,
// whose HP, Def, Rate and Atk add to the hero's flat stats. The other
// columns are loaded and shown nowhere.

#include <string>

#include "tables/table_column.h"

struct JewelryHouse {
    int ID = 0;
    std::string Sprite;
    int Level = 0;
    float HP = 0;
    float Def = 0;
    float Rate = 0;
    float Atk = 0;
    std::string WaeponName;
    float V3OffsetX = 0;
    float V3OffsetY = 0;
    float Scale = 0;

    /// The 11 columns: header text, parse rule, field.
    static const TableColumns<JewelryHouse>& Columns();
};
