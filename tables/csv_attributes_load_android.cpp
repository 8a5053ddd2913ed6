#include "tables/csv_attributes_load_android.h"

// One instantiation of the loading code per record type, here rather than in
// every file that fills a table.
template class TableLoad<CSVAttributesAndroid>;
