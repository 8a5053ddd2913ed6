#include "tables/csv_attributes_android.h"

const TableColumns<CSVAttributesAndroid>& CSVAttributesAndroid::Columns() {
    using R = CSVAttributesAndroid;
    static const TableColumns<R> columns = {
        {"ID", &R::ID},     {"Name", &R::Name},     {"Attack", &R::Attack},
        {"Rate", &R::Rate}, {"Energy", &R::Energy}, {"Price", &R::Price},
    };
    return columns;
}
