#pragma once
// A row of the attributes table ("CsvLoad/Attributes"): hero class presets
// kept for later use; no game rule reads them yet. Every column but "Name"
// is a whole number.

#include <string>

#include "tables/table_column.h"

struct CSVAttributesAndroid {
    int ID = 0;
    std::string Name;
    int Attack = 0;
    int Rate = 0;
    int Energy = 0;
    int Price = 0;

    /// The 6 columns: header text, parse rule, field.
    static const TableColumns<CSVAttributesAndroid>& Columns();
};
