#pragma once
// The long-term goals. This part keeps the four counters that features
// report to (days of play, mini-game trips, developer-boss defeats, videos
// watched): each report adds to the counter and saves it at once. The goal
// list, its pages and the claims build on these counts.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

class UIAchievement : public eng::Behaviour {
public:
    enum AC_RewardType {
        AC_LandingDays = 0,
        AC_SpecialRewardGame = 1,
        AC_BeatDeveloper = 2,
        AC_ShowAD = 3
    };

    /// The panel's copies of the counters, taken when it is set up.
    int counts[4] = {0, 0, 0, 0};

    /// Adds `value` to the counter of `aC_RewardType` and saves it.
    void AddACCount(AC_RewardType aC_RewardType, int value);

    void Awake() override;
};
