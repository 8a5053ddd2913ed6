/*
 * Supplies what TableLoad's Init() asks of an equipment record: the column list that ties header
 * cells to fields and bounds their values, and a check over a finished row. Init() stores and
 * range-checks a row's cells first, then calls the row check through the CheckRow of weapons,
 * armors and headwear. PetHouse declares no CheckRow, so its rows skip that step.
 */
#include "tables/equipment_house.h"

#include "tables/table_limits.h"

const TableColumns<EquipmentHouse>& EquipmentHouse::Columns() {
    using R = EquipmentHouse;
    using C = TableColumn<R>;
    using namespace table_limits;
    // Level is the one column a header may lack, yet where it is present a cell its rule refuses
    // still stops the load.
    static const TableColumns<R> columns = {
        C("ID", &R::ID).Within(1, kMaxId),
        C("Anim", &R::Anim),
        C("Level", &R::Level).Unread(),
        C("HP", &R::HP).Within(0, kMaxFlatStat),
        C("Def", &R::Def).Within(0, kMaxFlatStat),
        C("Rate", &R::Rate).Within(0, kMaxRate),
        C("Atk", &R::Atk).Within(0, kMaxFlatStat),
        C("WaeponName", &R::WaeponName),
        C("V3OffsetX", &R::V3OffsetX).Within(-kMaxOffset, kMaxOffset),
        C("V3OffsetY", &R::V3OffsetY).Within(-kMaxOffset, kMaxOffset),
        C("Scale", &R::Scale).Within(kMinScale, kMaxScale),
        C("IsRightOrLeft", &R::IsRightOrLeft).Within(0, 1),
        C("HPPercent", &R::HPPercent).Within(0, kMaxPercent),
        C("DefPercent", &R::DefPercent).Within(0, kMaxPercent),
        C("RatePercent", &R::RatePercent).Within(0, kMaxPercent),
        C("AtkPercent", &R::AtkPercent).Within(0, kMaxPercent),
        C("Price", &R::Price, CellRule::IntegerIntoFloat).Within(0, kMaxWholeFloat),
        C("Durable", &R::Durable, CellRule::IntegerIntoFloat).Within(0, kMaxWholeFloat),
        C("Type", &R::Type),
        C("Detailed", &R::Detailed),
    };
    return columns;
}

// A `Durable` of 0 lies within the column's range, so only this rule catches it: ID 1 passes, ID 2
// gives a fault. The fault's column text must equal the header text, since Init() finds the cell
// by it.
std::optional<RowFault> CheckWornItemRow(const EquipmentHouse& item) {
    // The empty item never wears; any other worn item at 0 would break on its first use.
    if (item.ID != 1 && item.Durable < 1)
        return RowFault{"Durable",
                        "is below 1: every item but the empty one (ID 1) wears out, so it needs "
                        "at least one durability point"};
    return std::nullopt;
}
