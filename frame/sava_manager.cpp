#include "frame/sava_manager.h"

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "frame/save_data.h"

using namespace eng;

Ref<SavaManager> SavaManager::_instance;

void SavaManager::Awake() {
    _instance = this;
    // Loaded here rather than in Start: the rest of the scene reads SaveData in
    // its own OnEnable/Start, and every Awake of a build runs before those.
    Init();
}

void SavaManager::Init() {
    // The second argument is the value of a key that was never written.
    SaveData::Level = GetIntSaveData(SaveData::LevelTag, 1);
    SaveData::PercentageOfHPValue = GetFloatSaveData(SaveData::PercentageOfHPTag, 1.f);

    SaveData::Coin = GetIntSaveData(SaveData::CoinTag, 0);
    SaveData::Diamond = GetIntSaveData(SaveData::DiamondTag, 0);
    SaveData::SoulStone = GetIntSaveData(SaveData::SoulStoneTag, 0);

    SaveData::HpRestore = GetIntSaveData(SaveData::HpRestoreTag, 0);
    SaveData::HoldToAttackTime = GetFloatSaveData(SaveData::HoldToAttackTimeTag, 0.f);
    SaveData::AutoAttackTime = GetFloatSaveData(SaveData::AutoAttackTimeTag, 0.f);
    SaveData::KillReward = GetFloatSaveData(SaveData::KillRewardTag, 1.f);
    SaveData::KillRewardTime = GetFloatSaveData(SaveData::KillRewardTimeTag, 0.f);
    SaveData::EnemyAttackUp = GetFloatSaveData(SaveData::EnemyAttackUpTag, 1.f);
    SaveData::EnemyAttackUpTime = GetFloatSaveData(SaveData::EnemyAttackUpTimeTag, 0.f);

    SaveData::weaponID = GetIntSaveData(SaveData::weaponIDTag, 1);
    SaveData::HitCount = GetIntSaveData(SaveData::HitCountTag, 1);
    SaveData::HitCounter = GetIntSaveData(SaveData::HitCounterTag, 1);
    SaveData::Durable = GetIntSaveData(SaveData::DurableTag, 1);
    SaveData::armorID = GetIntSaveData(SaveData::armorIDTag, 1);
    SaveData::ArmorHitCount = GetIntSaveData(SaveData::ArmorHitCountTag, 1);
    SaveData::ArmorHitCounter = GetIntSaveData(SaveData::ArmorHitCounterTag, 1);
    SaveData::ArmorDurable = GetIntSaveData(SaveData::ArmorDurableTag, 1);
    SaveData::headID = GetIntSaveData(SaveData::headIDTag, 1);
    SaveData::HeadHitCount = GetIntSaveData(SaveData::HeadHitCountTag, 1);
    SaveData::HeadHitCounter = GetIntSaveData(SaveData::HeadHitCounterTag, 1);
    SaveData::HeadDurable = GetIntSaveData(SaveData::HeadDurableTag, 1);

    SaveData::petID = GetIntSaveData(SaveData::petIDTag, 1);
    SaveData::petIDLevel = GetIntSaveData(SaveData::petIDLevelTag, 1);
    SaveData::petIDIndexForBag = GetIntSaveData(SaveData::petIDIndexForBagTag, -1);
    SaveData::PetBagIndex = GetIntSaveData(SaveData::PetBagIndexTag, 0);
    SaveData::PetBag1 = GetIntSaveData(SaveData::PetBag1Tag, 1);
    SaveData::PetBag2 = GetIntSaveData(SaveData::PetBag2Tag, 1);
    SaveData::PetBag3 = GetIntSaveData(SaveData::PetBag3Tag, 1);
    SaveData::PetBag4 = GetIntSaveData(SaveData::PetBag4Tag, 1);
    SaveData::PetBag5 = GetIntSaveData(SaveData::PetBag5Tag, 1);
    SaveData::PetBag1Level = GetIntSaveData(SaveData::PetBag1LevelTag, 1);
    SaveData::PetBag2Level = GetIntSaveData(SaveData::PetBag2LevelTag, 1);
    SaveData::PetBag3Level = GetIntSaveData(SaveData::PetBag3LevelTag, 1);
    SaveData::PetBag4Level = GetIntSaveData(SaveData::PetBag4LevelTag, 1);
    SaveData::PetBag5Level = GetIntSaveData(SaveData::PetBag5LevelTag, 1);

    SaveData::WhetherToRegister = GetBoolSaveData(SaveData::WhetherToRegisterTag, false);
    SaveData::RegistrationTime = GetStringSaveData(SaveData::RegistrationTimeTag);
    SaveData::RealAccount = GetStringSaveData(SaveData::RealAccountTag);
    SaveData::Sound = GetBoolSaveData(SaveData::SoundTag, true);
    SaveData::Music = GetBoolSaveData(SaveData::MusicTag, true);
    SaveData::killCount = GetIntSaveData(SaveData::killCountTag, 0);
    SaveData::TalentCount = GetIntSaveData(SaveData::TalentCountTag, 0);
    SaveData::FlyADCount = GetIntSaveData(SaveData::FlyADCountTag, 10);
    SaveData::FlyADTimer = GetIntSaveData(SaveData::FlyADTimerTag, 0);
    SaveData::CDKDia0 = GetBoolSaveData(SaveData::CDKDia0Tag, false);
    SaveData::CDKDia1 = GetBoolSaveData(SaveData::CDKDia1Tag, false);
    SaveData::CDKDia2 = GetBoolSaveData(SaveData::CDKDia2Tag, false);
    SaveData::CDKDia3 = GetBoolSaveData(SaveData::CDKDia3Tag, false);
    SaveData::CDKDia4 = GetBoolSaveData(SaveData::CDKDia4Tag, false);
    SaveData::CDKDia5 = GetBoolSaveData(SaveData::CDKDia5Tag, false);
    SaveData::CDKDia6 = GetBoolSaveData(SaveData::CDKDia6Tag, false);
    SaveData::CDKDia7 = GetBoolSaveData(SaveData::CDKDia7Tag, false);
    SaveData::CDKDia8 = GetBoolSaveData(SaveData::CDKDia8Tag, false);
    SaveData::CDKDia9 = GetBoolSaveData(SaveData::CDKDia9Tag, false);
    SaveData::CDKSP0 = GetBoolSaveData(SaveData::CDKSP0Tag, false);
    SaveData::CDKSP1 = GetBoolSaveData(SaveData::CDKSP1Tag, false);

    SaveData::AC_LandingDays = GetIntSaveData(SaveData::AC_LandingDaysTag, 0);
    SaveData::AC_SpecialRewardGame = GetIntSaveData(SaveData::AC_SpecialRewardGameTag, 0);
    SaveData::AC_BeatDeveloper = GetIntSaveData(SaveData::AC_BeatDeveloperTag, 0);
    SaveData::AC_ShowAD = GetIntSaveData(SaveData::AC_ShowADTag, 0);
    SaveData::AC_AChieMent0 = GetBoolSaveData(SaveData::AC_AChieMent0Tag, false);
    SaveData::AC_AChieMent1 = GetBoolSaveData(SaveData::AC_AChieMent1Tag, false);
    SaveData::AC_AChieMent2 = GetBoolSaveData(SaveData::AC_AChieMent2Tag, false);
    SaveData::AC_AChieMent3 = GetBoolSaveData(SaveData::AC_AChieMent3Tag, false);
    SaveData::AC_AChieMent4 = GetBoolSaveData(SaveData::AC_AChieMent4Tag, false);
    SaveData::AC_AChieMent5 = GetBoolSaveData(SaveData::AC_AChieMent5Tag, false);
    SaveData::AC_AChieMent6 = GetBoolSaveData(SaveData::AC_AChieMent6Tag, false);
    SaveData::AC_AChieMent7 = GetBoolSaveData(SaveData::AC_AChieMent7Tag, false);
    SaveData::AC_AChieMent8 = GetBoolSaveData(SaveData::AC_AChieMent8Tag, false);
    SaveData::AC_AChieMent9 = GetBoolSaveData(SaveData::AC_AChieMent9Tag, false);
    SaveData::AC_AChieMent10 = GetBoolSaveData(SaveData::AC_AChieMent10Tag, false);
    SaveData::AC_AChieMent11 = GetBoolSaveData(SaveData::AC_AChieMent11Tag, false);
    SaveData::AC_AChieMent12 = GetBoolSaveData(SaveData::AC_AChieMent12Tag, false);
    SaveData::AC_AChieMent13 = GetBoolSaveData(SaveData::AC_AChieMent13Tag, false);
    SaveData::AC_AChieMent14 = GetBoolSaveData(SaveData::AC_AChieMent14Tag, false);
    SaveData::AC_AChieMent15 = GetBoolSaveData(SaveData::AC_AChieMent15Tag, false);
    SaveData::AC_AChieMent16 = GetBoolSaveData(SaveData::AC_AChieMent16Tag, false);
    SaveData::AC_AChieMent17 = GetBoolSaveData(SaveData::AC_AChieMent17Tag, false);
    SaveData::AC_AChieMent18 = GetBoolSaveData(SaveData::AC_AChieMent18Tag, false);
    SaveData::AC_AChieMent19 = GetBoolSaveData(SaveData::AC_AChieMent19Tag, false);
    SaveData::AC_AChieMent20 = GetBoolSaveData(SaveData::AC_AChieMent20Tag, false);
    SaveData::AC_AChieMent21 = GetBoolSaveData(SaveData::AC_AChieMent21Tag, false);
    SaveData::AC_AChieMent22 = GetBoolSaveData(SaveData::AC_AChieMent22Tag, false);
    SaveData::AC_AChieMent23 = GetBoolSaveData(SaveData::AC_AChieMent23Tag, false);
    SaveData::AC_AChieMent24 = GetBoolSaveData(SaveData::AC_AChieMent24Tag, false);
    SaveData::AC_AChieMent25 = GetBoolSaveData(SaveData::AC_AChieMent25Tag, false);
    SaveData::AC_AChieMent26 = GetBoolSaveData(SaveData::AC_AChieMent26Tag, false);
    SaveData::AC_AChieMent27 = GetBoolSaveData(SaveData::AC_AChieMent27Tag, false);
    SaveData::AC_AChieMent28 = GetBoolSaveData(SaveData::AC_AChieMent28Tag, false);
}

int SavaManager::GetIntSaveData(const std::string& tagName, int defValue) {
    return Prefs::GetInt(tagName, defValue);
}

float SavaManager::GetFloatSaveData(const std::string& tagName, float defValue) {
    return Prefs::GetFloat(tagName, defValue);
}

bool SavaManager::GetBoolSaveData(const std::string& tagName, bool defValue) {
    return Prefs::GetInt(tagName, defValue ? 1 : 0) != 0;
}

std::string SavaManager::GetStringSaveData(const std::string& tagName) {
    return Prefs::GetString(tagName, "");
}

void SavaManager::SetSaveData(const std::string& tagName, int value) {
    Prefs::SetInt(tagName, value);
}

void SavaManager::SetSaveData(const std::string& tagName, float value) {
    Prefs::SetFloat(tagName, value);
}

void SavaManager::SetSaveData(const std::string& tagName, const std::string& value) {
    Prefs::SetString(tagName, value);
}

void SavaManager::SetSaveData(const std::string& tagName, const char* value) {
    Prefs::SetString(tagName, value ? value : "");
}

void SavaManager::SetSaveData(const std::string& tagName, bool value) {
    Prefs::SetInt(tagName, value ? 1 : 0);
}

void SavaManager::ManualArchive() {
    SetSaveData(SaveData::LevelTag, SaveData::Level);
    SetSaveData(SaveData::CoinTag, SaveData::Coin);
    SetSaveData(SaveData::DiamondTag, SaveData::Diamond);
    SetSaveData(SaveData::SoulStoneTag, SaveData::SoulStone);
    SetSaveData(SaveData::HpRestoreTag, SaveData::HpRestore);
    if (tipHook)
        tipHook(kManualArchiveTip, kManualArchiveTipSec);
    else
        Log::Info("SavaManager: no tip hook wired; tip: {}", kManualArchiveTip);
}
