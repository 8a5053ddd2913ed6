/*
 * Describes every saved value once, tying a pointer to a static SaveData member to its storage
 * key, defaults and legal range, and finds entries by key or by member address. Build makes the
 * list on the first call of Table; Fields exposes it as a span, while FindKey and FindField each
 * index it with a map made on their own first use. All three give out the same entries, so their
 * results can be compared by pointer. No saved value is read or written here: entries carry only
 * pointers and rules, and applying them is up to the caller.
 */
#include "frame/saved_fields.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "frame/save_data.h"

namespace saved {
namespace {

// What a loaded value may hold, by what the rules do with it.
constexpr SavedRange kAnyInt{};                         // coins and soul stones go negative
// Applies to loaded values only: Level holds 0 before the first load, below this low end, while a
// stored 0 becomes 1 and a stored 250 becomes 100.
constexpr SavedRange kLevel{1, 100};                    // the hero's level
constexpr SavedRange kBalance{0, INT_MAX};              // diamonds never go below 0
// A count loaded at the top, 1,000,000,000, can still grow by 1,147,483,647 before an int
// overflows.
constexpr SavedRange kCount{0, kMaxCount};              // counters that grow by one per event
constexpr SavedRange kTally{0, INT_MAX};                // lifetime sums, held at the 32-bit limit
// A stored 2.5 loads as 1 and -5000 as -1000, but -0.3 is kept, so a hero saved dead stays dead.
constexpr SavedRange kFraction{kMinHealthFraction, 1};  // <= 0 is a dead hero
// The top, 1e7, is below 2^24 = 16,777,216, up to which a float holds each whole second exactly.
constexpr SavedRange kTimer{0, kMaxTimerSec};
// Hits per durability point are drawn from a few dozen at most, and no table
// gives a piece more than a few hundred points.
constexpr SavedRange kHitsPerPoint{1, 1000};
constexpr SavedRange kHitsCounted{0, 1000};
constexpr SavedRange kDurability{0, 100000};
// Two rules meet in the id ranges: a stored 0 or -4 is raised to 1 by the low end, and a larger id
// that the named table lacks becomes 1 too, so both end as the empty item.
constexpr SavedRange kWeaponId{1, INT_MAX, SavedIds::Weapon};
constexpr SavedRange kArmorId{1, INT_MAX, SavedIds::Armor};
constexpr SavedRange kHeadId{1, INT_MAX, SavedIds::Headwear};
constexpr SavedRange kPetId{1, INT_MAX, SavedIds::Pet};
// Strengthening past 20 is rare luck but has no ceiling.
constexpr SavedRange kPetLevel{1, kMaxCount};
// Slots run from 0 to 4 with -1 for none, while the count below may reach 5, a full bag; the two
// tops are not interchangeable.
constexpr SavedRange kBagSlotOrNone{-1, kBagSize - 1};
constexpr SavedRange kBagCount{0, kBagSize};
constexpr SavedRange kKills{0, kKillsPerRewardGame};
constexpr SavedRange kChests{0, kMaxCount};
constexpr SavedRange kKillRewardFactor{1, kKillRewardBuffFactor};
constexpr SavedRange kEnemyAttackUpFactor{1, kEnemyAttackUpBuffFactor};

// Keeps the name and key pointers as they are, so both texts must live as long as the table. The
// int* selects the variant's first alternative, and kind() casts that index to SavedKind, so the
// variant's types and the enum must stay in the same order.
SavedField Int(const char* name, const char* key, int* field, int loadDefault, int initial,
               SavedRange range) {
    // The casts are required, since braces reject a non-constant int as narrowing to double; a
    // double holds every 32-bit int exactly, so no value changes.
    return {name, key, field, double(loadDefault), double(initial), range};
}
SavedField Float(const char* name, const char* key, float* field, float loadDefault, float initial,
                 SavedRange range) {
    return {name, key, field, loadDefault, initial, range};
}
// One argument sets both the load default and the value before the first load: true for Sound
// gives 1 and 1. The empty braces leave the range at the full int span.
SavedField Bool(const char* name, const char* key, bool* field, bool loadDefault) {
    return {name, key, field, loadDefault ? 1. : 0., loadDefault ? 1. : 0., {}};
}
SavedField String(const char* name, const char* key, std::string* field) {
    return {name, key, field, 0, 0, {}};
}

using S = SaveData;

std::vector<SavedField> Build() {
    // Numeric rows end in load default, initial value and range, and the first two can differ:
    // Durable has 1 and 0, so it holds 0 until the first load and takes 1 when its key was never
    // written.
    std::vector<SavedField> t = {
        // Hero progress and health.
        Int("Level", S::LevelTag, &S::Level, 1, 0, kLevel),
        Float("PercentageOfHPValue", S::PercentageOfHPTag, &S::PercentageOfHPValue, 1, 1,
              kFraction),
        // Currencies.
        Int("Coin", S::CoinTag, &S::Coin, 0, 0, kAnyInt),
        Int("Diamond", S::DiamondTag, &S::Diamond, 0, 0, kBalance),
        Int("SoulStone", S::SoulStoneTag, &S::SoulStone, 0, 0, kAnyInt),
        // Consumables and timed effects.
        // Potions may go below 0: a draw takes some away whatever is held.
        Int("HpRestore", S::HpRestoreTag, &S::HpRestore, 0, 0, kAnyInt),
        Float("HoldToAttackTime", S::HoldToAttackTimeTag, &S::HoldToAttackTime, 0, 0, kTimer),
        Float("AutoAttackTime", S::AutoAttackTimeTag, &S::AutoAttackTime, 0, 0, kTimer),
        Float("KillReward", S::KillRewardTag, &S::KillReward, 1, 1, kKillRewardFactor),
        Float("KillRewardTime", S::KillRewardTimeTag, &S::KillRewardTime, 0, 0, kTimer),
        Float("EnemyAttackUp", S::EnemyAttackUpTag, &S::EnemyAttackUp, 1, 1, kEnemyAttackUpFactor),
        Float("EnemyAttackUpTime", S::EnemyAttackUpTimeTag, &S::EnemyAttackUpTime, 0, 0, kTimer),
        // Equipment: before the first load only the ids hold 1.
        Int("weaponID", S::weaponIDTag, &S::weaponID, 1, 1, kWeaponId),
        Int("HitCount", S::HitCountTag, &S::HitCount, 1, 0, kHitsPerPoint),
        Int("HitCounter", S::HitCounterTag, &S::HitCounter, 1, 0, kHitsCounted),
        Int("Durable", S::DurableTag, &S::Durable, 1, 0, kDurability),
        Int("armorID", S::armorIDTag, &S::armorID, 1, 1, kArmorId),
        Int("ArmorHitCount", S::ArmorHitCountTag, &S::ArmorHitCount, 1, 0, kHitsPerPoint),
        Int("ArmorHitCounter", S::ArmorHitCounterTag, &S::ArmorHitCounter, 1, 0, kHitsCounted),
        Int("ArmorDurable", S::ArmorDurableTag, &S::ArmorDurable, 1, 0, kDurability),
        Int("headID", S::headIDTag, &S::headID, 1, 1, kHeadId),
        Int("HeadHitCount", S::HeadHitCountTag, &S::HeadHitCount, 1, 0, kHitsPerPoint),
        Int("HeadHitCounter", S::HeadHitCounterTag, &S::HeadHitCounter, 1, 0, kHitsCounted),
        Int("HeadDurable", S::HeadDurableTag, &S::HeadDurable, 1, 0, kDurability),
        // Guardian pets.
        Int("petID", S::petIDTag, &S::petID, 1, 1, kPetId),
        Int("petIDLevel", S::petIDLevelTag, &S::petIDLevel, 1, 1, kPetLevel),
        Int("petIDIndexForBag", S::petIDIndexForBagTag, &S::petIDIndexForBag, -1, -1,
            kBagSlotOrNone),
        Int("PetBagIndex", S::PetBagIndexTag, &S::PetBagIndex, 0, 0, kBagCount),
        Int("PetBag1", S::PetBag1Tag, &S::PetBag1, 1, 1, kPetId),
        Int("PetBag2", S::PetBag2Tag, &S::PetBag2, 1, 1, kPetId),
        Int("PetBag3", S::PetBag3Tag, &S::PetBag3, 1, 1, kPetId),
        Int("PetBag4", S::PetBag4Tag, &S::PetBag4, 1, 1, kPetId),
        Int("PetBag5", S::PetBag5Tag, &S::PetBag5, 1, 1, kPetId),
        Int("PetBag1Level", S::PetBag1LevelTag, &S::PetBag1Level, 1, 1, kPetLevel),
        Int("PetBag2Level", S::PetBag2LevelTag, &S::PetBag2Level, 1, 1, kPetLevel),
        Int("PetBag3Level", S::PetBag3LevelTag, &S::PetBag3Level, 1, 1, kPetLevel),
        Int("PetBag4Level", S::PetBag4LevelTag, &S::PetBag4Level, 1, 1, kPetLevel),
        Int("PetBag5Level", S::PetBag5LevelTag, &S::PetBag5Level, 1, 1, kPetLevel),
        // Profile, settings, counters.
        Bool("WhetherToRegister", S::WhetherToRegisterTag, &S::WhetherToRegister, false),
        String("RegistrationTime", S::RegistrationTimeTag, &S::RegistrationTime),
        String("RealAccount", S::RealAccountTag, &S::RealAccount),
        Bool("Sound", S::SoundTag, &S::Sound, true),
        Bool("Music", S::MusicTag, &S::Music, true),
        Bool("Battery", S::BatteryTag, &S::Battery, false),
        Int("killCount", S::killCountTag, &S::killCount, 0, 0, kKills),
        Int("TalentCount", S::TalentCountTag, &S::TalentCount, 0, 0, kCount),
        Int("FlyADCount", S::FlyADCountTag, &S::FlyADCount, 10, 10, kChests),
        Int("FlyADTimer", S::FlyADTimerTag, &S::FlyADTimer, 0, 0, kCount),
    };
    // Redeem codes and achievements: numbered flags.
    bool* const cdkDia[] = {&S::CDKDia0, &S::CDKDia1, &S::CDKDia2, &S::CDKDia3, &S::CDKDia4,
                            &S::CDKDia5, &S::CDKDia6, &S::CDKDia7, &S::CDKDia8, &S::CDKDia9};
    // Paired with the pointers above by position, so a flag added to one array has to go in at the
    // same place in the other.
    const char* const cdkDiaKeys[] = {S::CDKDia0Tag, S::CDKDia1Tag, S::CDKDia2Tag, S::CDKDia3Tag,
                                      S::CDKDia4Tag, S::CDKDia5Tag, S::CDKDia6Tag, S::CDKDia7Tag,
                                      S::CDKDia8Tag, S::CDKDia9Tag};
    // At i = 3 this ties CDKDia3 to CDKDia3Tag; the key text doubles as the entry's name.
    for (size_t i = 0; i < std::size(cdkDia); ++i)
        t.push_back(Bool(cdkDiaKeys[i], cdkDiaKeys[i], cdkDia[i], false));
    t.push_back(Bool("CDKSP0", S::CDKSP0Tag, &S::CDKSP0, false));
    t.push_back(Bool("CDKSP1", S::CDKSP1Tag, &S::CDKSP1, false));

    t.push_back(Int("AC_LandingDays", S::AC_LandingDaysTag, &S::AC_LandingDays, 0, 0, kCount));
    t.push_back(Int("AC_SpecialRewardGame", S::AC_SpecialRewardGameTag, &S::AC_SpecialRewardGame, 0,
                    0, kCount));
    t.push_back(
        Int("AC_BeatDeveloper", S::AC_BeatDeveloperTag, &S::AC_BeatDeveloper, 0, 0, kCount));
    t.push_back(Int("AC_ShowAD", S::AC_ShowADTag, &S::AC_ShowAD, 0, 0, kCount));
    bool* const claimed[] = {
        &S::AC_AChieMent0,  &S::AC_AChieMent1,  &S::AC_AChieMent2,  &S::AC_AChieMent3,
        &S::AC_AChieMent4,  &S::AC_AChieMent5,  &S::AC_AChieMent6,  &S::AC_AChieMent7,
        &S::AC_AChieMent8,  &S::AC_AChieMent9,  &S::AC_AChieMent10, &S::AC_AChieMent11,
        &S::AC_AChieMent12, &S::AC_AChieMent13, &S::AC_AChieMent14, &S::AC_AChieMent15,
        &S::AC_AChieMent16, &S::AC_AChieMent17, &S::AC_AChieMent18, &S::AC_AChieMent19,
        &S::AC_AChieMent20, &S::AC_AChieMent21, &S::AC_AChieMent22, &S::AC_AChieMent23,
        &S::AC_AChieMent24, &S::AC_AChieMent25, &S::AC_AChieMent26, &S::AC_AChieMent27,
        &S::AC_AChieMent28};
    const char* const claimedKeys[] = {
        S::AC_AChieMent0Tag,  S::AC_AChieMent1Tag,  S::AC_AChieMent2Tag,  S::AC_AChieMent3Tag,
        S::AC_AChieMent4Tag,  S::AC_AChieMent5Tag,  S::AC_AChieMent6Tag,  S::AC_AChieMent7Tag,
        S::AC_AChieMent8Tag,  S::AC_AChieMent9Tag,  S::AC_AChieMent10Tag, S::AC_AChieMent11Tag,
        S::AC_AChieMent12Tag, S::AC_AChieMent13Tag, S::AC_AChieMent14Tag, S::AC_AChieMent15Tag,
        S::AC_AChieMent16Tag, S::AC_AChieMent17Tag, S::AC_AChieMent18Tag, S::AC_AChieMent19Tag,
        S::AC_AChieMent20Tag, S::AC_AChieMent21Tag, S::AC_AChieMent22Tag, S::AC_AChieMent23Tag,
        S::AC_AChieMent24Tag, S::AC_AChieMent25Tag, S::AC_AChieMent26Tag, S::AC_AChieMent27Tag,
        S::AC_AChieMent28Tag};
    // Stops the build when a pointer or a key is left out. It compares lengths alone, 29 each, so
    // matching order has to be kept by hand.
    static_assert(std::size(claimed) == std::size(claimedKeys));
    for (size_t i = 0; i < std::size(claimed); ++i)
        t.push_back(Bool(claimedKeys[i], claimedKeys[i], claimed[i], false));
    // Lifetime statistics.
    t.push_back(Int("StatKills", S::StatKillsTag, &S::StatKills, 0, 0, kTally));
    t.push_back(
        Int("StatDeveloperKills", S::StatDeveloperKillsTag, &S::StatDeveloperKills, 0, 0, kTally));
    t.push_back(Int("StatDeaths", S::StatDeathsTag, &S::StatDeaths, 0, 0, kTally));
    t.push_back(Int("StatRevivals", S::StatRevivalsTag, &S::StatRevivals, 0, 0, kTally));
    t.push_back(Int("StatTrainings", S::StatTrainingsTag, &S::StatTrainings, 0, 0, kTally));
    t.push_back(
        Int("StatHighestLevel", S::StatHighestLevelTag, &S::StatHighestLevel, 0, 0, kTally));
    t.push_back(Int("StatCoinEarned", S::StatCoinEarnedTag, &S::StatCoinEarned, 0, 0, kTally));
    t.push_back(Int("StatCoinSpent", S::StatCoinSpentTag, &S::StatCoinSpent, 0, 0, kTally));
    t.push_back(
        Int("StatDiamondEarned", S::StatDiamondEarnedTag, &S::StatDiamondEarned, 0, 0, kTally));
    t.push_back(
        Int("StatDiamondSpent", S::StatDiamondSpentTag, &S::StatDiamondSpent, 0, 0, kTally));
    t.push_back(Int("StatSoulStoneEarned", S::StatSoulStoneEarnedTag, &S::StatSoulStoneEarned, 0, 0,
                    kTally));
    t.push_back(
        Int("StatSoulStoneSpent", S::StatSoulStoneSpentTag, &S::StatSoulStoneSpent, 0, 0, kTally));
    t.push_back(Int("StatGearBought", S::StatGearBoughtTag, &S::StatGearBought, 0, 0, kTally));
    t.push_back(Int("StatGearWornOut", S::StatGearWornOutTag, &S::StatGearWornOut, 0, 0, kTally));
    t.push_back(
        Int("StatPetsSummoned", S::StatPetsSummonedTag, &S::StatPetsSummoned, 0, 0, kTally));
    t.push_back(Int("StatPetsStrengthened", S::StatPetsStrengthenedTag, &S::StatPetsStrengthened, 0,
                    0, kTally));
    t.push_back(Int("StatPetsLost", S::StatPetsLostTag, &S::StatPetsLost, 0, 0, kTally));
    t.push_back(Int("StatDraws", S::StatDrawsTag, &S::StatDraws, 0, 0, kTally));
    t.push_back(Int("StatDrawGains", S::StatDrawGainsTag, &S::StatDrawGains, 0, 0, kTally));
    t.push_back(Int("StatDrawLosses", S::StatDrawLossesTag, &S::StatDrawLosses, 0, 0, kTally));
    t.push_back(Int("StatChests", S::StatChestsTag, &S::StatChests, 0, 0, kTally));
    t.push_back(Int("StatVideos", S::StatVideosTag, &S::StatVideos, 0, 0, kTally));
    t.push_back(Int("StatMiniGames", S::StatMiniGamesTag, &S::StatMiniGames, 0, 0, kTally));
    t.push_back(Int("StatMiniGameBestPay", S::StatMiniGameBestPayTag, &S::StatMiniGameBestPay, 0, 0,
                    kTally));
    t.push_back(Int("StatSignInDays", S::StatSignInDaysTag, &S::StatSignInDays, 0, 0, kTally));
    // Being an int, this counts whole seconds; the limit of 2,147,483,647 is about 68 years, far
    // beyond any play.
    t.push_back(
        Int("StatSecondsFought", S::StatSecondsFoughtTag, &S::StatSecondsFought, 0, 0, kTally));
    return t;
}

// A function-local static is built on the first call, and only once even with several threads, so
// a caller running during static initialisation still gets a full table. The vector must never
// grow or be reordered afterwards, because both lookup maps hold pointers to its elements.
const std::vector<SavedField>& Table() {
    static const std::vector<SavedField> table = Build();
    return table;
}

}  // namespace

// The span views the static vector without copying. Its entries are read-only, yet the pointers
// inside them lead to writable SaveData members, which is how a loader can fill them.
std::span<const SavedField> Fields() {
    return Table();
}

// The match is exact and case-sensitive. The map's keys are views of the table's own key texts, so
// nothing is copied, and the text passed in is needed only during the call.
const SavedField* FindKey(std::string_view key) {
    static const std::map<std::string_view, const SavedField*> byKey = [] {
        std::map<std::string_view, const SavedField*> m;
        // Two entries with the same key would not fail here: emplace keeps the first and ignores
        // the second, so keys have to be unique for each entry to be found.
        for (const SavedField& f : Table()) m.emplace(f.key, &f);
        return m;
    }();
    auto it = byKey.find(key);
    return it == byKey.end() ? nullptr : it->second;
}

// Looks a member up by its address, as in FindField(&SaveData::Coin), so a copy of the value is
// not found. std::map orders pointers with std::less, which is well defined even for unrelated
// objects.
const SavedField* FindField(const void* field) {
    static const std::map<const void*, const SavedField*> byField = [] {
        std::map<const void*, const SavedField*> m;
        // The visit unwraps whichever pointer type the variant holds and turns it into const
        // void*, giving the four kinds one common map key.
        for (const SavedField& f : Table())
            std::visit([&](auto* p) { m.emplace(static_cast<const void*>(p), &f); }, f.field);
        return m;
    }();
    auto it = byField.find(field);
    return it == byField.end() ? nullptr : it->second;
}

}  // namespace saved
