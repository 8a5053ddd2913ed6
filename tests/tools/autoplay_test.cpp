// The autoplay bot through the real binary (it plays by clicks, so a run
// that levels up and buys gear has pressed the real controls), its report,
// and the spending rules on hand-made states.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/prefs/prefs.h"
#include "engine/resources/text_resources.h"
#include "support/game_run.h"
#include "tools/autoplay/autoplay_bot.h"
#include "tools/autoplay/gear_value.h"
#include "tools/autoplay/pet_value.h"

using namespace testsupport;
using namespace autoplay;

namespace {
// Splits at every comma and knows no quoting. An empty cell in the middle is kept but one at the
// end of a line is lost: "a,,b" gives three cells, "a,b," gives two. A file that can't be opened
// gives no rows, so callers assert the row count before they touch rows.back().
std::vector<std::vector<std::string>> ReadCsv(const fs::path& file) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::stringstream ss(line);
        for (std::string c; std::getline(ss, c, ',');) cells.push_back(c);
        rows.push_back(cells);
    }
    return rows;
}
}  // namespace

TEST(Autoplay, SpenderLevelsUpAndBuysGearThroughTheControlsAndReportsEachMinute) {
    TempDir dir("autoplay_spender");
    GameRun run =
        RunGame(dir / "save", "--autoplay spender --hours 0.2 --report " +
                                  (dir / "report").string() + " --now \"2027-01-04 08:00:00\"");
    ASSERT_EQ(run.status, 0) << run.log;
    auto rows = ReadCsv(dir / "report" / "run.csv");
    // 0.2 hours are 12 minutes. An ASSERT, because the lines below index into the rows.
    ASSERT_EQ(rows.size(), 1u + 12u) << "a header and one row a simulated minute";
    EXPECT_EQ(rows[0][1], "level");
    const auto& last = rows.back();
    EXPECT_GT(std::stoi(last[1]), 10) << "levels bought with 升级";
    // Cells are text, so this compares strings; id 1 is the bare hands.
    EXPECT_NE(last[5], "1") << "a weapon bought in the shop";
    EXPECT_GT(std::stoi(last[8]), 20) << "kills by tapping 攻击";
    const std::string summary = ReadAll(dir / "report" / "summary.md");
    EXPECT_NE(summary.find("longest stall"), std::string::npos) << summary;
    EXPECT_NE(summary.find("deaths: 0"), std::string::npos) << summary;
    EXPECT_NE(ReadAll(dir / "report" / "level.svg").find("<polyline"), std::string::npos);
    EXPECT_NE(ReadAll(dir / "report" / "income.svg").find("<polyline"), std::string::npos);
}

// Under Policy::Idle, Bot::TakeFrame skips all play but still calls the report's OnFrame, so the
// rows are written all the same: 0.05 hours make 3 of them.
TEST(Autoplay, IdleTouchesNothing) {
    TempDir dir("autoplay_idle");
    GameRun run =
        RunGame(dir / "save", "--autoplay idle --hours 0.05 --report " + (dir / "report").string());
    ASSERT_EQ(run.status, 0) << run.log;
    auto rows = ReadCsv(dir / "report" / "run.csv");
    ASSERT_EQ(rows.size(), 1u + 3u);
    EXPECT_EQ(rows.back()[1], "1") << "no level bought";
    EXPECT_EQ(rows.back()[8], "0") << "no attack without a tap";
}

TEST(Autoplay, AnUnknownPolicyIsRefused) {
    TempDir dir("autoplay_bad");
    GameRun run = RunGame(dir / "save", "--autoplay clicker");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.log.find("unknown policy \"clicker\""), std::string::npos) << run.log;
    // The same name straight through the parser: an empty optional, which the EXPECT reads as
    // false.
    EXPECT_FALSE(ParsePolicy("clicker"));
    EXPECT_EQ(ParsePolicy("optimizer"), Policy::Optimizer);
}

TEST(Autoplay, SpendingRulesPickTheBestAffordableUpgradeOrSaveOrLevel) {
    // The prices come from the shipped tables, so a change of balance there can change the
    // expected choices below.
    eng::Resources::SetDataRoot(IDLE_SOURCE_DIR "/data");
    // Level 5 shops offer weapons 2-4 (50, 95, 200) and armors 2-4 (45, 85, 150);
    // the next level costs 66.
    struct Case {
        // With 120 coins the weapon at 95 is within reach and the one at 200 is not, so slot 1 of
        // the offer. 40 coins pay for neither the weapon at 50 nor the armor at 45. With weapon 4
        // held, 100 coins buy the armor at 85, again slot 1. With both at 4, 70 coins cover the
        // level at 66.
        const char* what;
        int weapon, armor, coins;
        Purchase::Kind spender, optimizer;
        int spenderSlot;
    } cases[] = {
        {"the best weapon it can pay", 1, 1, 120, Purchase::Kind::Weapon, Purchase::Kind::Weapon,
         1},
        {"an empty weapon is saved for", 1, 1, 40, Purchase::Kind::Save, Purchase::Kind::Save, 0},
        {"armor once the weapon is the best", 4, 1, 100, Purchase::Kind::Armor,
         Purchase::Kind::Armor, 1},
        {"a level when the gear is of the bracket", 4, 4, 70, Purchase::Kind::Level,
         Purchase::Kind::Level, 0},
    };
    for (const Case& c : cases) {
        GearState g;
        g.level = 5;
        g.coins = c.coins;
        g.weapon.id = c.weapon;
        g.armor.id = c.armor;
        g.weaponOffer = {2, 3, 4};
        g.armorOffer = {2, 3, 4};
        Purchase s = SpenderChoice(g);
        EXPECT_EQ(s.kind, c.spender) << c.what;
        // The slot counts only for a shop purchase, where Bot::Spend builds the control's name
        // from it; for Save and Level the 0 in the table is a filler.
        if (s.kind != Purchase::Kind::Save && s.kind != Purchase::Kind::Level) {
            EXPECT_EQ(s.slot, c.spenderSlot) << c.what;
        }
        // Only the kind is checked for the optimizer, so it may prefer another slot than the
        // spender.
        EXPECT_EQ(OptimizerChoice(g).kind, c.optimizer) << c.what;
    }
}

TEST(Autoplay, PetChoicesEquipTheBestStrengthenItAndSummonWhileTheBagHasRoom) {
    eng::Resources::SetDataRoot(IDLE_SOURCE_DIR "/data");
    using K = PetAction::Kind;
    // Pet 29 (the rarest kind) outweighs pet 2 (a common one) at the same level.
    ASSERT_GT(PetWorth(29, 1), PetWorth(2, 1));
    // Worth acts as a factor, so 1.0 is neutral, and the level of 5 must not change that.
    EXPECT_EQ(PetWorth(1, 5), 1.0) << "the empty pet gives nothing";
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> bag;  // (id, level) from slot 0
        // equipped is a bag slot, or -1 when no pet fights.
        int equipped, stones, diamonds;
        K kind;
        int slot;
    } cases[] = {
        {"an empty bag and two stones: summon", {}, -1, 2, 0, K::Summon, 0},
        {"an empty bag and one stone: nothing", {}, -1, 1, 0, K::None, 0},
        {"a pet that does not fight is equipped", {{2, 1}}, -1, 0, 0, K::Equip, 0},
        {"the better of two is equipped", {{2, 1}, {29, 1}}, 0, 0, 0, K::Equip, 1},
        {"diamonds above the reserve strengthen it", {{2, 3}}, 0, 0, 40, K::Strengthen, 0},
        {"diamonds within the reserve do not", {{2, 3}}, 0, 0, 39, K::None, 0},
        {"from level 10 soul stones buy the sure three-fold",
         {{2, 10}},
         0,
         6,
         0,
         K::TripleStrengthen,
         0},
        {"level 16 is left alone; a stone pair summons", {{2, 16}}, 0, 6, 0, K::Summon, 0},
        {"a full bag summons nothing",
         {{2, 16}, {3, 1}, {4, 1}, {5, 1}, {6, 1}},
         0,
         6,
         0,
         K::None,
         0},
    };
    for (const Case& c : cases) {
        PetState s;
        s.count = static_cast<int>(c.bag.size());
        for (size_t i = 0; i < c.bag.size(); ++i) {
            s.ids[i] = c.bag[i].first;
            s.levels[i] = c.bag[i].second;
        }
        s.equipped = c.equipped;
        s.soulStones = c.stones;
        s.diamonds = c.diamonds;
        // The same reserves the bot passes: 30 diamonds and no soul stones. At 40 diamonds 10 are
        // free to spend, at 39 only 9, which pins the edge between Strengthen and None.
        const PetAction a = PetChoice(s, 30, 0);
        EXPECT_EQ(a.kind, c.kind) << c.what;
        // Summoning takes no bag slot, so the slot is compared only for the kinds that press one.
        if (a.kind != K::None && a.kind != K::Summon) {
            EXPECT_EQ(a.slot, c.slot) << c.what;
        }
    }
}

TEST(Autoplay, WornGearIsToldByItsShareOfDurability) {
    GearState g;
    // 3 of 20 is a share of 0.15, under the limit; 4 of 20 below is exactly 0.2 and must not
    // count, so the comparison is strict.
    g.weapon = {2, 3, 20};
    EXPECT_TRUE(g.WornOut(0.2f));
    g.weapon = {2, 4, 20};
    EXPECT_FALSE(g.WornOut(0.2f));
    // A maximum of 0 gives no share to work out. Were this true, Bot::Spend would go for a repair
    // whenever it had the diamonds.
    g.weapon = {1, 0, 0};
    EXPECT_FALSE(g.WornOut(0.2f)) << "bare hands never wear";
}

// Two simulated hours each: a hero that dies again and again (level 60,
// enemy attack doubled the whole time) and one that trains at once (level
// 70). The lifetime statistics the game kept must say what the run's own
// report counted.
TEST(Autoplay, TwoHoursOfLifetimeStatisticsMatchTheRunsReport) {
#ifdef IDLE_SANITIZED
    GTEST_SKIP() << "four simulated hours outlast the test timeout under the sanitizers; "
                    "the normal build plays them";
#endif
    struct Case {
        const char* policy;
        int level;
    };
    // The spender trains at level 70 while its talent count is 0, and after that only from level
    // 100.
    for (const Case& c : {Case{"optimizer", 60}, Case{"spender", 70}}) {
        SCOPED_TRACE(c.policy);
        TempDir dir(std::string("autoplay_stats_") + c.policy);
        GameRun run = RunGame(dir / "save",
                              std::string("--autoplay ") + c.policy + " --hours 2 --report " +
                                  (dir / "report").string() + " --now \"2027-01-04 08:00:00\"",
                              [&c] {
                                  eng::Prefs::SetInt("PlayerLevel", c.level);
                                  eng::Prefs::SetFloat("EnemyAttackUp", c.level == 60 ? 2.f : 1.f);
                                  // 7200 seconds cover the whole two-hour run.
                                  eng::Prefs::SetFloat("EnemyAttackUpTime", 7200.f);
                              });
        ASSERT_EQ(run.status, 0) << run.log;
        const auto rows = ReadCsv(dir / "report" / "run.csv");
        ASSERT_EQ(rows.size(), 1u + 120u);
        const auto& last = rows.back();
        // The columns are read by number, so this catches a shifted layout before the counts are
        // compared.
        ASSERT_EQ(rows[0][8], "kills");
        // From here stat() reads the save the game left behind. The checks that follow are
        // EXPECTs, so a mismatch still reaches the Close at the end of the loop.
        eng::Prefs::OpenFile((dir / "save").string());
        auto stat = [](const char* key) { return eng::Prefs::GetInt(key); };
        EXPECT_EQ(stat("StatKills"), std::stoi(last[8]));
        EXPECT_EQ(stat("StatDeaths"), std::stoi(last[9]));
        EXPECT_EQ(stat("StatTrainings"), std::stoi(last[10]));
        EXPECT_EQ(stat("StatHighestLevel"), std::stoi(last[18]));
        // The report counts a trip when it comes back; the statistics when it
        // starts, so a run may end inside one more.
        const int trips = std::stoi(last[11]);
        EXPECT_GE(stat("StatMiniGames"), trips);
        EXPECT_LE(stat("StatMiniGames"), trips + 1);
        EXPECT_GE(stat("StatSecondsFought"), 3600) << "most of two hours in battle";
        EXPECT_LE(stat("StatSecondsFought"), 7200);
        if (c.level == 60) {
            // Without this, a run with no deaths would match the report at 0 equals 0 and prove
            // nothing.
            EXPECT_GT(stat("StatDeaths"), 5) << "the case meant to die did";
        } else {
            EXPECT_EQ(stat("StatTrainings"), 1) << "the case meant to train did";
            // No death halved the purse: what is left is what came in less what went.
            EXPECT_EQ(stat("StatCoinEarned") - stat("StatCoinSpent"), stat("Coin"));
            // Both sums start from nothing: the setup above seeds no coins or soul stones, and
            // adding some there would break them.
            EXPECT_EQ(stat("StatSoulStoneEarned") - stat("StatSoulStoneSpent"), stat("SoulStone"));
        }
        eng::Prefs::Close();
        // Back to preferences in memory, so that later cases and tests don't work on this run's
        // save file.
        eng::Prefs::UseMemory();
    }
}
