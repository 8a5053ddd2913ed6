#include "tables/cumulative_achievements.h"

const TableColumns<CumulativeAchievements>& CumulativeAchievements::Columns() {
    using R = CumulativeAchievements;
    static const TableColumns<R> columns = {
        {"ID", &R::ID},
        {"Introduce", &R::Introduce},
        {"RewardType", &R::RewardType},
        {"RewardRequire", &R::RewardRequire},
        {"Reward", &R::Reward},
    };
    return columns;
}
