// The table of saved fields as the game uses it: every key loads its
// default and survives a write and a reload, no key is listed twice, and an
// edited or damaged store is brought back into the range the rules produce,
// one warning line per repaired key.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <variant>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "frame/sava_manager.h"
#include "frame/save_data.h"
#include "frame/saved_fields.h"
#include "support/child.h"
#include "support/main_scene.h"

using namespace eng;

namespace {

// An empty store and the record as a fresh install loads it, before and after.
class SavedFields : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    void TearDown() override { Fresh(); }
    static void Fresh() {
        Prefs::UseMemory();
        SavaManager loader;
        loader.Init();
    }
};

// The field's value as a number (bools 0/1); strings have none.
double Number(const SavedField& f) {
    return std::visit(
        [](auto* p) -> double {
            if constexpr (std::is_same_v<decltype(p), std::string*>)
                return 0;
            else
                return static_cast<double>(*p);
        },
        f.field);
}

// A value of the field's kind that differs from its default and that the
// rules can produce: one step inside the range, or the other allowed value.
void WriteOtherValue(const SavedField& f) {
    const SavedRange& r = f.range;
    double v = f.loadDefault + 1 <= r.hi ? f.loadDefault + 1 : f.loadDefault - 1;
    switch (f.kind()) {
        case SavedKind::Int:
            SavaManager::Write(*std::get<int*>(f.field), int(v));
            break;
        case SavedKind::Float:
            // Halfway, so a float key is not stored as a whole number.
            v = (f.loadDefault + v) / 2;
            SavaManager::Write(*std::get<float*>(f.field), float(v));
            break;
        case SavedKind::Bool:
            SavaManager::Write(*std::get<bool*>(f.field), f.loadDefault == 0);
            break;
        case SavedKind::String:
            SavaManager::Write(*std::get<std::string*>(f.field), std::string("值") + f.key);
            break;
    }
}

}  // namespace

TEST_F(SavedFields, EveryKeyLoadsItsDefaultRoundTripsAndIsListedOnce) {
    std::set<std::string> keys;
    Log::Capture capture;
    SavaManager manager;
    manager.Init();
    for (const SavedField& f : saved::Fields()) {
        SCOPED_TRACE(f.key);
        EXPECT_TRUE(keys.insert(f.key).second) << "listed twice";
        EXPECT_EQ(saved::FindKey(f.key), &f);
        std::visit([&](auto* p) { EXPECT_EQ(saved::FindField(p), &f); }, f.field);
        if (f.kind() == SavedKind::String) {
            EXPECT_EQ(*std::get<std::string*>(f.field), "");
        } else {
            EXPECT_EQ(Number(f), f.loadDefault);
        }
        EXPECT_FALSE(Prefs::HasKey(f.key)) << "loading a default writes nothing";
    }
    EXPECT_EQ(capture.Count(LogLevel::Warn, "SavaManager"), 0) << "every default is in range";
    EXPECT_EQ(keys.size(), 119u) << "every value of the record";

    // Written through the one writer, reloaded from the store alone.
    for (const SavedField& f : saved::Fields()) WriteOtherValue(f);
    std::vector<std::string> written;
    for (const SavedField& f : saved::Fields()) {
        written.push_back(f.kind() == SavedKind::String ? *std::get<std::string*>(f.field)
                                                        : fmt::format("{}", Number(f)));
        EXPECT_TRUE(Prefs::HasKey(f.key)) << f.key;
    }
    for (const SavedField& f : saved::Fields()) std::visit([](auto* p) { *p = {}; }, f.field);
    manager.Init();
    size_t i = 0;
    for (const SavedField& f : saved::Fields()) {
        const std::string now = f.kind() == SavedKind::String ? *std::get<std::string*>(f.field)
                                                              : fmt::format("{}", Number(f));
        EXPECT_EQ(now, written[i++]) << f.key;
        if (f.kind() != SavedKind::String) {
            EXPECT_NE(Number(f), f.loadDefault) << f.key;
        }
    }
    EXPECT_EQ(capture.Count(LogLevel::Warn, "SavaManager"), 0) << "what the rules make stays";
}

// In a process of its own, where no other test has touched the globals.
TEST_CHILD(saved_fields_initial_values) {
    int wrong = 0;
    for (const SavedField& f : saved::Fields()) {
        const bool same = f.kind() == SavedKind::String ? std::get<std::string*>(f.field)->empty()
                                                        : Number(f) == f.initial;
        if (!same) {
            std::fprintf(stderr, "%s starts at %g, the table says %g\n", f.key, Number(f),
                         f.initial);
            ++wrong;
        }
    }
    return wrong == 0 ? 0 : 1;
}

TEST_F(SavedFields, FieldsStartAtTheInitialValueOfTheTable) {
    std::string cmd = testsupport::SelfPath() + " --child saved_fields_initial_values";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "see the lines above";
}

TEST_F(SavedFields, EditedValuesAreBroughtIntoRangeWithOneLineEach) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* key;
        double stored;
        double loaded;  // what the field holds and the store keeps afterwards
    } cases[] = {
        {"PlayerLevel", 0, 1},
        {"PlayerLevel", 101, 100},
        {"PlayerLevel", -5, 1},
        {"PlayerLevel", 57, 57},
        {"PercentageOfHP", kInf, 1},
        {"PercentageOfHP", 1e38, 1},
        {"PercentageOfHP", -kInf, 1},
        {"PercentageOfHP", -1e38, saved::kMinHealthFraction},
        {"PercentageOfHP", -0.05, -0.05f},  // a dead hero stays dead
        {"PercentageOfHP", 0.25, 0.25},
        {"AutoAttackTime", kInf, 0},
        {"HoldToAttackTime", -3, 0},
        {"KillRewardTime", 1e38, saved::kMaxTimerSec},
        {"EnemyAttackUpTime", 12.5, 12.5},
        {"KillReward", kInf, 1},
        {"KillReward", 7, 3},
        {"KillReward", 3, 3},
        {"EnemyAttackUp", 0, 1},
        {"EnemyAttackUp", 2, 2},
        {"EnemyAttackUp", -2, 1},
        {"Coin", -50, -50},  // coins may go negative
        {"Coin", 2147483647, 2147483647},
        {"Diamond", -5, 0},
        {"SoulStone", -2147483647 - 1, -2147483647 - 1},
        {"HpRestore", -1, -1},  // a draw may take more potions than are held
        {"weaponID", 0, 1},
        {"HitCount", 0, 1},
        {"ArmorDurable", -4, 0},
        {"HeadHitCounter", 2147483647, 1000},
        {"petIDIndexForBag", 7, 4},
        {"petIDIndexForBag", -2, -1},
        {"PetBagIndex", 6, 5},
        {"PetBag3Level", 0, 1},
        {"petIDLevel", 21, 21},  // strengthening past 20 is possible
        {"petIDLevel", -3, 1},
        {"killCount", 31, 30},
        {"FlyADCount", -1, 0},
        {"AC_ShowAD", -7, 0},
        {"TalentCount", 2147483647, saved::kMaxCount},
    };
    SavaManager manager;
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} stored as {}", c.key, c.stored));
        Prefs::UseMemory();
        const SavedField* f = saved::FindKey(c.key);
        ASSERT_NE(f, nullptr);
        if (f->kind() == SavedKind::Int)
            Prefs::SetInt(c.key, static_cast<int>(c.stored));
        else
            Prefs::SetFloat(c.key, static_cast<float>(c.stored));
        Log::Capture capture;
        manager.Init();
        const bool isInt = f->kind() == SavedKind::Int;
        // A float key holds floats: compare there, where -0.05 is -0.05f.
        const double loaded = isInt ? c.loaded : static_cast<float>(c.loaded);
        const bool repaired = isInt ? c.stored != c.loaded
                                    : !(static_cast<float>(c.stored) == static_cast<float>(loaded));
        EXPECT_EQ(Number(*f), loaded);
        EXPECT_EQ(capture.Count(LogLevel::Warn, "SavaManager"), repaired ? 1 : 0);
        EXPECT_EQ(capture.Count(LogLevel::Warn, fmt::format("\"{}\"", c.key)), repaired ? 1 : 0);
        const double stored = isInt ? static_cast<double>(Prefs::GetInt(c.key, -99))
                                    : static_cast<double>(Prefs::GetFloat(c.key, -99.f));
        EXPECT_EQ(stored, loaded) << "the repair is written back";
    }
}

TEST_F(SavedFields, UnknownItemIdsBecomeTheEmptyItem) {
    SavaManager manager;
    manager.idKnown = [](SavedIds table, int id) {
        return table == SavedIds::Pet ? id <= 31 : id <= 20;
    };
    Prefs::SetInt("weaponID", 21);
    Prefs::SetInt("armorID", 20);
    Prefs::SetInt("headID", 999);
    Prefs::SetInt("petID", 32);
    Prefs::SetInt("PetBag2", 31);
    Log::Capture capture;
    manager.Init();
    EXPECT_EQ(SaveData::weaponID, 1);
    EXPECT_EQ(SaveData::armorID, 20);
    EXPECT_EQ(SaveData::headID, 1);
    EXPECT_EQ(SaveData::petID, 1);
    EXPECT_EQ(SaveData::PetBag2, 31);
    EXPECT_EQ(capture.Count(LogLevel::Warn, "not an item of its table"), 3);
}

// The main scene checks saved ids against the tables it loads, and shows a
// damaged health fraction as full health instead of a 19-digit number.
TEST_F(SavedFields, TheMainSceneRepairsIdsAndHealthBeforeAnythingShowsThem) {
    auto run = testsupport::MainScene([] {
        Prefs::SetInt("weaponID", 4242);
        Prefs::SetInt("armorID", 2);
        Prefs::SetFloat("PercentageOfHP", std::numeric_limits<float>::infinity());
    });
    run->Step();
    EXPECT_EQ(SaveData::weaponID, 1);
    EXPECT_EQ(SaveData::armorID, 2) << "a known armor stays";
    EXPECT_EQ(SaveData::PercentageOfHPValue, 1.f);
    const std::string hp = run->TextOf("Tex_Hp");
    const size_t slash = hp.find('/');
    ASSERT_NE(slash, std::string::npos) << hp;
    EXPECT_EQ(hp.substr(3, slash - 3), hp.substr(slash + 1)) << hp;
}
