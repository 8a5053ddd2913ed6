#pragma once
// The attributes table (class presets); nothing in the game reads it yet.
// Create it, call Init(), then look records up by ID in csvDataDic.

#include "tables/csv_attributes_android.h"
#include "tables/table_load.h"

// Instantiated once, in this loader's .cpp.
extern template class TableLoad<CSVAttributesAndroid>;

class CSVAttributesLoadAndroid : public TableLoad<CSVAttributesAndroid> {
public:
    static constexpr const char* kTableName = "CsvLoad/Attributes";

    /// An empty loader; Init() fills it from "CsvLoad/Attributes".
    CSVAttributesLoadAndroid() : TableLoad<CSVAttributesAndroid>(kTableName) {}
};
