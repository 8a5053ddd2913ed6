// Header-driven loading: how rows become records, what replaces what, and the
// one error line that a bad table gets (table, line, column) with the rows
// before the bad one kept.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tables/armor_house_load.h"
#include "tables/csv_attributes_load_android.h"
#include "tables/cumulative_achievements_load.h"
#include "tables/detailed_text.h"
#include "tables/enemy_warehouse_load.h"
#include "tables/headwear_house_load.h"
#include "tables/jewelry_house_load.h"
#include "tables/pet_house_load.h"
#include "tables/weapon_house_load.h"
#include "temp_tables.h"

using eng::LogLevel;
using eng::Log::Capture;
using tabletest::TempTables;

namespace {

// The records sit in a std::map, so the IDs come out ascending whatever order the rows had.
// Expected lists in the tests must be sorted too.
std::vector<int> Ids(const WeaponHouseLoad& load) {
    std::vector<int> ids;
    for (const auto& [id, record] : load.csvDataDic) ids.push_back(id);
    return ids;
}

// The equipment columns every row needs, each with a value every rule accepts. Tests name the
// columns they are about; Complete() adds the rest, so a test of one rule meets no other.
const std::pair<const char*, const char*> kNeutralColumns[] = {
    {"Anim", "A"},          {"HP", "0"},         {"Def", "0"},
    {"Rate", "0"},          {"Atk", "0"},        {"WaeponName", "w"},
    {"V3OffsetX", "0"},     {"V3OffsetY", "0"},  {"Scale", "1"},
    {"IsRightOrLeft", "0"}, {"HPPercent", "0"},  {"DefPercent", "0"},
    {"RatePercent", "0"},   {"AtkPercent", "0"}, {"Price", "0"},
    {"Durable", "1"},       {"Type", "t"},       {"Detailed", "d"},
};

// Starts with one empty cell, so the result has one cell more than the line has commas: "A," gives
// "A" and an empty cell, and an empty line gives one empty cell. There is no quoting; a comma ends
// a cell wherever it stands.
std::vector<std::string> SplitCells(const std::string& line) {
    std::vector<std::string> cells(1);
    for (char c : line) {
        if (c == ',')
            cells.emplace_back();
        else
            cells.back() += c;
    }
    return cells;
}

// Joins the half-open range from `from` up to but not including `to`: cells A, B, C with 1 and 3
// give "B,C". An equal pair gives an empty string. `to` must not exceed the number of cells, as
// nothing checks it.
std::string JoinCells(const std::vector<std::string>& cells, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to; ++i) out += (i > from ? "," : "") + cells[i];
    return out;
}

// `text` with the equipment columns its header lacks (but "ID") added after its own, and a
// neutral value for each in every row at least as long as the header, before any extra cells.
// Line ends, blank lines and short rows stay as they are. Columns in `leftOut` are not added.
std::string Complete(const std::string& text, const std::vector<std::string>& leftOut = {}) {
    // Both fill strings are built once, at the header, in the same loop. That keeps the nth added
    // name above the nth added value in every row.
    std::string out, fillHeader, fill;
    size_t headerCells = 0;
    bool headerSeen = false;
    // Runs once more when i equals the text's size. An empty text, or the empty rest after a final
    // break, then passes through unchanged, and i = end + 1 ends the loop.
    for (size_t i = 0; i <= text.size();) {
        // Each "\r" and each "\n" ends a line by itself. A "\r\n" pair therefore yields an empty
        // line in between, which is copied as nothing, and both characters survive.
        size_t end = text.find_first_of("\r\n", i);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(i, end - i);
        if (!line.empty()) {
            std::vector<std::string> cells = SplitCells(line);
            if (!headerSeen) {
                headerSeen = true;
                headerCells = cells.size();
                for (const auto& [name, value] : kNeutralColumns) {
                    // A column the header already names must not be added again: the rightmost of
                    // two equal columns wins, so the neutral value would replace the one under
                    // test. Names are compared exactly, which means " Atk" does not count as
                    // "Atk".
                    if (std::find(cells.begin(), cells.end(), name) != cells.end() ||
                        std::find(leftOut.begin(), leftOut.end(), name) != leftOut.end())
                        continue;
                    fillHeader += std::string(",") + name;
                    fill += std::string(",") + value;
                }
                line += fillHeader;
            } else if (cells.size() >= headerCells) {
                // The neutral values go right behind the cells that belong to the header. With the
                // header "ID,Anim", the row "1,A,extra" becomes "1,A", the neutral values and then
                // "extra". Put at the end instead, they would let "extra" slide under the first
                // added column.
                line = JoinCells(cells, 0, headerCells) + fill;
                if (cells.size() > headerCells)
                    line += "," + JoinCells(cells, headerCells, cells.size());
            }
        }
        out += line;
        // Copies the break that was found and does not write a uniform one, so the tests for CR,
        // LF and CRLF get the line ends they asked for.
        if (end < text.size()) out += text[end];
        i = end + 1;
    }
    return out;
}

// What one loader's Init gave: its result and how many records it kept.
struct Loaded {
    bool ok;
    // Counted even when ok is false, since the rows before a bad one are kept.
    size_t records;
};
// Gives every loader type a plain function of the same signature, so one array of cases can hold
// pointers to different loaders. The loader itself dies here; a test that needs the records must
// make its own.
template <class Load>
Loaded InitLoader() {
    Load load;
    const bool ok = load.Init();
    return {ok, load.csvDataDic.size()};
}

// Tests compare this with exactly 1 for a refused table, so a second error line for the same fault
// fails them too.
int Errors(const Capture& log) {
    return log.Count(LogLevel::Error, "");
}
int Warnings(const Capture& log) {
    return log.Count(LogLevel::Warn, "");
}

class TableLoadTest : public ::testing::Test {
protected:
    /// Writes the weapon table, completed with the columns it lacks, and loads it; `ok` is
    /// what Init returned.
    WeaponHouseLoad LoadWeapons(const std::string& text, bool* ok = nullptr) {
        // Complete adds its columns to the right of the test's own, so the line and column numbers
        // in expected messages can be counted in the text as the test wrote it.
        tables.Write("WeaponHouse", Complete(text));
        WeaponHouseLoad load;
        bool result = load.Init();
        // The loader is returned even if Init failed, which lets a test look at the rows that were
        // kept. A test that passes no pointer isn't told of a failure and notices it through the
        // records.
        if (ok) *ok = result;
        return load;
    }
    // gtest builds a new fixture for each test, so every test has a TempTables of its own. The
    // missing-resource test depends on this: it writes nothing and expects no armor table to be
    // there.
    TempTables tables;
};

TEST_F(TableLoadTest, EmptyTableOrHeaderOnlyGivesNoRecordsAndNoError) {
    // The first two texts have no header at all, so Complete has nothing to extend; the last two
    // differ in the final break. All four count as a successful load, so a caller that needs rows
    // must check for them itself.
    for (const char* text : {"", "\n\r\n", "ID,Anim,Price\n", "ID,Anim,Price"}) {
        // Inside the loop, so each text is judged by its own log lines and a failure is not
        // carried into the next round.
        Capture log;
        // Starts with the value the test does not want, so the check can't pass unless the helper
        // really stored the result.
        bool ok = false;
        WeaponHouseLoad load = LoadWeapons(text, &ok);
        EXPECT_TRUE(ok) << '"' << text << '"';
        EXPECT_TRUE(load.csvDataDic.empty()) << '"' << text << '"';
        EXPECT_EQ(Errors(log) + Warnings(log), 0) << '"' << text << '"';
    }
}

TEST_F(TableLoadTest, MissingResourceLeavesTheLoaderEmptyWithOneErrorLine) {
    Capture log;
    ArmorHouseLoad load;
    // A resource that can't be found makes Init return false, while an empty one returns true.
    // This is how the two can be told apart.
    EXPECT_FALSE(load.Init());
    EXPECT_TRUE(load.GetData().empty());
    EXPECT_EQ(Errors(log), 1);
    EXPECT_TRUE(log.HasError("CsvLoad/ArmorHouse"));
}

struct TextCase {
    // Becomes the last part of the test's name, so it must be unique within the suite and hold
    // nothing but ASCII letters, digits and underscores.
    const char* name;
    std::string text;
};

// Joins the fixture, for LoadWeapons, with gtest's parameter interface, for GetParam. The body
// below runs once for each text of the suite.
class TableLoadLineEnds : public TableLoadTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TableLoadLineEnds, LoadTheSameRows) {
    Capture log;
    bool ok = false;
    WeaponHouseLoad load = LoadWeapons(GetParam().text, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Errors(log), 0);
    // An unrecognised line end would glue rows together and shorten this list. ASSERT stops there,
    // because the at() calls below need rows 2 and 3.
    ASSERT_EQ(Ids(load), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(load.csvDataDic.at(2).WaeponName, "铁剑");
    EXPECT_EQ(load.csvDataDic.at(3).Price, 300.f);
}

// All five texts carry the same three rows, so one set of expectations fits them. A new case must
// keep those rows and may vary nothing but line ends and blank lines, which may even stand before
// the header.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableLoadLineEnds,
    ::testing::Values(
        TextCase{"lf", "ID,WaeponName,Price\n1,空手,0\n2,铁剑,150\n3,钢剑,300\n"},
        TextCase{"crlf", "ID,WaeponName,Price\r\n1,空手,0\r\n2,铁剑,150\r\n3,钢剑,300\r\n"},
        TextCase{"cr", "ID,WaeponName,Price\r1,空手,0\r2,铁剑,150\r3,钢剑,300"},
        TextCase{"blank_lines",
                 "\r\nID,WaeponName,Price\r\n\r\n1,空手,0\n\n\n2,铁剑,150\r\n\r\n"
                 "3,钢剑,300\n\n"},
        TextCase{"no_last_break", "ID,WaeponName,Price\n1,空手,0\n2,铁剑,150\n3,钢剑,300"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableLoadTest, ColumnsAreFoundByHeaderTextInAnyOrderAndUnknownOnesSkipped) {
    // The cell under "Comment" is text that no number column would accept, so a clean load also
    // shows that the unknown column is not parsed.
    WeaponHouseLoad load = LoadWeapons(
        "Detailed,Comment,Durable,Anim,ID,IsRightOrLeft,AtkPercent,Scale,Type\n"
        "锋利t好用,whatever 1.5x,80,IronSword,7,1,0.05,1.2,单手剑\n");
    ASSERT_EQ(Ids(load), (std::vector<int>{7}));
    const WeaponHouse& w = load.csvDataDic.at(7);
    EXPECT_EQ(w.Detailed, "锋利t好用");
    EXPECT_EQ(w.Durable, 80.f);
    EXPECT_EQ(w.Anim, "IronSword");
    EXPECT_EQ(w.IsRightOrLeft, 1);
    // 0.05 and 1.2 have no exact float form, so these two are compared with a tolerance. 80 is
    // exact and can use EXPECT_EQ.
    EXPECT_FLOAT_EQ(w.AtkPercent, 0.05f);
    EXPECT_FLOAT_EQ(w.Scale, 1.2f);
    EXPECT_EQ(w.Type, "单手剑");
    // A column no rule reads may be left out; it keeps a fresh record's value.
    EXPECT_EQ(w.Level, 0);
}

TEST_F(TableLoadTest, NumbersMayHaveSpacesAroundButTextIsKeptAsWritten) {
    WeaponHouseLoad load =
        LoadWeapons("ID,Level,Atk,Price,WaeponName\n 5 , 3 ,\t2.5 , 150 , 铁 剑 \n");
    ASSERT_EQ(Ids(load), (std::vector<int>{5}));
    const WeaponHouse& w = load.csvDataDic.at(5);
    EXPECT_EQ(w.Level, 3);
    EXPECT_EQ(w.Atk, 2.5f);
    EXPECT_EQ(w.Price, 150.f);
    // The last space belongs to the cell and not to the line end, because Complete puts further
    // cells after it.
    EXPECT_EQ(w.WaeponName, " 铁 剑 ");
}

// A header that lacks a column every row needs would load every row wrong (a misspelt "Price"
// gives free weapons), so it loads nothing, with one error line naming the missing column and,
// when a header cell looks like it, that cell's place. Header cells match exactly: " Atk",
// "atk" and "ID " name no column.
TEST_F(TableLoadTest, AHeaderWithoutANeededColumnLoadsNothingAndNamesIt) {
    struct Case {
        const char* name;
        const char* table;
        // A pointer to one InitLoader instance, which lets each case choose its own loader type.
        Loaded (*load)();
        std::string text;
        const char* error;  // the start of the error line
    };
    const Case cases[] = {
        {"misspelt price", "WeaponHouse", InitLoader<WeaponHouseLoad>,
         Complete("ID,Anim,Prise,Durable\n1,空手,0,0\n2,木剑,50,40\n", {"Price"}),
         "CsvLoad/WeaponHouse line 1, column 3 \"Prise\": names no column; is it \"Price\"?"},
        {"lower-case atk", "ArmorHouse", InitLoader<ArmorHouseLoad>,
         Complete("ID,atk\n1,0\n", {"Atk"}),
         "CsvLoad/ArmorHouse line 1, column 2 \"atk\": names no column; is it \"Atk\"?"},
        {"a space after ID", "PetHouse", InitLoader<PetHouseLoad>,
         Complete("\n\nID ,Anim\n1,NullPet\n"),
         "CsvLoad/PetHouse line 3, column 1 \"ID \": names no column; is it \"ID\"?"},
        {"no ID at all", "HeadwearHouse", InitLoader<HeadwearHouseLoad>,
         Complete("Anim,Atk\nA,1\nB,2\n"),
         "CsvLoad/HeadwearHouse line 1, column \"ID\": missing from the header"},
        {"enemy without rate", "EnemyWarehouse", InitLoader<EnemyWarehouseLoad>,
         "ID,Sprite,Level,HP,Def,Atk,EnemyName,V3OffsetX,V3OffsetY,Scale\n"
         "1,Slime,1,80,14,3,史莱姆,0,0.4,1\n",
         "CsvLoad/EnemyWarehouse line 1, column \"Rate\": missing from the header"},
        {"two missing", "CumulativeAchievements", InitLoader<CumulativeAchievementsLoad>,
         "ID,Introduce,RewardType\n0,首次登陆,Diamond\n",
         "CsvLoad/CumulativeAchievements line 1, column \"RewardRequire\": missing from the "
         "header (also missing: \"Reward\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tables.Write(c.table, c.text);
        Capture log;
        const Loaded loaded = c.load();
        EXPECT_FALSE(loaded.ok);
        EXPECT_EQ(loaded.records, 0u) << "nothing loaded";
        // ASSERT and not EXPECT, because the messages below read the first captured line and there
        // has to be one.
        ASSERT_EQ(Errors(log), 1);
        EXPECT_TRUE(log.HasError(std::string("table ") + c.error)) << log.Lines()[0];
        EXPECT_TRUE(log.HasError("every row needs it; nothing loaded")) << log.Lines()[0];
    }
}

TEST_F(TableLoadTest, AColumnNoRuleReadsMayBeLeftOut) {
    // The jewelry's picture, name, place and level are shown nowhere; an equipment level neither.
    tables.Write("JewelryHouse", "ID,HP,Def,Rate,Atk\n1,10,2,0,1\n");
    Capture log;
    JewelryHouseLoad jewelry;
    EXPECT_TRUE(jewelry.Init());
    EXPECT_EQ(jewelry.csvDataDic.at(1).HP, 10.f);
    // Complete adds the other needed columns to this bare ID, but not Level, which is absent from
    // its list.
    WeaponHouseLoad weapons = LoadWeapons("ID\n1\n");
    EXPECT_EQ(weapons.csvDataDic.at(1).Level, 0);
    EXPECT_EQ(Errors(log) + Warnings(log), 0);
}

TEST_F(TableLoadTest, RepeatedIdKeepsTheLaterRowAndWarnsWithBothLines) {
    Capture log;
    bool ok = false;
    WeaponHouseLoad load = LoadWeapons("ID,Anim\n1,A\n2,B\n\n1,C\n", &ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(Ids(load), (std::vector<int>{1, 2}));
    EXPECT_EQ(load.csvDataDic.at(1).Anim, "C");
    ASSERT_EQ(Warnings(log), 1);
    EXPECT_EQ(log.Count(LogLevel::Warn, "CsvLoad/WeaponHouse line 5"), 1) << log.Lines()[0];
    EXPECT_EQ(log.Count(LogLevel::Warn, "line 2"), 1) << log.Lines()[0];
}

TEST_F(TableLoadTest, AColumnNamedTwiceIsFilledFromBothTheRightmostWinning) {
    // The row gives Atk 5 and then 8. Both cells belong to the same field, and the one further
    // right is what remains.
    WeaponHouseLoad load = LoadWeapons("ID,Atk,Atk\n1,5,8\n");
    EXPECT_EQ(load.csvDataDic.at(1).Atk, 8.f);
}

TEST_F(TableLoadTest, ARowLongerThanTheHeaderLoadsNormally) {
    Capture log;
    bool ok = false;
    // The first row has five cells and the second three, under a header of two. Complete keeps the
    // surplus behind its own columns, so it is still surplus when the loader reads the row, and it
    // causes no warning.
    WeaponHouseLoad load = LoadWeapons("ID,Anim\n1,A,extra,,\n2,B,\n", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Ids(load), (std::vector<int>{1, 2}));
    EXPECT_EQ(load.csvDataDic.at(1).Anim, "A");
    EXPECT_EQ(Errors(log) + Warnings(log), 0);
}

TEST_F(TableLoadTest, AHeaderWithATrailingCommaNeedsThatManyCellsInEveryRow) {
    Capture log;
    bool ok = true;
    WeaponHouseLoad load = LoadWeapons("ID,Anim,\n1,A,\n2,B\n3,C,\n", &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Ids(load), (std::vector<int>{1}));
    ASSERT_EQ(Errors(log), 1);
    EXPECT_TRUE(log.HasError("CsvLoad/WeaponHouse line 3, column 3 \"\": missing"))
        << log.Lines()[0];
}

TEST_F(TableLoadTest, AShortRowStopsTheLoadingThereAndNamesTheMissingColumn) {
    Capture log;
    bool ok = true;
    // The second row has three of the four cells. It is shorter than the header, so Complete
    // leaves it short and the loader sees the gap. Row 3 is sound, yet it must be absent from the
    // result because loading has stopped.
    WeaponHouseLoad load = LoadWeapons("ID,Anim,Price,Durable\n1,A,10,5\n2,B,20\n3,C,30,5\n", &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Ids(load), (std::vector<int>{1})) << "the rows before the bad one stay";
    ASSERT_EQ(Errors(log), 1);
    EXPECT_TRUE(log.HasError("CsvLoad/WeaponHouse line 3, column 4 \"Durable\": missing"))
        << log.Lines()[0];
    EXPECT_TRUE(log.HasError("(records kept: 1)")) << log.Lines()[0];
}

// Whole-number columns refuse fractions, and every number column refuses an
// empty or non-numeric cell; each refusal stops at its row, naming the line
// and the column.
TEST_F(TableLoadTest, ABadCellStopsAtItsRowKeepingTheRowsBefore) {
    struct Case {
        const char* column;
        const char* cell;
        // Counted from 1. The value 1 also tells the loop below that the case is about the ID and
        // needs another layout; every other column under test stands third.
        size_t columnNumber;
    };
    // A whole-number column refuses even fractions and exponents of whole value, such as 150.0 and
    // 1e2. 2147483648 is one more than a 32-bit int can hold. 16777217 is 2^24 + 1, the first
    // whole number a float can't represent; 16777216 is accepted in a later test.
    const Case cases[] = {
        {"Price", "150.0", 3},
        {"Price", "150.5", 3},
        {"Durable", "1e2", 3},
        {"Durable", "", 3},
        {"Level", "2.0", 3},
        {"IsRightOrLeft", "yes", 3},
        {"HP", "", 3},
        {"Atk", "12x", 3},
        {"AtkPercent", "10%", 3},
        {"ID", "2147483648", 1},
        // Readable, but outside the column's sane range.
        {"Price", "-50", 3},
        {"Price", "16777217", 3},
        {"Durable", "-1", 3},
        {"HP", "-0.5", 3},
        {"Atk", "1e7", 3},
        {"Rate", "101", 3},
        {"Scale", "0", 3},
        {"Scale", "-1", 3},
        {"V3OffsetY", "6", 3},
        {"IsRightOrLeft", "2", 3},
        {"AtkPercent", "1.5", 3},
        {"HPPercent", "-0.1", 3},
        {"ID", "0", 1},
        {"ID", "-3", 1},
        // Every worn item but the empty one (ID 1) needs a durability point.
        {"Durable", "0", 3},
    };
    for (const Case& c : cases) {
        const std::string header =
            c.columnNumber == 1 ? "ID,Anim,Price" : std::string("ID,Anim,") + c.column;
        // The bad row carries ID 3 where the ID is not the subject, since ID 1 is allowed a
        // durability of 0 and would hide that case.
        const std::string bad =
            c.columnNumber == 1 ? std::string(c.cell) + ",C,1" : std::string("3,C,") + c.cell;
        const std::string text = header + "\n1,A,1\n\n2,B,1\n" + bad + "\n4,D,1\n";
        Capture log;
        bool ok = true;
        WeaponHouseLoad load = LoadWeapons(text, &ok);
        EXPECT_FALSE(ok) << c.column << " = " << c.cell;
        EXPECT_EQ(Ids(load), (std::vector<int>{1, 2})) << c.column << " = " << c.cell;
        ASSERT_EQ(Errors(log), 1) << c.column << " = " << c.cell;
        EXPECT_TRUE(log.HasError("(records kept: 2)")) << log.Lines()[0];
        // The message quotes the cell exactly as written, after the line, the column number and
        // the column's name.
        const std::string where =
            "CsvLoad/WeaponHouse line 5, column " + std::to_string(c.columnNumber) + " \"" +
            (c.columnNumber == 1 ? "ID" : c.column) + "\": \"" + c.cell + "\"";
        EXPECT_TRUE(log.HasError(where)) << log.Lines()[0] << "\nwanted: " << where;
    }
}

TEST_F(TableLoadTest, PriceAndDurableTakeWholeNumbersAsFloats) {
    // Three edges in one table: spaces around whole numbers, a durability of 0 on ID 1, and 2^24
    // as a price, which a float still holds exactly. That is why exact comparison works here.
    WeaponHouseLoad load = LoadWeapons("ID,Price,Durable\n1, 0 ,0\n2,150,40\n3,16777216,1\n");
    EXPECT_EQ(load.csvDataDic.at(1).Durable, 0.f) << "the empty item never wears";
    EXPECT_EQ(load.csvDataDic.at(2).Price, 150.f);
    EXPECT_EQ(load.csvDataDic.at(2).Durable, 40.f);
    EXPECT_EQ(load.csvDataDic.at(3).Price, 16777216.f);
}

// The other tables' ranges, at their edges: the first value outside stops the loading at its
// row, like a bad cell; pets never wear, so a durability of 0 is theirs to have.
TEST_F(TableLoadTest, ValuesOutsideTheirColumnsRangeStopAtTheirRow) {
    const std::string enemyHeader =
        "ID,Sprite,Level,HP,Def,Rate,Atk,EnemyName,V3OffsetX,V3OffsetY,Scale\n";
    const std::string enemyRow = "1,S,1,80,14,8.1,3,史莱姆,0,0.4,1\n";
    const std::string achievementHeader = "ID,Introduce,RewardType,RewardRequire,Reward\n";
    struct Case {
        const char* table;
        Loaded (*load)();
        std::string text;
        const char* error;  // empty: loads
    };
    // The fourth enemy case has Level 100 and Rate 100, the upper ends named in the messages above
    // it, and loads: the ends belong to the range. The pet case gives ID 2 a durability of 0,
    // which the weapon table refuses for an ID other than 1.
    const Case cases[] = {
        {"EnemyWarehouse", InitLoader<EnemyWarehouseLoad>,
         enemyHeader + enemyRow + "2,S,1,80,14,0,3,n,0,0.4,1\n",
         "line 3, column 6 \"Rate\": \"0\" is outside the column's range 0.1 to 100"},
        {"EnemyWarehouse", InitLoader<EnemyWarehouseLoad>,
         enemyHeader + enemyRow + "2,S,1,0,14,8,3,n,0,0.4,1\n",
         "line 3, column 4 \"HP\": \"0\" is outside"},
        {"EnemyWarehouse", InitLoader<EnemyWarehouseLoad>,
         enemyHeader + enemyRow + "2,S,101,80,14,8,3,n,0,0.4,1\n",
         "line 3, column 3 \"Level\": \"101\" is outside the column's range 1 to 100"},
        {"EnemyWarehouse", InitLoader<EnemyWarehouseLoad>,
         enemyHeader + enemyRow + "2,S,100,1000000,0,100,0,n,-5,5,10\n", ""},
        {"CumulativeAchievements", InitLoader<CumulativeAchievementsLoad>,
         achievementHeader + "0,a,Diamond,1,5\n1,b,Diamond,3,-5\n",
         "line 3, column 5 \"Reward\": \"-5\" is outside"},
        {"CumulativeAchievements", InitLoader<CumulativeAchievementsLoad>,
         achievementHeader + "0,a,Diamond,0,5\n",
         "line 2, column 4 \"RewardRequire\": \"0\" is outside"},
        {"JewelryHouse", InitLoader<JewelryHouseLoad>, "ID,HP,Def,Rate,Atk\n1,0,-1,0,0\n",
         "line 2, column 3 \"Def\": \"-1\" is outside"},
        {"Attributes", InitLoader<CSVAttributesLoadAndroid>,
         "ID,Name,Attack,Rate,Energy,Price\n1,a,10,13,100,-1\n",
         "line 2, column 6 \"Price\": \"-1\" is outside"},
        {"PetHouse", InitLoader<PetHouseLoad>, Complete("ID,Durable\n1,0\n2,0\n"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        tables.Write(c.table, c.text);
        Capture log;
        const Loaded loaded = c.load();
        const bool loads = std::string(c.error).empty();
        EXPECT_EQ(loaded.ok, loads);
        ASSERT_EQ(Errors(log), loads ? 0 : 1);
        if (loads) {
            // Both cases that load have two rows. One with another number of rows would need its
            // own count in the struct.
            EXPECT_EQ(loaded.records, 2u);
            continue;
        }
        EXPECT_TRUE(log.HasError(std::string("CsvLoad/") + c.table + " " + c.error))
            << log.Lines()[0];
        EXPECT_TRUE(log.HasError("loading stopped at this row")) << log.Lines()[0];
    }
}

TEST_F(TableLoadTest, ARowOfOnlyCommasOrSpacesIsARowAndFailsInANumberColumn) {
    // ",," has three empty cells, and the first one fails as an ID. Three spaces are a single
    // cell, so that row is also too short, but the error still names the ID: the cell that is
    // there is judged before the missing ones. Neither row passes as a blank line.
    for (const char* row : {",,", "   "}) {
        Capture log;
        bool ok = true;
        WeaponHouseLoad load = LoadWeapons(std::string("ID,Anim,Atk\n1,A,2\n") + row + "\n", &ok);
        EXPECT_FALSE(ok) << '"' << row << '"';
        EXPECT_EQ(Ids(load), (std::vector<int>{1}));
        EXPECT_EQ(Errors(log), 1);
        EXPECT_TRUE(log.HasError("line 3, column 1 \"ID\"")) << log.Lines()[0];
    }
}

TEST_F(TableLoadTest, InitReadsTheTableAfreshEachTime) {
    tables.Write("WeaponHouse", Complete("ID,Anim\n1,A\n2,B\n"));
    WeaponHouseLoad load;
    ASSERT_TRUE(load.Init());
    tables.Write("WeaponHouse", Complete("ID,Anim\n2,C\n"));
    ASSERT_TRUE(load.Init());
    // ID 1 came from the first table and is gone, so a second Init replaces the old records and
    // doesn't merge into them.
    EXPECT_EQ(Ids(load), (std::vector<int>{2}));
    EXPECT_EQ(load.csvDataDic.at(2).Anim, "C");
}

TEST_F(TableLoadTest, FindGivesTheRecordOrNullWithAnErrorLine) {
    WeaponHouseLoad load = LoadWeapons("ID,Anim\n1,A\n");
    // ASSERT, since the next line follows the pointer.
    ASSERT_NE(load.Find(1), nullptr);
    EXPECT_EQ(load.Find(1)->Anim, "A");
    Capture log;
    // An unknown ID gives null as well as an error line, so a caller has to test the pointer
    // before using it.
    EXPECT_EQ(load.Find(44), nullptr);
    EXPECT_TRUE(log.HasError("table CsvLoad/WeaponHouse: no row with ID 44"));
}

// Random garbage built from the format's own characters: whatever the text,
// Init never crashes, and it fails exactly when it logs one error line.
TEST_F(TableLoadTest, AnyTextGivesAClearOutcome) {
    // Commas and line breaks are repeated to be drawn more often, which gives more cells and rows
    // in a short text. The letters can spell pieces of real column names.
    const std::string alphabet = ",,,\r\n\n 0123456789.-+eIDtAnimPrce\t";
    // A fixed seed, so a text that fails comes back on the next run with the same standard
    // library.
    std::mt19937 rng(7);
    for (int round = 0; round < 400; ++round) {
        // Odd rounds begin with a plausible header, even ones with random characters. Together
        // with the completion in the first two of every four rounds, this covers all four mixes:
        // with or without that header, completed or raw.
        std::string text = round % 2 ? "ID,Anim,Price,Atk\n" : "";
        std::uniform_int_distribution<size_t> length(0, 60), pick(0, alphabet.size() - 1);
        // The length is drawn once, when the loop starts, and one character is drawn for each step
        // after that.
        for (size_t n = length(rng); n > 0; --n) text += alphabet[pick(rng)];
        // Most headers would lack columns; complete them so the rows get read too.
        if (round % 4 < 2) text = Complete(text);
        Capture log;
        bool ok = true;
        tables.Write("WeaponHouse", text);
        WeaponHouseLoad load;
        ok = load.Init();
        // Ties the result to the log in both directions: success must be free of errors, and
        // failure must have exactly one. Warnings aren't counted, because a random text may repeat
        // an ID and still load.
        EXPECT_EQ(Errors(log), ok ? 0 : 1) << "text: \"" << text << '"';
    }
}

// The four equipment loaders differ only in the resource they read.
TEST_F(TableLoadTest, EachEquipmentLoaderReadsItsOwnTable) {
    // Each table holds the same ID with a different name, so a loader that read another's resource
    // would show the wrong letter.
    tables.Write("WeaponHouse", Complete("ID,WaeponName\n1,w\n"));
    tables.Write("ArmorHouse", Complete("ID,WaeponName\n1,a\n"));
    tables.Write("HeadwearHouse", Complete("ID,WaeponName\n1,h\n"));
    tables.Write("PetHouse", Complete("ID,WaeponName\n1,p\n"));
    WeaponHouseLoad weapons;
    ArmorHouseLoad armors;
    HeadwearHouseLoad heads;
    PetHouseLoad pets;
    // The && chain stops at the first loader that fails, and ASSERT then ends the test before the
    // at() calls.
    ASSERT_TRUE(weapons.Init() && armors.Init() && heads.Init() && pets.Init());
    EXPECT_EQ(weapons.csvDataDic.at(1).WaeponName, "w");
    EXPECT_EQ(armors.csvDataDic.at(1).WaeponName, "a");
    EXPECT_EQ(heads.csvDataDic.at(1).WaeponName, "h");
    EXPECT_EQ(pets.csvDataDic.at(1).WaeponName, "p");
}

TEST_F(TableLoadTest, EnemyAndJewelryTablesIgnoreEachOthersNameColumn) {
    // One text serves both tables and holds both name columns. Each loader takes its own and skips
    // the other as unknown, so EnemyName and WaeponName must stay separate in the two loaders'
    // column rules.
    const char* text =
        "Scale,EnemyName,WaeponName,ID,Sprite,Level,HP,Def,Rate,Atk,V3OffsetX,V3OffsetY\n"
        "1.2,史莱姆,护符,3,Slime,2,100,10,8.5,4,0.1,0.5\n";
    tables.Write("EnemyWarehouse", text);
    tables.Write("JewelryHouse", text);
    EnemyWarehouseLoad enemies;
    JewelryHouseLoad jewelry;
    ASSERT_TRUE(enemies.Init());
    ASSERT_TRUE(jewelry.Init());
    const EnemyWarehouse& e = enemies.csvDataDic.at(3);
    EXPECT_EQ(e.EnemyName, "史莱姆");
    EXPECT_EQ(e.Sprite, "Slime");
    EXPECT_EQ(e.Level, 2);
    EXPECT_FLOAT_EQ(e.Rate, 8.5f);
    EXPECT_FLOAT_EQ(e.Scale, 1.2f);
    EXPECT_FLOAT_EQ(e.V3OffsetY, 0.5f);
    const JewelryHouse& j = jewelry.csvDataDic.at(3);
    EXPECT_EQ(j.WaeponName, "护符");
    EXPECT_EQ(j.HP, 100.f);
    EXPECT_EQ(j.Atk, 4.f);
}

TEST_F(TableLoadTest, AchievementIdsMustRunFromZero) {
    tables.Write("CumulativeAchievements",
                 "ID,Introduce,RewardType,RewardRequire,Reward\n1,登陆3天,Diamond,3,10\n");
    CumulativeAchievementsLoad load;
    // Init accepts a table that begins at 1 and leaves slot 0 without a record. The loader doesn't
    // enforce the numbering, so code that walks the slots from 0 depends on the table's content.
    ASSERT_TRUE(load.Init());
    EXPECT_EQ(load.csvDataDic.count(0), 0u) << "slot 0 has no record";
    EXPECT_EQ(load.csvDataDic.at(1).RewardType, "Diamond");
    EXPECT_EQ(load.csvDataDic.at(1).RewardRequire, 3);
}

TEST_F(TableLoadTest, AttributesRateIsWholeUnlikeEveryOtherRate) {
    // The Rate of 13 is stored as a whole number. The 1.5 in the second row is refused here,
    // although a fraction such as 8.5 is fine in the enemy table. The first row stays loaded.
    tables.Write("Attributes",
                 "ID,Name,Attack,Rate,Energy,Price\n1,勇者,10,13,100,0\n2,剑士,15,1.5,90,500\n");
    Capture log;
    CSVAttributesLoadAndroid load;
    EXPECT_FALSE(load.Init());
    EXPECT_EQ(load.csvDataDic.size(), 1u);
    EXPECT_EQ(load.csvDataDic.at(1).Rate, 13);
    EXPECT_TRUE(
        log.HasError("CsvLoad/Attributes line 3, column 4 \"Rate\": \"1.5\" is not a whole number"))
        << log.Lines()[0];
}

// The replacement knows no words and no escape: every small "t" becomes one break, so "ttat" gives
// two breaks, "a" and another break. A capital "T" is kept. This is why a description with
// ordinary latin words would come out torn.
TEST(TableDetailedText, EveryLetterTIsALineBreak) {
    EXPECT_EQ(DetailedToLines("锋利的剑t攻击+10"), "锋利的剑\n攻击+10");
    EXPECT_EQ(DetailedToLines("ttat"), "\n\na\n");
    EXPECT_EQ(DetailedToLines("没有换行"), "没有换行");
    EXPECT_EQ(DetailedToLines("T stays"), "T s\nays");
}

}  // namespace
