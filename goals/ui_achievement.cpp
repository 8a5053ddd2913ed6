#include "goals/ui_achievement.h"

#include "frame/sava_manager.h"
#include "frame/save_data.h"

namespace {
struct Counter {
    int* saved;
    const char* key;
};
Counter CounterOf(UIAchievement::AC_RewardType kind) {
    switch (kind) {
        case UIAchievement::AC_LandingDays:
            return {&SaveData::AC_LandingDays, SaveData::AC_LandingDaysTag};
        case UIAchievement::AC_SpecialRewardGame:
            return {&SaveData::AC_SpecialRewardGame, SaveData::AC_SpecialRewardGameTag};
        case UIAchievement::AC_BeatDeveloper:
            return {&SaveData::AC_BeatDeveloper, SaveData::AC_BeatDeveloperTag};
        case UIAchievement::AC_ShowAD:
            return {&SaveData::AC_ShowAD, SaveData::AC_ShowADTag};
    }
    return {nullptr, nullptr};
}
}  // namespace

void UIAchievement::Awake() {
    for (int k = 0; k < 4; ++k)
        if (int* saved = CounterOf(static_cast<AC_RewardType>(k)).saved) counts[k] = *saved;
}

void UIAchievement::AddACCount(AC_RewardType aC_RewardType, int value) {
    Counter c = CounterOf(aC_RewardType);
    if (!c.saved) return;
    counts[aC_RewardType] += value;
    *c.saved += value;
    SavaManager::SetSaveData(c.key, *c.saved);
}
