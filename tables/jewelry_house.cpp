/*
 * Gives TableLoad<JewelryHouse>::Init() the columns to match header cells against, with bounds on
 * the ID and the four stats. The record has no CheckRow, so a row is accepted on its cells alone.
 */
#include "tables/jewelry_house.h"

#include "tables/table_limits.h"

// Built on the first call, then shared by later ones.
const TableColumns<JewelryHouse>& JewelryHouse::Columns() {
    using R = JewelryHouse;
    using C = TableColumn<R>;
    using namespace table_limits;
    // Only the four stats add to the hero; the rest is loaded and shown nowhere.
    static const TableColumns<R> columns = {
        C("ID", &R::ID).Within(1, kMaxId),
        C("Sprite", &R::Sprite).Unread(),
        C("Level", &R::Level).Unread(),
        C("HP", &R::HP).Within(0, kMaxFlatStat),
        C("Def", &R::Def).Within(0, kMaxFlatStat),
        C("Rate", &R::Rate).Within(0, kMaxRate),
        C("Atk", &R::Atk).Within(0, kMaxFlatStat),
        C("WaeponName", &R::WaeponName).Unread(),
        C("V3OffsetX", &R::V3OffsetX).Unread(),
        C("V3OffsetY", &R::V3OffsetY).Unread(),
        C("Scale", &R::Scale).Unread(),
    };
    return columns;
}
