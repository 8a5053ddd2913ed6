#pragma once
// The headwear table. The hero and the user panel (redeem codes) each fill their own.
// Create it, call Init(), then look records up by ID in csvDataDic.

#include "tables/equipment_house.h"
#include "tables/table_load.h"

// Instantiated once, in this loader's .cpp.
extern template class TableLoad<HeadwearHouse>;

class HeadwearHouseLoad : public TableLoad<HeadwearHouse> {
public:
    static constexpr const char* kTableName = "CsvLoad/HeadwearHouse";

    /// An empty loader; Init() fills it from "CsvLoad/HeadwearHouse".
    HeadwearHouseLoad() : TableLoad<HeadwearHouse>(kTableName) {}
};
