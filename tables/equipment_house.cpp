#include "tables/equipment_house.h"

const TableColumns<EquipmentHouse>& EquipmentHouse::Columns() {
    using R = EquipmentHouse;
    static const TableColumns<R> columns = {
        {"ID", &R::ID},
        {"Anim", &R::Anim},
        {"Level", &R::Level},
        {"HP", &R::HP},
        {"Def", &R::Def},
        {"Rate", &R::Rate},
        {"Atk", &R::Atk},
        {"WaeponName", &R::WaeponName},
        {"V3OffsetX", &R::V3OffsetX},
        {"V3OffsetY", &R::V3OffsetY},
        {"Scale", &R::Scale},
        {"IsRightOrLeft", &R::IsRightOrLeft},
        {"HPPercent", &R::HPPercent},
        {"DefPercent", &R::DefPercent},
        {"RatePercent", &R::RatePercent},
        {"AtkPercent", &R::AtkPercent},
        {"Price", &R::Price, CellRule::IntegerIntoFloat},
        {"Durable", &R::Durable, CellRule::IntegerIntoFloat},
        {"Type", &R::Type},
        {"Detailed", &R::Detailed},
    };
    return columns;
}
