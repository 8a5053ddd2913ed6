/*
 * Ties each column of the achievement table to its field and to the numbers it accepts.
 */
#include "tables/cumulative_achievements.h"

#include "tables/table_limits.h"

const TableColumns<CumulativeAchievements>& CumulativeAchievements::Columns() {
    using R = CumulativeAchievements;
    using C = TableColumn<R>;
    using namespace table_limits;
    // Built on the first call, then shared. ID may be 0 because slots count from 0.
    static const TableColumns<R> columns = {
        C("ID", &R::ID).Within(0, kMaxId),
        C("Introduce", &R::Introduce),
        C("RewardType", &R::RewardType),
        // A goal of 0 would be reached before anything happened.
        C("RewardRequire", &R::RewardRequire).Within(1, kMaxId),
        C("Reward", &R::Reward).Within(1, kMaxReward),
    };
    return columns;
}
