// Save codes: every row comes back exactly, and a code that is not exactly
// what the game wrote is refused for the right reason.

#include "frame/save_code.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/prefs/prefs.h"
#include "frame/save_data.h"

using savecode::Decode;
using savecode::Encode;
using savecode::Refusal;
using savecode::Rows;

namespace {

// Rows that a naive line format would break: blanks, line breaks, the escape
// character, Chinese, the int limits, floats that print badly.
Rows TrickyRows() {
    // The rows are not in key order, so decoded rows have to be compared against Sorted(rows). The
    // first test also reads the level, coin, diamond, kill, training and registration values back
    // through the summary, so a value changed here needs its expectation changed there.
    return {
        {"PlayerLevel", 37},
        {"Coin", INT_MIN},
        {"Diamond", INT_MAX},
        {"PercentageOfHP", -0.f},
        {"KillRewardTime", std::numeric_limits<float>::infinity()},
        {"HoldToAttackTime", 0.1f},
        {"RegistrationTime", std::string("14:05:09 2023/06/01_07")},
        {"lastDay", std::string("a%20b\nc\td 100%")},
        {"名字 有空格", std::string("挂机勇者")},
        {"empty", std::string()},
        {"StatKills", 12345},
        {"StatTrainings", 4},
    };
}

// Position matters: the same rows in another order count as different. The size check comes first
// so that b[i] stays in range.
bool SameRows(const Rows& a, const Rows& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].first != b[i].first || !eng::SamePrefValue(a[i].second, b[i].second)) return false;
    return true;
}

// Takes a copy, so the caller's rows keep their order. Keys compare by bytes, which puts "Coin"
// before "lastDay" and the Chinese key after both.
Rows Sorted(Rows rows) {
    std::sort(rows.begin(), rows.end(), [](auto& x, auto& y) { return x.first < y.first; });
    return rows;
}

}  // namespace

TEST(SaveCode, EveryRowComesBackExactlyWithItsSummary) {
    const Rows rows = TrickyRows();
    const std::string code = Encode(rows);
    EXPECT_EQ(code.find_first_of(" \n\t"), std::string::npos) << "one line, no blanks";
    // Blanks and line breaks around a pasted code must not matter, including a Windows line
    // ending.
    const savecode::DecodeResult back = Decode("  \n" + code + "\r\n");
    ASSERT_TRUE(back.save);
    EXPECT_TRUE(SameRows(back.save->rows, Sorted(rows)));
    EXPECT_EQ(back.save->version, savecode::kFormatVersion);
    const savecode::Summary& s = back.save->summary;
    EXPECT_EQ(s.level, 37);
    EXPECT_EQ(s.coin, INT_MIN);
    EXPECT_EQ(s.diamond, INT_MAX);
    EXPECT_EQ(s.kills, 12345);
    EXPECT_EQ(s.trainings, 4);
    EXPECT_EQ(s.pets, 0) << "a missing key counts as its load default";
    EXPECT_EQ(s.created, "14:05:09 2023/06/01_07");
    // A float comparison treats -0 and 0 as equal, so only the sign bit shows whether the sign
    // survived.
    for (const auto& [key, value] : back.save->rows)
        if (key == "PercentageOfHP") {
            EXPECT_TRUE(std::signbit(std::get<float>(value))) << "-0 stays -0";
        }

    const savecode::DecodeResult empty = Decode(Encode({}));
    ASSERT_TRUE(empty.save) << "a fresh store exports too";
    EXPECT_EQ(empty.save->summary, savecode::Summary{});
}

TEST(SaveCode, AnyOneCharacterChangedIsRefusedAsDamage) {
    const std::string code = Encode(TrickyRows());
    // From this offset on, a changed character leaves the prefix intact, which decides the refusal
    // reason expected below.
    const size_t prefix = std::strlen(savecode::kPrefix);
    for (size_t i = 0; i < code.size(); ++i) {
        std::string bad = code;
        // An 'A' becomes 'B' and anything else becomes 'A', so the copy differs from the code at
        // exactly this position.
        bad[i] = code[i] == 'A' ? 'B' : 'A';
        const savecode::DecodeResult r = Decode(bad);
        EXPECT_FALSE(r.save) << "position " << i;
        // Past the prefix it still claims to be a save, so it is named damaged.
        if (i >= prefix) {
            EXPECT_EQ(r.refusal, Refusal::Damaged) << "position " << i;
        }
    }
    // The loop keeps the length unchanged; these two cases make the code one character shorter and
    // one longer.
    EXPECT_FALSE(Decode(code.substr(0, code.size() - 1)).save) << "cut short";
    EXPECT_FALSE(Decode(code + "0").save);
}

TEST(SaveCode, RefusesWhatIsNotASaveOrComesFromANewerGame) {
    struct Case {
        std::string code;
        Refusal refusal;
    };
    const Case cases[] = {
        {"", Refusal::NotASave},
        {"   \n", Refusal::NotASave},
        {"hello", Refusal::NotASave},
        {"GIFT-TEST-22", Refusal::NotASave},
        {"idlesave-abc", Refusal::NotASave},
        {savecode::kPrefix, Refusal::Damaged},
        {std::string(savecode::kPrefix) + "-", Refusal::Damaged},
        {Encode(TrickyRows(), savecode::kFormatVersion + 1), Refusal::FutureVersion},
        {Encode(TrickyRows(), 99), Refusal::FutureVersion},
        {Encode(TrickyRows(), 0), Refusal::Damaged},  // no format came before version 1
    };
    // The checks are EXPECTs, so one failing case still lets the rest run, and each failure prints
    // its code.
    for (const Case& c : cases) {
        const savecode::DecodeResult r = Decode(c.code);
        EXPECT_FALSE(r.save) << c.code;
        EXPECT_EQ(r.refusal, c.refusal) << c.code;
        EXPECT_STRNE(savecode::RefusalText(r.refusal), "");
    }
}

TEST(SaveCode, AnOlderVersionIsUpgradedThroughTheTable) {
    // A made-up path: version 0 named the coins "Gold"; 0 -> 1 renames them.
    static const savecode::Upgrade path[] = {{0, [](Rows& rows) {
                                                  for (auto& r : rows)
                                                      if (r.first == "Gold") r.first = "Coin";
                                              }}};
    // Written as version 0, so decoding has to run the 0 -> 1 step: "Gold" 500 becomes "Coin" 500
    // before the summary is taken.
    const std::string old = Encode({{"Gold", 500}, {"PlayerLevel", 3}}, 0);
    const savecode::DecodeResult r = Decode(old, path);
    ASSERT_TRUE(r.save);
    // The result reports the version the code was written in, not the one its rows were upgraded
    // to.
    EXPECT_EQ(r.save->version, 0);
    EXPECT_EQ(r.save->summary.coin, 500);
    EXPECT_EQ(r.save->summary.level, 3);
    EXPECT_FALSE(Decode(old).save) << "the game's own table has no version 0";
    EXPECT_TRUE(savecode::Upgrades().empty()) << "version 1 is the first format";
}

TEST(SaveCode, TheStoreExportsEveryKeyItHolds) {
    // Starts from an empty store, because the export is compared with exactly the three rows
    // written below.
    eng::Prefs::UseMemory();
    eng::Prefs::SetInt(SaveData::CoinTag, 77);
    eng::Prefs::SetFloat(SaveData::KillRewardTag, 3.f);
    // This key has no constant in SaveData, so an export that walked only the known fields would
    // lose it.
    eng::Prefs::SetString("lastDay", "2026/12/25");
    const savecode::DecodeResult r = Decode(savecode::ExportStore());
    ASSERT_TRUE(r.save);
    EXPECT_TRUE(SameRows(r.save->rows, Sorted({{SaveData::CoinTag, 77},
                                               {SaveData::KillRewardTag, 3.f},
                                               {"lastDay", std::string("2026/12/25")}})));
    // Drops the three entries so that they don't reach the next test.
    eng::Prefs::UseMemory();
}
