#pragma once
// The achievement list; the achievements panel keeps its loader for later look-ups.
// Create it, call Init(), then look records up by ID in csvDataDic.

#include "tables/cumulative_achievements.h"
#include "tables/table_load.h"

// Instantiated once, in this loader's .cpp.
extern template class TableLoad<CumulativeAchievements>;

class CumulativeAchievementsLoad : public TableLoad<CumulativeAchievements> {
public:
    static constexpr const char* kTableName = "CsvLoad/CumulativeAchievements";

    /// An empty loader; Init() fills it from "CsvLoad/CumulativeAchievements".
    CumulativeAchievementsLoad() : TableLoad<CumulativeAchievements>(kTableName) {}
};
