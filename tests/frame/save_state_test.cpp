// The saved state: what a fresh install loads for every key, how the store's
// entries read back, the first-run profile, the reload when the main scene is
// entered again, and the save button.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/prefs/prefs.h"
#include "frame/base_data.h"
#include "frame/code_user.h"
#include "frame/sava_manager.h"
#include "frame/save_data.h"
#include "support/child.h"
#include "support/scene_runner.h"

using namespace eng;
using testsupport::SceneRunner;

namespace {

// Every saved key, written out here independently of the game code: the key
// constant, the key text it must hold, its field, what a key that was never
// written loads as, and the field's value before the first load.
template <class T>
struct KeyCase {
    // Compared with key as text, not as a pointer. A changed constant would stop finding entries
    // that existing saves hold under the old text.
    const char* tag;
    const char* key;
    // Points at the live global, so the loops over these tables read and overwrite the real saved
    // state.
    T* field;
    // Can differ from initial: Level is 0 before the first load, but loads as 1 when its key is
    // absent.
    T loadDefault;
    T initial;
};

// The level and the hit count, hit counter and durability of weapon, armor and head start at 0 but
// load as 1; in the other rows both values agree. The tests find keys only through these tables,
// so a new saved int needs a row here to be checked at all.
const KeyCase<int> kIntKeys[] = {
    {SaveData::LevelTag, "PlayerLevel", &SaveData::Level, 1, 0},
    {SaveData::CoinTag, "Coin", &SaveData::Coin, 0, 0},
    {SaveData::DiamondTag, "Diamond", &SaveData::Diamond, 0, 0},
    {SaveData::SoulStoneTag, "SoulStone", &SaveData::SoulStone, 0, 0},
    {SaveData::HpRestoreTag, "HpRestore", &SaveData::HpRestore, 0, 0},
    {SaveData::weaponIDTag, "weaponID", &SaveData::weaponID, 1, 1},
    {SaveData::HitCountTag, "HitCount", &SaveData::HitCount, 1, 0},
    {SaveData::HitCounterTag, "HitCounter", &SaveData::HitCounter, 1, 0},
    {SaveData::DurableTag, "Durable", &SaveData::Durable, 1, 0},
    {SaveData::armorIDTag, "armorID", &SaveData::armorID, 1, 1},
    {SaveData::ArmorHitCountTag, "ArmorHitCount", &SaveData::ArmorHitCount, 1, 0},
    {SaveData::ArmorHitCounterTag, "ArmorHitCounter", &SaveData::ArmorHitCounter, 1, 0},
    {SaveData::ArmorDurableTag, "ArmorDurable", &SaveData::ArmorDurable, 1, 0},
    {SaveData::headIDTag, "headID", &SaveData::headID, 1, 1},
    {SaveData::HeadHitCountTag, "HeadHitCount", &SaveData::HeadHitCount, 1, 0},
    {SaveData::HeadHitCounterTag, "HeadHitCounter", &SaveData::HeadHitCounter, 1, 0},
    {SaveData::HeadDurableTag, "HeadDurable", &SaveData::HeadDurable, 1, 0},
    {SaveData::petIDTag, "petID", &SaveData::petID, 1, 1},
    {SaveData::petIDLevelTag, "petIDLevel", &SaveData::petIDLevel, 1, 1},
    {SaveData::petIDIndexForBagTag, "petIDIndexForBag", &SaveData::petIDIndexForBag, -1, -1},
    {SaveData::PetBagIndexTag, "PetBagIndex", &SaveData::PetBagIndex, 0, 0},
    {SaveData::PetBag1Tag, "PetBag1", &SaveData::PetBag1, 1, 1},
    {SaveData::PetBag2Tag, "PetBag2", &SaveData::PetBag2, 1, 1},
    {SaveData::PetBag3Tag, "PetBag3", &SaveData::PetBag3, 1, 1},
    {SaveData::PetBag4Tag, "PetBag4", &SaveData::PetBag4, 1, 1},
    {SaveData::PetBag5Tag, "PetBag5", &SaveData::PetBag5, 1, 1},
    {SaveData::PetBag1LevelTag, "PetBag1Level", &SaveData::PetBag1Level, 1, 1},
    {SaveData::PetBag2LevelTag, "PetBag2Level", &SaveData::PetBag2Level, 1, 1},
    {SaveData::PetBag3LevelTag, "PetBag3Level", &SaveData::PetBag3Level, 1, 1},
    {SaveData::PetBag4LevelTag, "PetBag4Level", &SaveData::PetBag4Level, 1, 1},
    {SaveData::PetBag5LevelTag, "PetBag5Level", &SaveData::PetBag5Level, 1, 1},
    {SaveData::killCountTag, "killCount", &SaveData::killCount, 0, 0},
    {SaveData::TalentCountTag, "TalentCount", &SaveData::TalentCount, 0, 0},
    {SaveData::FlyADCountTag, "FlyADCount", &SaveData::FlyADCount, 10, 10},
    {SaveData::FlyADTimerTag, "FlyADTimer", &SaveData::FlyADTimer, 0, 0},
    {SaveData::AC_LandingDaysTag, "AC_LandingDays", &SaveData::AC_LandingDays, 0, 0},
    {SaveData::AC_SpecialRewardGameTag, "AC_SpecialRewardGame", &SaveData::AC_SpecialRewardGame, 0,
     0},
    {SaveData::AC_BeatDeveloperTag, "AC_BeatDeveloper", &SaveData::AC_BeatDeveloper, 0, 0},
    {SaveData::AC_ShowADTag, "AC_ShowAD", &SaveData::AC_ShowAD, 0, 0},
    {SaveData::StatKillsTag, "StatKills", &SaveData::StatKills, 0, 0},
    {SaveData::StatDeveloperKillsTag, "StatDeveloperKills", &SaveData::StatDeveloperKills, 0, 0},
    {SaveData::StatDeathsTag, "StatDeaths", &SaveData::StatDeaths, 0, 0},
    {SaveData::StatRevivalsTag, "StatRevivals", &SaveData::StatRevivals, 0, 0},
    {SaveData::StatTrainingsTag, "StatTrainings", &SaveData::StatTrainings, 0, 0},
    {SaveData::StatHighestLevelTag, "StatHighestLevel", &SaveData::StatHighestLevel, 0, 0},
    {SaveData::StatCoinEarnedTag, "StatCoinEarned", &SaveData::StatCoinEarned, 0, 0},
    {SaveData::StatCoinSpentTag, "StatCoinSpent", &SaveData::StatCoinSpent, 0, 0},
    {SaveData::StatDiamondEarnedTag, "StatDiamondEarned", &SaveData::StatDiamondEarned, 0, 0},
    {SaveData::StatDiamondSpentTag, "StatDiamondSpent", &SaveData::StatDiamondSpent, 0, 0},
    {SaveData::StatSoulStoneEarnedTag, "StatSoulStoneEarned", &SaveData::StatSoulStoneEarned, 0, 0},
    {SaveData::StatSoulStoneSpentTag, "StatSoulStoneSpent", &SaveData::StatSoulStoneSpent, 0, 0},
    {SaveData::StatGearBoughtTag, "StatGearBought", &SaveData::StatGearBought, 0, 0},
    {SaveData::StatGearWornOutTag, "StatGearWornOut", &SaveData::StatGearWornOut, 0, 0},
    {SaveData::StatPetsSummonedTag, "StatPetsSummoned", &SaveData::StatPetsSummoned, 0, 0},
    {SaveData::StatPetsStrengthenedTag, "StatPetsStrengthened", &SaveData::StatPetsStrengthened, 0,
     0},
    {SaveData::StatPetsLostTag, "StatPetsLost", &SaveData::StatPetsLost, 0, 0},
    {SaveData::StatDrawsTag, "StatDraws", &SaveData::StatDraws, 0, 0},
    {SaveData::StatDrawGainsTag, "StatDrawGains", &SaveData::StatDrawGains, 0, 0},
    {SaveData::StatDrawLossesTag, "StatDrawLosses", &SaveData::StatDrawLosses, 0, 0},
    {SaveData::StatChestsTag, "StatChests", &SaveData::StatChests, 0, 0},
    {SaveData::StatVideosTag, "StatVideos", &SaveData::StatVideos, 0, 0},
    {SaveData::StatMiniGamesTag, "StatMiniGames", &SaveData::StatMiniGames, 0, 0},
    {SaveData::StatMiniGameBestPayTag, "StatMiniGameBestPay", &SaveData::StatMiniGameBestPay, 0, 0},
    {SaveData::StatSignInDaysTag, "StatSignInDays", &SaveData::StatSignInDays, 0, 0},
    {SaveData::StatSecondsFoughtTag, "StatSecondsFought", &SaveData::StatSecondsFought, 0, 0},
};

// The defaults are 0 and 1, which a float holds exactly, so the tests can compare them with == and
// need no tolerance.
const KeyCase<float> kFloatKeys[] = {
    {SaveData::PercentageOfHPTag, "PercentageOfHP", &SaveData::PercentageOfHPValue, 1.f, 1.f},
    {SaveData::HoldToAttackTimeTag, "HoldToAttackTime", &SaveData::HoldToAttackTime, 0.f, 0.f},
    {SaveData::AutoAttackTimeTag, "AutoAttackTime", &SaveData::AutoAttackTime, 0.f, 0.f},
    {SaveData::KillRewardTag, "KillReward", &SaveData::KillReward, 1.f, 1.f},
    {SaveData::KillRewardTimeTag, "KillRewardTime", &SaveData::KillRewardTime, 0.f, 0.f},
    {SaveData::EnemyAttackUpTag, "EnemyAttackUp", &SaveData::EnemyAttackUp, 1.f, 1.f},
    {SaveData::EnemyAttackUpTimeTag, "EnemyAttackUpTime", &SaveData::EnemyAttackUpTime, 0.f, 0.f},
};

// The store keeps these as ints, with 0 for false and any other value for true. Sound and music
// are the two that default to true, and together with the battery setting they use a key text that
// differs from the field name.
const KeyCase<bool> kBoolKeys[] = {
    {SaveData::WhetherToRegisterTag, "WhetherToRegister", &SaveData::WhetherToRegister, false,
     false},
    {SaveData::SoundTag, "GameSound", &SaveData::Sound, true, true},
    {SaveData::MusicTag, "GameMusic", &SaveData::Music, true, true},
    {SaveData::BatteryTag, "GameBattery", &SaveData::Battery, false, false},
    {SaveData::CDKDia0Tag, "CDKDia0", &SaveData::CDKDia0, false, false},
    {SaveData::CDKDia1Tag, "CDKDia1", &SaveData::CDKDia1, false, false},
    {SaveData::CDKDia2Tag, "CDKDia2", &SaveData::CDKDia2, false, false},
    {SaveData::CDKDia3Tag, "CDKDia3", &SaveData::CDKDia3, false, false},
    {SaveData::CDKDia4Tag, "CDKDia4", &SaveData::CDKDia4, false, false},
    {SaveData::CDKDia5Tag, "CDKDia5", &SaveData::CDKDia5, false, false},
    {SaveData::CDKDia6Tag, "CDKDia6", &SaveData::CDKDia6, false, false},
    {SaveData::CDKDia7Tag, "CDKDia7", &SaveData::CDKDia7, false, false},
    {SaveData::CDKDia8Tag, "CDKDia8", &SaveData::CDKDia8, false, false},
    {SaveData::CDKDia9Tag, "CDKDia9", &SaveData::CDKDia9, false, false},
    {SaveData::CDKSP0Tag, "CDKSP0", &SaveData::CDKSP0, false, false},
    {SaveData::CDKSP1Tag, "CDKSP1", &SaveData::CDKSP1, false, false},
    {SaveData::AC_AChieMent0Tag, "AC_AChieMent0", &SaveData::AC_AChieMent0, false, false},
    {SaveData::AC_AChieMent1Tag, "AC_AChieMent1", &SaveData::AC_AChieMent1, false, false},
    {SaveData::AC_AChieMent2Tag, "AC_AChieMent2", &SaveData::AC_AChieMent2, false, false},
    {SaveData::AC_AChieMent3Tag, "AC_AChieMent3", &SaveData::AC_AChieMent3, false, false},
    {SaveData::AC_AChieMent4Tag, "AC_AChieMent4", &SaveData::AC_AChieMent4, false, false},
    {SaveData::AC_AChieMent5Tag, "AC_AChieMent5", &SaveData::AC_AChieMent5, false, false},
    {SaveData::AC_AChieMent6Tag, "AC_AChieMent6", &SaveData::AC_AChieMent6, false, false},
    {SaveData::AC_AChieMent7Tag, "AC_AChieMent7", &SaveData::AC_AChieMent7, false, false},
    {SaveData::AC_AChieMent8Tag, "AC_AChieMent8", &SaveData::AC_AChieMent8, false, false},
    {SaveData::AC_AChieMent9Tag, "AC_AChieMent9", &SaveData::AC_AChieMent9, false, false},
    {SaveData::AC_AChieMent10Tag, "AC_AChieMent10", &SaveData::AC_AChieMent10, false, false},
    {SaveData::AC_AChieMent11Tag, "AC_AChieMent11", &SaveData::AC_AChieMent11, false, false},
    {SaveData::AC_AChieMent12Tag, "AC_AChieMent12", &SaveData::AC_AChieMent12, false, false},
    {SaveData::AC_AChieMent13Tag, "AC_AChieMent13", &SaveData::AC_AChieMent13, false, false},
    {SaveData::AC_AChieMent14Tag, "AC_AChieMent14", &SaveData::AC_AChieMent14, false, false},
    {SaveData::AC_AChieMent15Tag, "AC_AChieMent15", &SaveData::AC_AChieMent15, false, false},
    {SaveData::AC_AChieMent16Tag, "AC_AChieMent16", &SaveData::AC_AChieMent16, false, false},
    {SaveData::AC_AChieMent17Tag, "AC_AChieMent17", &SaveData::AC_AChieMent17, false, false},
    {SaveData::AC_AChieMent18Tag, "AC_AChieMent18", &SaveData::AC_AChieMent18, false, false},
    {SaveData::AC_AChieMent19Tag, "AC_AChieMent19", &SaveData::AC_AChieMent19, false, false},
    {SaveData::AC_AChieMent20Tag, "AC_AChieMent20", &SaveData::AC_AChieMent20, false, false},
    {SaveData::AC_AChieMent21Tag, "AC_AChieMent21", &SaveData::AC_AChieMent21, false, false},
    {SaveData::AC_AChieMent22Tag, "AC_AChieMent22", &SaveData::AC_AChieMent22, false, false},
    {SaveData::AC_AChieMent23Tag, "AC_AChieMent23", &SaveData::AC_AChieMent23, false, false},
    {SaveData::AC_AChieMent24Tag, "AC_AChieMent24", &SaveData::AC_AChieMent24, false, false},
    {SaveData::AC_AChieMent25Tag, "AC_AChieMent25", &SaveData::AC_AChieMent25, false, false},
    {SaveData::AC_AChieMent26Tag, "AC_AChieMent26", &SaveData::AC_AChieMent26, false, false},
    {SaveData::AC_AChieMent27Tag, "AC_AChieMent27", &SaveData::AC_AChieMent27, false, false},
    {SaveData::AC_AChieMent28Tag, "AC_AChieMent28", &SaveData::AC_AChieMent28, false, false},
};

// An absent string loads as empty, so an empty field alone can't tell a missing key from a stored
// empty text.
const KeyCase<std::string> kStringKeys[] = {
    {SaveData::RegistrationTimeTag, "RegistrationTime", &SaveData::RegistrationTime, "", ""},
    {SaveData::RealAccountTag, "RealAccount", &SaveData::RealAccount, "", ""},
};

// Records what a behaviour created before SavaManager sees when it is enabled.
class SaveStateProbe : public Behaviour {
public:
    // Stays -1 if OnEnable never ran, which no test here stores as a coin count.
    int coinOnEnable = -1;
    // Takes a copy at that moment, so a load that happened later would not hide a wrong order.
    void OnEnable() override { coinOnEnable = SaveData::Coin; }
};

constexpr const char* kGameScene = "SaveStateGame";
constexpr const char* kAwayScene = "SaveStateAway";
constexpr const char* kProfileOnlyScene = "SaveStateProfileOnly";

// Three scenes separate the roles: one loads the saved state and makes the profile, one does
// neither and serves as a place to go, and one makes the profile with no SavaManager to load
// first.
void RegisterScenes() {
    auto& sm = SceneManager::Get();
    // The probe comes first on purpose: loading must not depend on build order.
    sm.Register({kGameScene,
                 [](Scene& s) {
                     s.CreateObject("Probe")->AddComponent<SaveStateProbe>();
                     s.CreateObject("SavaManager")->AddComponent<SavaManager>();
                     s.CreateObject("CodeUser")->AddComponent<CodeUser>();
                 },
                 nullptr});
    sm.Register({kAwayScene, [](Scene& s) { s.CreateObject("Elsewhere"); }, nullptr});
    // Without a SavaManager here, CodeUser has to consult the store by itself.
    sm.Register({kProfileOnlyScene,
                 [](Scene& s) { s.CreateObject("CodeUser")->AddComponent<CodeUser>(); }, nullptr});
}

// Looks the object up on each call. Entering the scene again builds new objects, so a pointer kept
// from before a LoadScene must not be reused. Returns null when the current scene has no probe.
SaveStateProbe* Probe(const SceneRunner& run) {
    GameObject* go = run.Find("Probe");
    return go ? go->GetComponent<SaveStateProbe>() : nullptr;
}

// Null in a scene without the object, and to be called again after each scene change, as with
// Probe.
CodeUser* FindCodeUser(const SceneRunner& run) {
    GameObject* go = run.Find("CodeUser");
    return go ? go->GetComponent<CodeUser>() : nullptr;
}

// Joins the four tables into one list of key texts, for checks that don't depend on the value
// type.
std::vector<std::string> AllKeys() {
    std::vector<std::string> keys;
    for (const auto& k : kIntKeys) keys.push_back(k.key);
    for (const auto& k : kFloatKeys) keys.push_back(k.key);
    for (const auto& k : kBoolKeys) keys.push_back(k.key);
    for (const auto& k : kStringKeys) keys.push_back(k.key);
    return keys;
}

// Leaves the record as a fresh install loads it, for whatever test runs next.
class FreshRecordAfter {
public:
    FreshRecordAfter() = default;
    // Copying is disabled so that the reset runs once, at the end of the test that declared the
    // guard.
    FreshRecordAfter(const FreshRecordAfter&) = delete;
    FreshRecordAfter& operator=(const FreshRecordAfter&) = delete;
    // The order matters: the store is emptied first, so Init finds no keys and gives every field
    // its load default. Tests declare this guard before their SceneRunner. Locals are destroyed in
    // reverse order, so the scene is gone by the time the reset runs.
    ~FreshRecordAfter() {
        Prefs::UseMemory();
        SavaManager loader;
        loader.Init();
    }
};

// Puts a value into every field that no load default or initial value has, so
// a field that Init forgets shows up.
void ScrambleFields() {
    // A bool has no third value to use as a marker, so it gets the opposite of its load default.
    // In the bool table this also differs from the initial value, since the two agree in every
    // row.
    for (const auto& k : kIntKeys) *k.field = -12345;
    for (const auto& k : kFloatKeys) *k.field = -3.5f;
    for (const auto& k : kBoolKeys) *k.field = !k.loadDefault;
    for (const auto& k : kStringKeys) *k.field = "stale";
}

}  // namespace

// Checked in a process of its own, where no other test has touched the globals.
TEST_CHILD(save_state_initial_values) {
    int wrong = 0;
    // Counts each mismatch and carries on, so one run lists every field that is off.
    auto report = [&](const std::string& what) {
        std::fprintf(stderr, "%s\n", what.c_str());
        ++wrong;
    };
    for (const auto& k : kIntKeys)
        if (*k.field != k.initial) report(fmt::format("{} starts at {}", k.key, *k.field));
    for (const auto& k : kFloatKeys)
        if (*k.field != k.initial) report(fmt::format("{} starts at {}", k.key, *k.field));
    for (const auto& k : kBoolKeys)
        if (*k.field != k.initial) report(fmt::format("{} starts at {}", k.key, *k.field));
    for (const auto& k : kStringKeys)
        if (*k.field != k.initial) report(fmt::format("{} starts at '{}'", k.key, *k.field));
    if (!BaseData::isFight) report("isFight starts false");
    if (!BaseData::L_GameIsFight) report("L_GameIsFight starts false");
    if (BaseData::LoadSceneName != "Game") report("LoadSceneName is " + BaseData::LoadSceneName);
    // The expected components use the same division by 255.f, so an exact comparison works if the
    // game computes them this way too; 128 / 255.f is an alpha of about 0.502.
    if (!(BaseData::BlueColorDiaTex == Color(149 / 255.f, 230 / 255.f, 240 / 255.f, 128 / 255.f)))
        report("BlueColorDiaTex");
    if (!(BaseData::RedColorDiaTex == Color(244 / 255.f, 97 / 255.f, 187 / 255.f, 128 / 255.f)))
        report("RedColorDiaTex");
    // The f suffix is needed: 0.18 has no exact binary form, so a float holding it would not equal
    // the double 0.18.
    if (BaseData::offsetY != 0.18f) report("offsetY");
    // Returns 1 rather than the count, because an exit status may keep only the low eight bits and
    // a count of 256 would then read as success.
    return wrong == 0 ? 0 : 1;
}

TEST(SaveData, KeysAreTheFixedTextsAndFieldsStartAtTheirInitialValues) {
    // Shared by all four tables, so a key used once as an int and once as a bool is caught as
    // well.
    std::set<std::string> keys;
    auto check = [&](const char* tag, const char* key) {
        EXPECT_STREQ(tag, key);
        // insert reports false in second when the key was already there.
        EXPECT_TRUE(keys.insert(key).second) << key << " used twice";
    };
    for (const auto& k : kIntKeys) check(k.tag, k.key);
    for (const auto& k : kFloatKeys) check(k.tag, k.key);
    for (const auto& k : kBoolKeys) check(k.tag, k.key);
    for (const auto& k : kStringKeys) check(k.tag, k.key);
    // The store is shared, so a saved field under one of these names would overwrite the panel's
    // entry.
    EXPECT_FALSE(keys.count("SignNum") || keys.count("lastDay")) << "the sign-in panel's own";

    // A composed key names the same entry as the literal one.
    for (int n = 0; n <= 28; ++n) EXPECT_TRUE(keys.count(SaveData::AC_AChieMentTag(n))) << n;
    // The ranges follow the numbered rows of the bool table, so adding a numbered field means
    // raising the bound.
    for (int n = 0; n <= 9; ++n) EXPECT_TRUE(keys.count(SaveData::CDKDiaTag(n))) << n;
    for (int n = 0; n <= 1; ++n) EXPECT_TRUE(keys.count(SaveData::CDKSPTag(n))) << n;
    EXPECT_EQ(SaveData::AC_AChieMentTag(3), SaveData::AC_AChieMent3Tag);
    // 12 lies past the last field, CDKDia9, so the key must be composed from the number rather
    // than looked up among the existing constants.
    EXPECT_EQ(SaveData::CDKDiaTag(12), "CDKDia12") << "longer code lists keep working";

    // Starts this same binary again. The name after --child must match the TEST_CHILD above, and
    // the compiler can't check that.
    std::string cmd = testsupport::SelfPath() + " --child save_state_initial_values";
    // system waits for the child to finish, so its stderr lines appear before this failure
    // message.
    EXPECT_EQ(std::system(cmd.c_str()), 0)
        << "see the lines above for fields off their initial value";
}

TEST(SaveData, FreshInstallLoadsTheDefaultOfEveryKey) {
    FreshRecordAfter fresh;
    // Has to come before the runner, whose construction already loads the scene. Level, for
    // example, goes from -12345 here to 1 after the load; scrambling later would wipe out the
    // loaded values.
    ScrambleFields();
    SceneRunner run(kGameScene, RegisterScenes);  // empty store; Awake has loaded
    for (const auto& k : kIntKeys) EXPECT_EQ(*k.field, k.loadDefault) << k.key;
    for (const auto& k : kFloatKeys) EXPECT_EQ(*k.field, k.loadDefault) << k.key;
    for (const auto& k : kBoolKeys) EXPECT_EQ(*k.field, k.loadDefault) << k.key;
    for (const auto& k : kStringKeys) EXPECT_EQ(*k.field, k.loadDefault) << k.key;
    // The shared instance must be the component living in this scene, not one left over from an
    // earlier test.
    EXPECT_EQ(SavaManager::_instance.Get(), run.Find("SavaManager")->GetComponent<SavaManager>());
}

TEST(SavaManager, BoolReadsAnyNonZeroIntAsTrue) {
    FreshRecordAfter fresh;
    // Needed for the second half, which calls Init on the scene's manager.
    SceneRunner run(kGameScene, RegisterScenes);
    SavaManager* manager = SavaManager::_instance.Get();
    ASSERT_NE(manager, nullptr);
    struct Case {
        const char* what;
        // When false, the key is left absent and value is ignored.
        bool stored;
        int value;
        bool defValue;
        bool expected;
    };
    const Case cases[] = {
        {"absent, default false", false, 0, false, false},
        {"absent, default true", false, 0, true, true},
        {"0 over default true", true, 0, true, false},
        {"1", true, 1, false, true},
        {"2", true, 2, false, true},
        {"-1", true, -1, false, true},
    };
    for (const Case& c : cases) {
        // Removes what the previous case stored; otherwise an absent case placed after a stored
        // one would read the old value.
        Prefs::DeleteKey("flag");
        if (c.stored) Prefs::SetInt("flag", c.value);
        EXPECT_EQ(SavaManager::GetBoolSaveData("flag", c.defValue), c.expected) << c.what;
    }

    // Every bool key of the saved state holding 2 loads as true.
    for (const auto& k : kBoolKeys) {
        // 2 rather than 1, so a load that compared with 1 would fail.
        Prefs::SetInt(k.key, 2);
        *k.field = false;
    }
    // Each field was set to false just before. Sound and music default to true, so for them this
    // shows that Init assigned the field and didn't merely leave it alone.
    manager->Init();
    for (const auto& k : kBoolKeys) EXPECT_TRUE(*k.field) << k.key;
}

TEST(SavaManager, TypedReadsGoToTheStoreAndAnAbsentStringIsEmpty) {
    FreshRecordAfter fresh;
    SceneRunner run(kGameScene, RegisterScenes);
    // The field and the store are given different values, so the result shows which one was read:
    // 9 is the store, 5 would be the field.
    SaveData::Coin = 5;
    Prefs::SetInt(SaveData::CoinTag, 9);
    EXPECT_EQ(SavaManager::GetIntSaveData(SaveData::CoinTag, 0), 9) << "the store, not SaveData";
    // The caller's default comes back unchanged when the key is absent.
    EXPECT_EQ(SavaManager::GetIntSaveData("neverWritten", 42), 42);
    EXPECT_EQ(SavaManager::GetFloatSaveData("neverWritten", 0.75f), 0.75f);

    std::string absent = SavaManager::GetStringSaveData("neverWritten");
    EXPECT_EQ(absent, "");
    EXPECT_FALSE(Prefs::HasKey("neverWritten")) << "reading creates nothing";

    // Each write lands in the store at once, under the type of its overload.
    SavaManager::SetSaveData("anInt", 7);
    SavaManager::SetSaveData("aFloat", 2.5f);
    SavaManager::SetSaveData("aString", std::string("注册时间"));
    // A pointer converts to bool by a built-in conversion, which C++ prefers over building a
    // std::string. Without an overload that takes the literal directly, this call could pick the
    // bool version and store 1.
    SavaManager::SetSaveData("aLiteral", "literal");
    SavaManager::SetSaveData("yes", true);
    SavaManager::SetSaveData("no", false);
    // The default of -1 is a value none of these writes produce, so a missing key can't pass for a
    // stored 0 or 1.
    EXPECT_EQ(Prefs::GetInt("anInt", -1), 7);
    EXPECT_EQ(Prefs::GetFloat("aFloat", -1.f), 2.5f);
    EXPECT_EQ(Prefs::GetString("aString"), "注册时间");
    EXPECT_EQ(Prefs::GetString("aLiteral"), "literal") << "a literal is not a bool";
    EXPECT_EQ(Prefs::GetInt("yes", -1), 1);
    EXPECT_EQ(Prefs::GetInt("no", -1), 0);
}

TEST(CodeUser, CreatesTheProfileOnceWithTheFixedFormats) {
    FreshRecordAfter fresh;
    struct Case {
        LocalDateTime clock;
        // The account depends on this being the first draw after seeding. If anything in the scene
        // drew a random number before CodeUser did, the last two digits would change.
        uint32_t seed;  // chosen so the first draw of Range(0, 100) is the last two digits
        const char* registration;
        // Minute, day, month and the draw, two digits each. At 14:05:09 on 2023/06/01 with a draw
        // of 7 this gives 05, 01, 06, 07. The registration text ends in the same draw, padded to
        // two digits.
        const char* account;
    };
    const Case cases[] = {
        {{2023, 6, 1, 14, 5, 9}, 45, "14:05:09 2023/06/01_07", "05010607"},
        {{2024, 12, 31, 23, 59, 58}, 42, "23:59:58 2024/12/31_42", "59311242"},
        {{2026, 1, 9, 0, 0, 0}, 111, "00:00:00 2026/01/09_00", "00090100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.registration);
        SceneRunner::Options options;
        // The clock and the seed go in through the options because they must be in place before
        // the scene starts running.
        options.clock = c.clock;
        options.seed = c.seed;
        // Each case needs a new runner with an empty store. A profile left by the previous case
        // would count as registered, and no new one would be made.
        SceneRunner run(kGameScene, RegisterScenes, options);
        // The profile exists only after a frame has run; building the scene is not enough.
        run.Step();
        CodeUser* cu = FindCodeUser(run);
        ASSERT_NE(cu, nullptr);
        EXPECT_EQ(cu->user, c.account);
        // Compares all six parts as one vector, so a failure prints the whole date and time
        // instead of a single number.
        EXPECT_EQ(
            std::vector<int>({cu->year, cu->month, cu->day, cu->hour, cu->minute, cu->second}),
            std::vector<int>({c.clock.year, c.clock.month, c.clock.day, c.clock.hour,
                              c.clock.minute, c.clock.second}));
        EXPECT_TRUE(SaveData::WhetherToRegister);
        EXPECT_EQ(SaveData::RegistrationTime, c.registration);
        EXPECT_EQ(SaveData::RealAccount, c.account);
        // The profile has to be in the store as well as in memory, with the registered flag saved
        // as 1, or the next start would make another one.
        EXPECT_EQ(Prefs::GetInt("WhetherToRegister", -1), 1);
        EXPECT_EQ(Prefs::GetString("RegistrationTime"), c.registration);
        EXPECT_EQ(Prefs::GetString("RealAccount"), c.account);
    }
}

TEST(CodeUser, ASecondStartLeavesTheProfileAsItWas) {
    FreshRecordAfter fresh;
    SceneRunner::Options options;
    options.clock = {2023, 6, 1, 14, 5, 9};
    options.seed = 45;
    SceneRunner run(kGameScene, RegisterScenes, options);
    run.Step();
    // The baseline for the rest of the test: if the first profile is wrong, the later comparisons
    // mean nothing.
    ASSERT_EQ(Prefs::GetString("RealAccount"), "05010607");

    // Another day, another random stream, the main scene entered again.
    Clock::SetFixed({2024, 2, 29, 8, 30, 0});
    // With the clock now at 08:30 on 2024/02/29, a profile made again would have an account
    // starting with 302902, so it could not be mistaken for the first one.
    Random::InitState(999);
    // Leaves the main scene so that the next call enters it afresh, with a new SavaManager and a
    // new CodeUser.
    SceneManager::Get().LoadScene(kAwayScene);
    SceneManager::Get().LoadScene(kGameScene);
    run.Step();
    EXPECT_EQ(Prefs::GetString("RegistrationTime"), "14:05:09 2023/06/01_07");
    EXPECT_EQ(Prefs::GetString("RealAccount"), "05010607");
    EXPECT_EQ(SaveData::RegistrationTime, "14:05:09 2023/06/01_07");
    EXPECT_EQ(SaveData::RealAccount, "05010607");
    ASSERT_NE(FindCodeUser(run), nullptr);
    // user is filled only when a profile is created, so on a later start it stays empty while
    // SaveData::RealAccount holds the account.
    EXPECT_EQ(FindCodeUser(run)->user, "") << "nothing was made";

    // Even where nothing loaded the saved state first, the stored profile stands.
    SaveData::WhetherToRegister = false;
    // Clears the memory only; the store still holds the profile from the first start.
    SaveData::RegistrationTime.clear();
    SaveData::RealAccount.clear();
    // The flag in memory now says unregistered. If CodeUser trusted it alone, it would write a
    // second profile over the stored one.
    SceneManager::Get().LoadScene(kProfileOnlyScene);
    run.Step();
    EXPECT_EQ(Prefs::GetString("RegistrationTime"), "14:05:09 2023/06/01_07");
    EXPECT_EQ(Prefs::GetString("RealAccount"), "05010607");
    // CodeUser also has to bring the stored profile back into memory, since nothing else in this
    // scene does.
    EXPECT_TRUE(SaveData::WhetherToRegister);
    EXPECT_EQ(SaveData::RegistrationTime, "14:05:09 2023/06/01_07");
    EXPECT_EQ(SaveData::RealAccount, "05010607");
}

TEST(SavaManager, EnteringTheMainSceneAgainReloadsEveryFieldFromTheStore) {
    FreshRecordAfter fresh;
    SceneRunner run(kGameScene, RegisterScenes);
    run.Step();
    // The main scene is left before the store changes, so the new values can reach the fields only
    // through the second entry.
    SceneManager::Get().LoadScene(kAwayScene);
    run.Step();

    // Elsewhere (a mini-game, another panel) every key gets a value of its own,
    // and the fields are changed in memory without being written.
    int n = 0;
    // n runs on through the loops, so the ints become 1000, 1007, 1014 and so on. With distinct
    // values, a field loaded from another key's entry shows up.
    for (const auto& k : kIntKeys) Prefs::SetInt(k.key, 1000 + 7 * n++);
    // A quarter plus a small whole number is exact in a float, so the equality check below needs
    // no tolerance.
    for (const auto& k : kFloatKeys) Prefs::SetFloat(k.key, 0.25f + static_cast<float>(n++));
    // Stores the opposite of each load default, so falling back to the default would be noticed:
    // sound and music get 0, the others 2.
    for (const auto& k : kBoolKeys) Prefs::SetInt(k.key, k.loadDefault ? 0 : 2);
    for (const auto& k : kStringKeys) Prefs::SetString(k.key, fmt::format("值{}", n++));
    // The int fields now hold -12345 while the stored ints start at 1000, so a match after the
    // reload must have come from the store.
    ScrambleFields();

    SceneManager::Get().LoadScene(kGameScene);  // outside a frame: built and awake at once
    for (const auto& k : kIntKeys) EXPECT_EQ(*k.field, Prefs::GetInt(k.key, -1)) << k.key;
    for (const auto& k : kFloatKeys) EXPECT_EQ(*k.field, Prefs::GetFloat(k.key, -1.f)) << k.key;
    for (const auto& k : kBoolKeys) EXPECT_EQ(*k.field, Prefs::GetInt(k.key, -1) != 0) << k.key;
    for (const auto& k : kStringKeys) EXPECT_EQ(*k.field, Prefs::GetString(k.key)) << k.key;
    ASSERT_NE(Probe(run), nullptr);
    // Coin is the second int row, so the expected value is 1007. The probe would hold -12345 if it
    // had been enabled before the load, and -1 if it had never been enabled.
    EXPECT_EQ(Probe(run)->coinOnEnable, Prefs::GetInt(SaveData::CoinTag, -1))
        << "an object built before SavaManager already sees the loaded state when enabled";
}

TEST(SavaManager, ManualArchiveWritesTheFiveKeysAndShowsItsTip) {
    FreshRecordAfter fresh;
    // No Step follows on purpose: CodeUser would make its profile in the first frame, and its
    // three keys would then break the check that only five are written.
    SceneRunner run(kGameScene, RegisterScenes);  // empty store, nothing started yet
    SavaManager* manager = SavaManager::_instance.Get();
    ASSERT_NE(manager, nullptr);
    std::vector<std::pair<std::string, float>> tips;
    // Collects every tip in a list, so showing it twice would fail just as showing none would. The
    // lambda refers to the local list, so the hook must not be called after this test ends.
    manager->tipHook = [&](const std::string& text, float sec) { tips.emplace_back(text, sec); };
    // Sets only the fields in memory; the store stays empty until ManualArchive copies them.
    SaveData::Level = 37;
    SaveData::Coin = 12345;
    SaveData::Diamond = 56;
    SaveData::SoulStone = 78;
    SaveData::HpRestore = 9;
    SaveData::TalentCount = 4;  // not among the five

    manager->ManualArchive();
    EXPECT_EQ(Prefs::GetInt("PlayerLevel", -1), 37);
    EXPECT_EQ(Prefs::GetInt("Coin", -1), 12345);
    EXPECT_EQ(Prefs::GetInt("Diamond", -1), 56);
    EXPECT_EQ(Prefs::GetInt("SoulStone", -1), 78);
    EXPECT_EQ(Prefs::GetInt("HpRestore", -1), 9);
    const std::set<std::string> five = {"PlayerLevel", "Coin", "Diamond", "SoulStone", "HpRestore"};
    // Checks both directions at once: a key among the five must exist, and any other saved key
    // must still be absent. TalentCount is the telling case, because its field was changed but its
    // key must not appear.
    for (const std::string& key : AllKeys())
        EXPECT_EQ(Prefs::HasKey(key), five.count(key) == 1) << key << ": only the five are written";
    const std::vector<std::pair<std::string, float>> expected = {{"手动存档成功", 1.5f}};
    EXPECT_EQ(tips, expected);

    // Unwired, the tip goes to the log.
    manager->tipHook = nullptr;
    // The capture has to exist before the call, since it is there to catch the line that
    // ManualArchive logs.
    Log::Capture capture;
    manager->ManualArchive();
    EXPECT_GT(capture.Count(LogLevel::Info, "手动存档成功"), 0);
}
