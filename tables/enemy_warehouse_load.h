#pragma once
// The enemy table; every enemy fills a fresh one when it is set up.
// Create it, call Init(), then look records up by ID in csvDataDic.

#include "tables/enemy_warehouse.h"
#include "tables/table_load.h"

// Instantiated once, in this loader's .cpp.
extern template class TableLoad<EnemyWarehouse>;

class EnemyWarehouseLoad : public TableLoad<EnemyWarehouse> {
public:
    static constexpr const char* kTableName = "CsvLoad/EnemyWarehouse";

    /// An empty loader; Init() fills it from "CsvLoad/EnemyWarehouse".
    EnemyWarehouseLoad() : TableLoad<EnemyWarehouse>(kTableName) {}
};
