#include "tables/jewelry_house.h"

const TableColumns<JewelryHouse>& JewelryHouse::Columns() {
    using R = JewelryHouse;
    static const TableColumns<R> columns = {
        {"ID", &R::ID},
        {"Sprite", &R::Sprite},
        {"Level", &R::Level},
        {"HP", &R::HP},
        {"Def", &R::Def},
        {"Rate", &R::Rate},
        {"Atk", &R::Atk},
        {"WaeponName", &R::WaeponName},
        {"V3OffsetX", &R::V3OffsetX},
        {"V3OffsetY", &R::V3OffsetY},
        {"Scale", &R::Scale},
    };
    return columns;
}
