#include "frame/code_user.h"

#include <fmt/format.h>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "frame/sava_manager.h"
#include "frame/save_data.h"

using namespace eng;

void CodeUser::Start() {
    if (SaveData::WhetherToRegister) return;
    // The store has the last word: should this object ever sit in a scene whose
    // SaveData was not loaded, the field reads false even though a profile
    // exists, and making a second one would replace the player's account.
    if (SavaManager::GetBoolSaveData(SaveData::WhetherToRegisterTag, false)) {
        SavaManager::Reload(*saved::FindField(&SaveData::WhetherToRegister));
        SavaManager::Reload(*saved::FindField(&SaveData::RegistrationTime));
        SavaManager::Reload(*saved::FindField(&SaveData::RealAccount));
        return;
    }

    const LocalDateTime now = Clock::Now();
    hour = now.hour;
    minute = now.minute;
    second = now.second;
    year = now.year;
    month = now.month;
    day = now.day;
    randomValue = Random::Range(0, 100);

    // "14:05:09 2023/06/01_07" and "05010607" for 14:05:09 on 1 June 2023 with 7.
    std::string registration = fmt::format("{:02}:{:02}:{:02} {:04}/{:02}/{:02}_{:02}", hour,
                                           minute, second, year, month, day, randomValue);
    user = fmt::format("{:02}{:02}{:02}{:02}", minute, day, month, randomValue);

    SavaManager::Write(SaveData::WhetherToRegister, true);
    SavaManager::Write(SaveData::RegistrationTime, registration);
    SavaManager::Write(SaveData::RealAccount, user);
    Log::Info("CodeUser: local profile {} created at {}", user, registration);
}
