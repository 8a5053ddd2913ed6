#pragma once
// The armor table. The hero and the armor shop each fill their own.
// Create it, call Init(), then look records up by ID in csvDataDic.

#include "tables/equipment_house.h"
#include "tables/table_load.h"

// Instantiated once, in this loader's .cpp.
extern template class TableLoad<ArmorHouse>;

class ArmorHouseLoad : public TableLoad<ArmorHouse> {
public:
    static constexpr const char* kTableName = "CsvLoad/ArmorHouse";

    /// An empty loader; Init() fills it from "CsvLoad/ArmorHouse".
    ArmorHouseLoad() : TableLoad<ArmorHouse>(kTableName) {}
};
