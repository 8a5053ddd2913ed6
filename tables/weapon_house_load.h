#pragma once
// The weapon table. The hero and the weapon shop each fill their own.
// Create it, call Init(), then look records up by ID in csvDataDic.

#include "tables/equipment_house.h"
#include "tables/table_load.h"

// Instantiated once, in this loader's .cpp.
extern template class TableLoad<WeaponHouse>;

class WeaponHouseLoad : public TableLoad<WeaponHouse> {
public:
    static constexpr const char* kTableName = "CsvLoad/WeaponHouse";

    /// An empty loader; Init() fills it from "CsvLoad/WeaponHouse".
    WeaponHouseLoad() : TableLoad<WeaponHouse>(kTableName) {}
};
