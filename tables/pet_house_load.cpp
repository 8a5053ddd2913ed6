#include "tables/pet_house_load.h"

// One instantiation of the loading code per record type, here rather than in
// every file that fills a table.
template class TableLoad<PetHouse>;
