#pragma once
// The jewelry table; the hero uses the row with ID 1.
// Create it, call Init(), then look records up by ID in csvDataDic.

#include "tables/jewelry_house.h"
#include "tables/table_load.h"

// Instantiated once, in this loader's .cpp.
extern template class TableLoad<JewelryHouse>;

class JewelryHouseLoad : public TableLoad<JewelryHouse> {
public:
    static constexpr const char* kTableName = "CsvLoad/JewelryHouse";

    /// An empty loader; Init() fills it from "CsvLoad/JewelryHouse".
    JewelryHouseLoad() : TableLoad<JewelryHouse>(kTableName) {}
};
