#include "tables/enemy_warehouse.h"

const TableColumns<EnemyWarehouse>& EnemyWarehouse::Columns() {
    using R = EnemyWarehouse;
    static const TableColumns<R> columns = {
        {"ID", &R::ID},
        {"Sprite", &R::Sprite},
        {"Level", &R::Level},
        {"HP", &R::HP},
        {"Def", &R::Def},
        {"Rate", &R::Rate},
        {"Atk", &R::Atk},
        {"EnemyName", &R::EnemyName},
        {"V3OffsetX", &R::V3OffsetX},
        {"V3OffsetY", &R::V3OffsetY},
        {"Scale", &R::Scale},
    };
    return columns;
}
