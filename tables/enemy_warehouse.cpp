/*
 * Ties the header texts of the enemy table to the record's fields, with the range each number must
 * lie in.
 */
#include "tables/enemy_warehouse.h"

#include "tables/table_limits.h"

const TableColumns<EnemyWarehouse>& EnemyWarehouse::Columns() {
    using R = EnemyWarehouse;
    using C = TableColumn<R>;
    using namespace table_limits;
    // Built on the first call and shared by later ones, so the returned reference stays valid. The
    // offsets may be negative; the scale and the rate have lower limits of their own.
    static const TableColumns<R> columns = {
        C("ID", &R::ID).Within(1, kMaxId),
        C("Sprite", &R::Sprite),
        C("Level", &R::Level).Within(kMinLevel, kMaxLevel),
        // An enemy without health would die as it walks in, paying every frame.
        C("HP", &R::HP).Within(1, kMaxFlatStat),
        C("Def", &R::Def).Within(0, kMaxFlatStat),
        C("Rate", &R::Rate).Within(kMinEnemyRate, kMaxRate),
        C("Atk", &R::Atk).Within(0, kMaxFlatStat),
        C("EnemyName", &R::EnemyName),
        C("V3OffsetX", &R::V3OffsetX).Within(-kMaxOffset, kMaxOffset),
        C("V3OffsetY", &R::V3OffsetY).Within(-kMaxOffset, kMaxOffset),
        C("Scale", &R::Scale).Within(kMinScale, kMaxScale),
    };
    return columns;
}
