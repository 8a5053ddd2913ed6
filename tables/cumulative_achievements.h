#pragma once
// One achievement of "CsvLoad/CumulativeAchievements": slot k of the
// achievements panel shows the row with ID k, so the IDs run from 0.

#include <string>

#include "tables/table_column.h"

struct CumulativeAchievements {
    /// Slot index, counting from 0.
    int ID = 0;
    /// The text shown in the slot.
    std::string Introduce;
    /// "Diamond", "SoulStone", "Head" or "Pet".
    std::string RewardType;
    /// The count the achievement requires.
    int RewardRequire = 0;
    /// The amount rewarded.
    int Reward = 0;

    /// The 5 columns: header text, parse rule, field.
    static const TableColumns<CumulativeAchievements>& Columns();
};
