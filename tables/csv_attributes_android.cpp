#include "tables/csv_attributes_android.h"

#include "tables/table_limits.h"

const TableColumns<CSVAttributesAndroid>& CSVAttributesAndroid::Columns() {
    using R = CSVAttributesAndroid;
    using C = TableColumn<R>;
    using namespace table_limits;
    // Presets kept for later are checked as if read, so they are sound when a rule reads them.
    static const TableColumns<R> columns = {
        C("ID", &R::ID).Within(1, kMaxId),
        C("Name", &R::Name),
        C("Attack", &R::Attack).Within(0, kMaxFlatStat),
        C("Rate", &R::Rate).Within(0, kMaxRate),
        C("Energy", &R::Energy).Within(0, kMaxFlatStat),
        C("Price", &R::Price).Within(0, kMaxWholeFloat),
    };
    return columns;
}
