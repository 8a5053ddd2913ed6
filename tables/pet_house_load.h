#pragma once
// The guardian pet table (ID 1 = no pet, 2 to 31 can be summoned).
// Create it, call Init(), then look records up by ID in csvDataDic.

#include "tables/equipment_house.h"
#include "tables/table_load.h"

// Instantiated once, in this loader's .cpp.
extern template class TableLoad<PetHouse>;

class PetHouseLoad : public TableLoad<PetHouse> {
public:
    static constexpr const char* kTableName = "CsvLoad/PetHouse";

    /// An empty loader; Init() fills it from "CsvLoad/PetHouse".
    PetHouseLoad() : TableLoad<PetHouse>(kTableName) {}
};
