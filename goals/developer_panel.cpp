/*
 * Writes starting values through SavaManager, adds a landing day through the achievements, and
 * keeps the process-wide developer flag.
 */
#include "goals/developer_panel.h"

#include "frame/game_manager.h"
#include "frame/sava_manager.h"
#include "frame/save_data.h"
#include "goals/ui_achievement.h"

namespace {
bool g_developerMode = false;
}

void DeveloperPanel::LevelZero() {
    SavaManager::Write(SaveData::Level, 1);
    SavaManager::Write(SaveData::Coin, 1);
}

void DeveloperPanel::AddDayCount() {
    // Without a game manager or its achievements, nothing is counted.
    if (GameManager* gm = GameManager::_instance.Get())
        if (UIAchievement* ach = gm->iAchievement.Get())
            ach->AddACCount(UIAchievement::AC_LandingDays, 1);
}

namespace goals {
void SetDeveloperMode(bool on) {
    g_developerMode = on;
}
bool DeveloperMode() {
    return g_developerMode;
}
}  // namespace goals
