// The store's contract with game code: typed values, defaults, kinds that follow
// the last write, and what reaches the file when.

#include "engine/prefs/prefs_store.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "prefs_test_support.h"

namespace {

using eng::LogLevel;
using eng::PrefKind;
using eng::PrefsStore;
using prefstest::RawRow;
using prefstest::ReadRawRows;
using prefstest::TempDir;

// Compares floats by their bits. With == a lost sign would go unseen, because -0.0f == 0.0f is
// true.
uint32_t Bits(float f) {
    return std::bit_cast<uint32_t>(f);
}

// The store is used without OpenFile or UseMemory, so this also shows that a new store can be read
// at once.
TEST(PrefsStoreTypes, MissingKeysGiveTheCallersDefault) {
    PrefsStore store;
    eng::Log::Capture log;
    EXPECT_EQ(store.GetInt("absent", 42), 42);
    EXPECT_EQ(store.GetFloat("absent", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("absent", "fallback"), "fallback");
    EXPECT_FALSE(store.HasKey("absent"));
    EXPECT_TRUE(log.Lines().empty()) << "a missing key is normal, not worth a warning";
}

// A value is not converted between types on a read, not even the string "7" to the int 7. The
// caller gets its own default and a warning that names both the stored and the asked type.
TEST(PrefsStoreTypes, WrongTypeReadGivesDefaultAndOneWarningNamingBothTypes) {
    struct Case {
        std::function<void(PrefsStore&)> set;
        std::function<bool(PrefsStore&)> readGivesDefault;
        const char* stored;
        const char* asked;
    };
    // Each default differs from what a conversion would give, for example -3 against 7 and 0.5
    // against 7.0, so a silent conversion can't pass for the default.
    const Case cases[] = {
        {[](PrefsStore& s) { s.SetString("k", "7"); },
         [](PrefsStore& s) { return s.GetInt("k", -3) == -3; }, "string", "int"},
        {[](PrefsStore& s) { s.SetInt("k", 7); },
         [](PrefsStore& s) { return s.GetFloat("k", 0.5f) == 0.5f; }, "int", "float"},
        {[](PrefsStore& s) { s.SetFloat("k", 7.f); },
         [](PrefsStore& s) { return s.GetString("k", "d") == "d"; }, "float", "string"},
        {[](PrefsStore& s) { s.SetInt("k", 7); },
         [](PrefsStore& s) { return s.GetString("k", "d") == "d"; }, "int", "string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} read as {}", c.stored, c.asked));
        PrefsStore store;
        c.set(store);
        // Opened after the set, so that the one line expected below can come only from the read.
        eng::Log::Capture log;
        EXPECT_TRUE(c.readGivesDefault(store));
        // Must be an ASSERT: the next line indexes the first entry, which would be out of bounds
        // in an empty list.
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string& line = log.Lines()[0];
        EXPECT_EQ(log.Count(LogLevel::Warn, "'k'"), 1) << line;
        EXPECT_NE(line.find(c.stored), std::string::npos) << line;
        EXPECT_NE(line.find(c.asked), std::string::npos) << line;
    }
}

// The first Commit puts an int row on disk, so the second one has to replace an existing row, kind
// and value together. A row with the new text but the old kind would be skipped as bad at the next
// open.
TEST(PrefsStoreTypes, SettingAnotherTypeReplacesTheKindOnDiskToo) {
    TempDir dir;
    {
        PrefsStore store;
        ASSERT_TRUE(store.OpenFile(dir.Path()));
        store.SetInt("hero", 3);
        store.Commit();
        store.SetString("hero", "knight");
        EXPECT_EQ(store.KindOf("hero"), PrefKind::String);
        EXPECT_EQ(store.GetString("hero"), "knight");
        store.Commit();
        // Reads the file apart from the store, while the store is still open. The three fields are
        // the kind, SQLite's storage class and the value as text.
        EXPECT_EQ(ReadRawRows(store.FilePath())["hero"], (RawRow{"string", "text", "knight"}));
    }
    PrefsStore reopened;
    ASSERT_TRUE(reopened.OpenFile(dir.Path()));
    EXPECT_EQ(reopened.KindOf("hero"), PrefKind::String);
    EXPECT_EQ(reopened.GetString("hero"), "knight");
}

TEST(PrefsStorePersistence, EveryValueSurvivesAReopenExactly) {
    const std::vector<int> ints = {0, -1, 1, INT_MAX, INT_MIN};
    // Values that a detour through decimal text or a careless range check would spoil: 0.1f and
    // 1/3 need all their digits, -0.0f its sign, and the infinities must not be refused as too big
    // for a float.
    const std::vector<float> floats = {0.1f,
                                       -0.0f,
                                       1.0f / 3.0f,
                                       FLT_MAX,
                                       -FLT_MAX,
                                       FLT_MIN,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity()};
    // The string with a NUL inside is built with its length, 10, because it would otherwise end
    // after "nul". It checks that text is stored and read by length, and the 100000 characters
    // check a value much larger than one database page.
    const std::vector<std::string> strings = {
        "",
        "plain",
        std::string("nul\0inside", 10),
        "攻击力 +10%",
        "你好，世界！第一章：龙之谷",
        "emoji 🐉 and accents é ü",
        std::string(100000, 'x'),
    };
    TempDir dir;
    {
        PrefsStore store;
        ASSERT_TRUE(store.OpenFile(dir.Path()));
        for (size_t i = 0; i < ints.size(); ++i) store.SetInt(fmt::format("i{}", i), ints[i]);
        for (size_t i = 0; i < floats.size(); ++i) store.SetFloat(fmt::format("f{}", i), floats[i]);
        for (size_t i = 0; i < strings.size(); ++i) {
            store.SetString(fmt::format("s{}", i), strings[i]);
            // The suffix keeps the key from being empty for the first string, and keeps these keys
            // apart from s0, s1 and so on.
            store.SetString(strings[i] + "#key", "by key");  // same text as a key
        }
        store.Commit();
    }
    PrefsStore store;
    ASSERT_TRUE(store.OpenFile(dir.Path()));
    // The defaults from here on, 12345 and "?", are not among the stored values, so a missing key
    // can't look like a correct one.
    for (size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(store.GetInt(fmt::format("i{}", i), 12345), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(Bits(store.GetFloat(fmt::format("f{}", i), 12345.f)), Bits(floats[i]))
            << floats[i];
    for (size_t i = 0; i < strings.size(); ++i) {
        EXPECT_EQ(store.GetString(fmt::format("s{}", i), "?"), strings[i]);
        EXPECT_EQ(store.GetString(strings[i] + "#key", "?"), "by key");
    }
}

// Each text is used as both key and value, so it passes through each place where text could end up
// inside a statement. The rows are checked first in the raw file and then through the store.
TEST(PrefsStorePersistence, KeysAndValuesThatLookLikeSqlAreStoredVerbatim) {
    const std::vector<std::string> texts = {
        "it's",
        "\"quoted\"",
        "'); DROP TABLE prefs; --",
        "x' OR '1'='1",
        "?1",
        ":name @v $x",
        "%_*",
        "back\\slash",
        "semi;colon",
        "line\nbreak\ttab",
    };
    TempDir dir;
    std::string path;
    {
        PrefsStore store;
        ASSERT_TRUE(store.OpenFile(dir.Path()));
        path = store.FilePath();
        for (const std::string& t : texts) store.SetString(t, t);
        store.Commit();
    }
    // The block above has closed the store, so path was copied out of it beforehand. Ten rows for
    // ten texts also show that no two keys were merged and that the table was not dropped.
    std::map<std::string, RawRow> rows = ReadRawRows(path);
    ASSERT_EQ(rows.size(), texts.size()) << "the table must still hold every row";
    for (const std::string& t : texts) EXPECT_EQ(rows[t], (RawRow{"string", "text", t})) << t;

    PrefsStore store;
    ASSERT_TRUE(store.OpenFile(dir.Path()));
    for (const std::string& t : texts) EXPECT_EQ(store.GetString(t, "?"), t);
}

// Pins down the file format for tools and for older saves: the kind word and the storage class
// must agree for each type. 0.5 is exact in binary, so its text form has no rounding in it.
TEST(PrefsStorePersistence, FileHoldsTheDocumentedKindsAndStorageClasses) {
    TempDir dir;
    PrefsStore store;
    ASSERT_TRUE(store.OpenFile(dir.Path()));
    store.SetInt("gold", -250);
    store.SetFloat("volume", 0.5f);
    store.SetString("name", "Ava");
    store.Commit();
    std::map<std::string, RawRow> rows = ReadRawRows(store.FilePath());
    EXPECT_EQ(rows["gold"], (RawRow{"int", "integer", "-250"}));
    EXPECT_EQ(rows["volume"], (RawRow{"float", "real", "0.5"}));
    EXPECT_EQ(rows["name"], (RawRow{"string", "text", "Ava"}));
}

// Follows an update, a delete and an insert through the queue. The store shows all three at once,
// while the file still holds the old rows until Commit writes them together.
TEST(PrefsStorePersistence, WritesReachTheFileOnlyAtCommit) {
    TempDir dir;
    PrefsStore store;
    ASSERT_TRUE(store.OpenFile(dir.Path()));
    store.SetInt("gold", 5);
    store.SetInt("gems", 1);
    store.Commit();

    store.SetInt("gold", 6);
    store.DeleteKey("gems");
    store.SetString("new", "n");
    EXPECT_EQ(store.GetInt("gold"), 6) << "reads see writes at once";
    EXPECT_FALSE(store.HasKey("gems"));
    EXPECT_TRUE(store.HasPendingChanges());
    // Still the state of the first commit: gold is 5, gems is there and new is not. A write that
    // slipped out early would change one of these.
    std::map<std::string, RawRow> before = ReadRawRows(store.FilePath());
    EXPECT_EQ(before.size(), 2u);
    EXPECT_EQ(before["gold"].text, "5");
    EXPECT_EQ(before["gems"].text, "1");

    ASSERT_TRUE(store.Commit());
    EXPECT_FALSE(store.HasPendingChanges());
    std::map<std::string, RawRow> after = ReadRawRows(store.FilePath());
    // Two rows again, but not the same two: gems went and new came. The count alone would not show
    // it, so the keys are checked one by one.
    EXPECT_EQ(after.size(), 2u);
    EXPECT_EQ(after["gold"].text, "6");
    EXPECT_EQ(after["new"].text, "n");
    EXPECT_EQ(after.count("gems"), 0u);
}

// Each case starts from a committed {a: 1, b: 2}, runs its calls as one frame, commits and
// reopens. What memory showed before the commit must be exactly what the file holds after.
TEST(PrefsStorePersistence, QueuedChangesApplyInCallOrder) {
    struct Case {
        const char* name;
        std::function<void(PrefsStore&)> frame;
        std::map<std::string, std::string> expected;  // key -> GetString or GetInt as text
    };
    // Order matters most where a delete meets a set of the same key. In the case with two
    // DeleteAll calls, a=9 falls to the first and b=8 to the second, so only d=4 is left.
    const Case cases[] = {
        {"delete then set again",
         [](PrefsStore& s) {
             s.DeleteKey("a");
             s.SetInt("a", 3);
         },
         {{"a", "3"}, {"b", "2"}}},
        {"set then delete",
         [](PrefsStore& s) {
             s.SetInt("c", 3);
             s.DeleteKey("c");
         },
         {{"a", "1"}, {"b", "2"}}},
        {"delete all then set",
         [](PrefsStore& s) {
             s.DeleteAll();
             s.SetInt("c", 3);
         },
         {{"c", "3"}}},
        {"set then delete all",
         [](PrefsStore& s) {
             s.SetInt("c", 3);
             s.DeleteAll();
         },
         {}},
        {"delete all twice around sets",
         [](PrefsStore& s) {
             s.SetInt("a", 9);
             s.DeleteAll();
             s.SetInt("b", 8);
             s.DeleteAll();
             s.SetInt("d", 4);
         },
         {{"d", "4"}}},
        {"retype and rewrite",
         [](PrefsStore& s) {
             s.SetString("a", "x");
             s.SetInt("a", 5);
             s.SetString("a", "y");
         },
         {{"a", "y"}, {"b", "2"}}},
        {"delete a missing key",
         [](PrefsStore& s) { s.DeleteKey("zzz"); },
         {{"a", "1"}, {"b", "2"}}},
    };
    // Collects the store's contents by probing a fixed list of keys, so a new case that uses
    // another key must add it here or the key goes unseen. KindOf picks the getter, because
    // reading with the wrong type would give a default.
    auto contents = [](const PrefsStore& s) {
        std::map<std::string, std::string> out;
        for (const char* k : {"a", "b", "c", "d", "zzz"}) {
            if (!s.HasKey(k)) continue;
            out[k] = s.KindOf(k) == PrefKind::Int ? std::to_string(s.GetInt(k)) : s.GetString(k);
        }
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        {
            PrefsStore store;
            ASSERT_TRUE(store.OpenFile(dir.Path()));
            store.SetInt("a", 1);
            store.SetInt("b", 2);
            store.Commit();
            c.frame(store);
            EXPECT_EQ(contents(store), c.expected) << "in memory";
            // Memory has already been compared, so a mismatch after the reopen points at how the
            // queue was written to the file and not at the calls themselves.
            ASSERT_TRUE(store.Commit());
        }
        PrefsStore reopened;
        ASSERT_TRUE(reopened.OpenFile(dir.Path()));
        EXPECT_EQ(contents(reopened), c.expected) << "after reopening";
    }
}

TEST(PrefsStoreCommit, EachCommitIsOneTransactionAndIdleFramesWriteNothing) {
    TempDir dir;
    PrefsStore store;
    ASSERT_TRUE(store.OpenFile(dir.Path()));
    const std::string wal = store.FilePath() + "-wal";
    // Clears out what opening the store wrote to the log, so that the counts below start from 0.
    ASSERT_TRUE(store.Checkpoint());
    ASSERT_EQ(prefstest::WalCommitCount(wal), 0);

    // Ten units and one label make eleven writes, all of which change something when value is new.
    auto frame = [&](int value) {
        for (int k = 0; k < 10; ++k) store.SetInt(fmt::format("unit{}", k), value);
        store.SetString("label", fmt::format("frame {}", value));
    };
    frame(1);
    ASSERT_TRUE(store.Commit());
    EXPECT_EQ(prefstest::WalCommitCount(wal), 1) << "eleven writes, one transaction";

    ASSERT_TRUE(store.Commit());
    frame(1);  // same values again, as game code writing settings every frame does
    EXPECT_FALSE(store.HasPendingChanges()) << "rewriting a value unchanged is no change";
    ASSERT_TRUE(store.Commit());
    EXPECT_EQ(prefstest::WalCommitCount(wal), 1) << "frames without changes must not write";

    // The counter does see separate transactions, so the 1 above means something.
    for (int k = 0; k < 10; ++k) {
        // Each unit goes from 1 to 2, so each of the ten commits has a real change to write. With
        // the one from before that makes 11.
        store.SetInt(fmt::format("unit{}", k), 2);
        ASSERT_TRUE(store.Commit());
    }
    EXPECT_EQ(prefstest::WalCommitCount(wal), 11);

    // Deletes everything and writes eleven keys in the same frame. The count goes up by just one,
    // from 11 to 12, so a kill can't leave the file emptied but not refilled.
    store.DeleteAll();
    frame(3);
    ASSERT_TRUE(store.Commit());
    EXPECT_EQ(prefstest::WalCommitCount(wal), 12);
}

TEST(PrefsStoreCommit, NanIsRefusedWithoutSpoilingTheFrame) {
    TempDir dir;
    PrefsStore store;
    ASSERT_TRUE(store.OpenFile(dir.Path()));
    // Not committed yet, so the NaN below meets a value that is still queued. Refusing the NaN
    // must leave that 1.5 in the queue as well as in memory.
    store.SetFloat("speed", 1.5f);
    eng::Log::Capture log;
    store.SetFloat("speed", std::nanf(""));
    store.SetFloat("fresh", std::nanf(""));
    store.SetInt("gold", 10);
    // One warning for each refused call: a key that has a value keeps it, and a key that has none
    // is not created.
    EXPECT_EQ(log.Count(LogLevel::Warn, "NaN"), 2);
    EXPECT_EQ(store.GetFloat("speed"), 1.5f);
    EXPECT_FALSE(store.HasKey("fresh"));
    // A NaN reaching SQLite becomes NULL, fails NOT NULL and would sink every later commit.
    ASSERT_TRUE(store.Commit());
    std::map<std::string, RawRow> rows = ReadRawRows(store.FilePath());
    EXPECT_EQ(rows["speed"].text, "1.5");
    EXPECT_EQ(rows["gold"].text, "10");
    EXPECT_EQ(rows.count("fresh"), 0u);
}

TEST(PrefsStoreCommit, FailedCommitKeepsTheFrameQueuedAndRetries) {
    TempDir dir;
    PrefsStore store;
    ASSERT_TRUE(store.OpenFile(dir.Path()));
    store.SetInt("gold", 1);
    ASSERT_TRUE(store.Commit());

    // Another connection holds the write lock, as a tool editing the file would.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store.FilePath().c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and
    // block nobody. Nothing is changed through this connection.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    eng::Log::Capture log;
    store.SetInt("gold", 2);
    store.SetInt("gems", 7);
    // Both calls meet the same lock. The second must fail again and not report success over an
    // emptied queue, yet it must not log a second error, or a game that commits each frame would
    // flood the log.
    EXPECT_FALSE(store.Commit());
    EXPECT_FALSE(store.Commit());
    EXPECT_EQ(log.Count(LogLevel::Error, store.FilePath()), 1) << "one error per failing streak";
    EXPECT_TRUE(store.HasPendingChanges());
    EXPECT_EQ(store.GetInt("gold"), 2);

    // Ends the other transaction and so frees the lock. The next Commit has to write both sets
    // from the failed frame, without the caller repeating them.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store.Commit());
    EXPECT_FALSE(store.HasPendingChanges());
    std::map<std::string, RawRow> rows = ReadRawRows(store.FilePath());
    EXPECT_EQ(rows["gold"].text, "2");
    EXPECT_EQ(rows["gems"].text, "7");
}

// Switching to memory saves the open file first and then cuts the tie to it. The 1 is never
// committed by the test itself, yet it has to be on disk at the end.
TEST(PrefsStoreMemory, MemoryStoreWritesNoFileAndForgetsOnClose) {
    TempDir dir;
    PrefsStore store;
    ASSERT_TRUE(store.OpenFile(dir.Path()));
    store.SetInt("gold", 1);
    store.UseMemory();
    EXPECT_FALSE(store.IsFile());
    EXPECT_FALSE(store.HasKey("gold")) << "UseMemory starts empty";
    store.SetInt("gold", 99);
    EXPECT_EQ(store.GetInt("gold"), 99);
    // With no file behind the store a commit has nothing to write, but it still succeeds and
    // clears the pending state, so game code needs no special case.
    EXPECT_TRUE(store.Commit());
    EXPECT_FALSE(store.HasPendingChanges());
    store.Close();

    PrefsStore reopened;
    ASSERT_TRUE(reopened.OpenFile(dir.Path()));
    // 1 and not 99: the value set after UseMemory must not find its way back into the file that
    // was open before.
    EXPECT_EQ(reopened.GetInt("gold"), 1)
        << "UseMemory committed the file's last frame, then left it";
}

}  // namespace
