// Damaged files at open: each is moved aside untouched, reported in one error
// line, and the store carries on from the newest backup that passes the
// checks, or from defaults. Bad rows and bad logs are handled without giving up
// the rest of the file.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/prefs_paths.h"
#include "engine/prefs/prefs_store.h"
#include "prefs_test_support.h"

namespace {

namespace fs = std::filesystem;
using eng::LogLevel;
using eng::PrefsStore;
using prefstest::FileExists;
using prefstest::ReadBytes;
using prefstest::TempDir;
using prefstest::WriteBytes;

// The values alone take 300 * 60 = 18000 bytes, more than four pages of 4096. The damage that
// overwrites bytes 12288 to 16383 needs the file to reach that far.
constexpr int kFillerKeys = 300;  // enough rows for the file to span many pages

// Leaves dir with prefs.sqlite holding gold=300 (and the filler), bak1 holding gold=200,
// bak2 gold=100, bak3 the empty file as it was when first opened.
void WriteSaveWithBackups(const std::string& dir) {
    // Opening already makes a backup, of the still empty file. The first Backup call pushes it to
    // bak2 and the second to bak3, which leaves gold=200 in bak1 and gold=100 in bak2.
    PrefsStore store;
    ASSERT_TRUE(store.OpenFile(dir));
    for (int i = 0; i < kFillerKeys; ++i)
        store.SetString(fmt::format("filler{}", i), std::string(60, char('a' + i % 26)));
    store.SetInt("gold", 100);
    ASSERT_TRUE(store.Backup());
    store.SetInt("gold", 200);
    ASSERT_TRUE(store.Backup());
    store.SetInt("gold", 300);
    // 300 is never passed to Backup, so it exists in the main file alone. A test that reads 300
    // knows the main file was used, and one that reads 200 knows bak1 was. Close has to write the
    // value, since nothing here calls Commit.
    store.Close();
}

// Leaves the main file as the only copy, so that a damaged one can be replaced by nothing but
// defaults. fs::remove just returns false for a file that isn't there.
void RemoveBackups(const std::string& dir) {
    for (int n = 1; n <= eng::kPrefsBackupCount; ++n) fs::remove(eng::PrefsBackupPath(dir, n));
}

// One way to ruin a closed save. The name becomes part of a gtest test name, so it may hold only
// letters, digits and underscores.
struct Damage {
    const char* name;
    std::function<void(const std::string& path)> apply;  // path of prefs.sqlite
};

// Returns the first bytes without touching the file. The callers pass the result to WriteBytes on
// the same path, which works because the old contents are fully read before the write begins. A
// length past the end gives the whole file.
std::string Truncated(const std::string& path, size_t keep) {
    return ReadBytes(path).substr(0, keep);
}

// The old file has to go first: the SQL would otherwise run against the existing save, where
// CREATE TABLE prefs fails because the table is already there.
void ReplaceWithDatabase(const std::string& path, const std::string& sql) {
    fs::remove(path);
    prefstest::ExecRaw(path, sql);
}

// Three sorts of damage: files cut short, files with foreign bytes in them, and sound SQLite
// databases whose schema is not the store's. The last sort passes SQLite's own integrity check, so
// only a look at the tables and columns can tell it apart.
const Damage kDamages[] = {
    {"empty", [](const std::string& p) { WriteBytes(p, ""); }},
    {"truncated_to_header", [](const std::string& p) { WriteBytes(p, Truncated(p, 100)); }},
    {"truncated_to_one_page", [](const std::string& p) { WriteBytes(p, Truncated(p, 4096)); }},
    {"truncated_to_half",
     [](const std::string& p) { WriteBytes(p, Truncated(p, fs::file_size(p) / 2)); }},
    {"truncated_by_one_page",
     [](const std::string& p) { WriteBytes(p, Truncated(p, fs::file_size(p) - 4096)); }},
    {"truncated_by_one_byte",
     [](const std::string& p) { WriteBytes(p, Truncated(p, fs::file_size(p) - 1)); }},
    {"random_bytes", [](const std::string& p) { WriteBytes(p, prefstest::RandomBytes(8192, 7)); }},
    {"random_bytes_behind_a_sqlite_header",
     [](const std::string& p) {
         // The length of 16 is given because the signature ends in a NUL byte; without it the
         // string would stop at 15 characters. 16 + 8176 = 8192 bytes, so the file is still
         // exactly two pages of 4096.
         WriteBytes(p, std::string("SQLite format 3\0", 16) + prefstest::RandomBytes(8176, 8));
     }},
    {"page_in_the_middle_overwritten",
     [](const std::string& p) {
         std::string bytes = ReadBytes(p);
         // Overwrites the fourth page, bytes 12288 to 16383, and keeps the file size the same. The
         // header and the schema on the first page stay good, so the damage shows only when the
         // rest of the file is read or checked.
         bytes.replace(3 * 4096, 4096, prefstest::RandomBytes(4096, 9));
         WriteBytes(p, bytes);
     }},
    {"wrong_columns",
     [](const std::string& p) {
         // The table has the right name but no kind column. Its gold of 5 must not show up after
         // the open: the test expects 200 from the backup or no key at all.
         ReplaceWithDatabase(p,
                             "CREATE TABLE prefs(key TEXT, value INTEGER);"
                             "INSERT INTO prefs VALUES('gold', 5);");
     }},
    {"value_column_with_affinity",
     [](const std::string& p) {
         // The column names are right and only the type of value is wrong. TEXT affinity makes
         // SQLite turn an integer 5 into the text '5' as it is stored, so a row's storage class
         // would no longer match its kind.
         ReplaceWithDatabase(p,
                             "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, "
                             "value TEXT NOT NULL);");
     }},
    {"another_programs_database",
     [](const std::string& p) {
         // A healthy database without a prefs table. It has to be moved aside whole, not adopted
         // by adding the missing table to it.
         ReplaceWithDatabase(p, "CREATE TABLE scores(id INTEGER, name TEXT);");
     }},
};

// Points into kDamages, which lives as long as the program, so copies of the parameter that gtest
// keeps stay valid.
struct GarbageParam {
    const Damage* damage;
    bool withBackups;
};

class PrefsGarbageFile : public ::testing::TestWithParam<GarbageParam> {};

// Damages a closed save, opens it and checks the outcome from four sides: the log, the file moved
// aside, the values in the store and the backups. A second session then shows that the replacement
// is an ordinary save.
TEST_P(PrefsGarbageFile, IsMovedAsideReportedOnceAndReplaced) {
    const GarbageParam param = GetParam();
    TempDir dir;
    WriteSaveWithBackups(dir.Path());
    if (!param.withBackups) RemoveBackups(dir.Path());
    const std::string main = eng::PrefsFilePath(dir.Path());
    param.damage->apply(main);
    // Has to be read between the damage and the open, because opening moves the file away. It is
    // compared with the moved file further down.
    const std::string damagedBytes = ReadBytes(main);
    std::vector<std::string> backupsBefore;
    for (int n = 1; n <= eng::kPrefsBackupCount; ++n)
        backupsBefore.push_back(ReadBytes(eng::PrefsBackupPath(dir.Path(), n)));

    // Starts only now, so that lines logged while the save was being built don't count towards the
    // single error expected below.
    eng::Log::Capture log;
    PrefsStore store;
    ASSERT_TRUE(store.OpenFile(dir.Path()));
    EXPECT_TRUE(store.IsFile());

    ASSERT_EQ(log.Count(LogLevel::Error, ""), 1) << "one line tells the whole story";
    const std::string corrupt = eng::PrefsCorruptPath(dir.Path(), 1);
    // The report is the logged error line itself. It has to name both where the file was and where
    // it went, so that a person can find the old bytes.
    const std::string& report = store.LastRecoveryReport();
    EXPECT_TRUE(log.HasError(report)) << report;
    EXPECT_EQ(report.find('\n'), std::string::npos) << report;
    EXPECT_NE(report.find(main), std::string::npos) << report;
    EXPECT_NE(report.find(corrupt), std::string::npos) << report;
    EXPECT_EQ(ReadBytes(corrupt), damagedBytes) << "the damaged file is kept exactly as found";

    if (param.withBackups) {
        EXPECT_NE(report.find(eng::PrefsBackupPath(dir.Path(), 1)), std::string::npos) << report;
        // 200 and not 300: the last value was written after the newest backup, so it is lost with
        // the main file.
        EXPECT_EQ(store.GetInt("gold", -1), 200) << "restored from the newest backup";
        EXPECT_TRUE(store.HasKey("filler0"));
        for (int n = 1; n <= eng::kPrefsBackupCount; ++n)
            EXPECT_EQ(ReadBytes(eng::PrefsBackupPath(dir.Path(), n)), backupsBefore[n - 1])
                << "a repair must not rotate away the backups it may need again: bak" << n;
    } else {
        EXPECT_NE(report.find("defaults"), std::string::npos) << report;
        EXPECT_FALSE(store.HasKey("gold"));
        EXPECT_FALSE(store.HasKey("filler0"));
    }

    // The replacement is a working save: the next session opens it without complaint.
    store.SetInt("gold", 500);
    // Writes the 500 and lets go of the file before the next store opens it. Without this the next
    // session would not start from a finished save.
    store.Close();
    PrefsStore next;
    ASSERT_TRUE(next.OpenFile(dir.Path()));
    EXPECT_EQ(next.LastRecoveryReport(), "");
    EXPECT_EQ(next.GetInt("gold"), 500);
}

// Pairs each damage with and without backups: 12 entries give 24 tests. d is a reference, so &d is
// the address of the array element and not of a loop copy.
std::vector<GarbageParam> AllGarbage() {
    std::vector<GarbageParam> out;
    for (const Damage& d : kDamages)
        for (bool backups : {true, false}) out.push_back({&d, backups});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Damage, PrefsGarbageFile, ::testing::ValuesIn(AllGarbage()),
                         [](const ::testing::TestParamInfo<GarbageParam>& info) {
                             // Gives names such as empty_with_backups and empty_no_backups. gtest
                             // needs names to be unique within the suite, and the suffix is what
                             // separates the two runs of one damage.
                             return std::string(info.param.damage->name) +
                                    (info.param.withBackups ? "_with_backups" : "_no_backups");
                         });

// The main file is always ruined here, so the store has to walk the backups from the newest to the
// oldest and take the first that is sound.
TEST(PrefsRecovery, SkipsBackupsThatFailTheirOwnChecks) {
    struct Case {
        const char* name;
        std::vector<int> badBackups;
        int restoredFrom;  // backup number, 0 for defaults
        int expectedGold;  // -1: key absent
    };
    // WriteSaveWithBackups leaves gold=200 in bak1, gold=100 in bak2 and an empty save in bak3.
    // With bak1 bad the answer is therefore 100. The last two cases both end without gold, and
    // only the source named in the report tells an empty backup from defaults.
    const Case cases[] = {
        {"newest backup bad", {1}, 2, 100},
        {"two newest bad", {1, 2}, 3, -1},  // bak3 holds the file as first opened: empty
        {"all bad", {1, 2, 3}, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteSaveWithBackups(dir.Path());
        WriteBytes(eng::PrefsFilePath(dir.Path()), prefstest::RandomBytes(4096, 1));
        for (int n : c.badBackups) {
            const std::string bak = eng::PrefsBackupPath(dir.Path(), n);
            WriteBytes(bak, Truncated(bak, fs::file_size(bak) / 2));
        }
        eng::Log::Capture log;
        PrefsStore store;
        ASSERT_TRUE(store.OpenFile(dir.Path()));
        EXPECT_EQ(log.Count(LogLevel::Error, ""), 1);
        const std::string& report = store.LastRecoveryReport();
        // The path followed by " is" matches the reason given for a rejected backup. The path
        // alone would also match the part that names the backup restored from.
        for (int n : c.badBackups)
            EXPECT_NE(report.find(eng::PrefsBackupPath(dir.Path(), n) + " is"), std::string::npos)
                << "says why bak" << n << " was passed over: " << report;
        const std::string source =
            c.restoredFrom ? "restored from " + eng::PrefsBackupPath(dir.Path(), c.restoredFrom)
                           : std::string("defaults");
        EXPECT_NE(report.find(source), std::string::npos) << report;
        EXPECT_EQ(store.GetInt("gold", -1), c.expectedGold) << report;
    }
}

TEST(PrefsRecovery, RowsWhoseKindLiesAreSkippedAndTheRestLoads) {
    struct BadRow {
        const char* key;
        const char* sqlValue;
        const char* kind;
    };
    // sqlValue is pasted into the statement as an SQL literal, so its form decides the storage
    // class: 42 is an integer and '42' would be text. The two range cases have the right class but
    // don't fit: 5000000000 is above INT_MAX, 2147483647, and 1e300 is above FLT_MAX, about
    // 3.4e38.
    const BadRow rows[] = {
        {"text_as_int", "'abc'", "int"},       {"real_as_int", "2.5", "int"},
        {"int_too_wide", "5000000000", "int"}, {"text_as_float", "'fast'", "float"},
        {"int_as_float", "1", "float"},        {"float_too_big", "1e300", "float"},
        {"int_as_string", "42", "string"},     {"blob_as_string", "x'00ff'", "string"},
    };
    TempDir dir;
    {
        // The inner block ends the session, which saves both values without a Commit and closes
        // the file before raw SQL is run on it.
        PrefsStore store;
        ASSERT_TRUE(store.OpenFile(dir.Path()));
        store.SetInt("gold", 77);
        store.SetString("name", "Ava");
    }
    const std::string main = eng::PrefsFilePath(dir.Path());
    std::string sql;
    for (const BadRow& r : rows)
        sql += std::string("INSERT INTO prefs VALUES('") + r.key + "', '" + r.kind + "', " +
               r.sqlValue + ");";
    prefstest::ExecRaw(main, sql);

    {
        eng::Log::Capture log;
        PrefsStore store;
        ASSERT_TRUE(store.OpenFile(dir.Path()));
        EXPECT_EQ(store.LastRecoveryReport(), "") << "bad rows are not a damaged file";
        EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
        EXPECT_FALSE(FileExists(eng::PrefsCorruptPath(dir.Path(), 1)));
        EXPECT_EQ(store.GetInt("gold"), 77);
        EXPECT_EQ(store.GetString("name"), "Ava");
        // A skipped row acts as a missing key, and its one warning names the key in quotes so that
        // the row can be found.
        for (const BadRow& r : rows) {
            EXPECT_FALSE(store.HasKey(r.key)) << r.key;
            EXPECT_EQ(log.Count(LogLevel::Warn, fmt::format("'{}'", r.key)), 1) << r.key;
        }
        // Writing a key again replaces its bad row for good.
        store.SetInt("text_as_int", 1);
    }
    // Two good rows and eight bad ones make 10. The SetInt above replaced one of the bad rows, so
    // it didn't raise the count, and the end of the block saved it.
    std::map<std::string, prefstest::RawRow> raw = prefstest::ReadRawRows(main);
    EXPECT_EQ(raw.size(), 2 + std::size(rows)) << "skipped rows stay on disk for a person to fix";
    EXPECT_EQ(raw["text_as_int"], (prefstest::RawRow{"int", "integer", "1"}));

    eng::Log::Capture log;
    PrefsStore store;
    ASSERT_TRUE(store.OpenFile(dir.Path()));
    EXPECT_EQ(store.GetInt("text_as_int", -1), 1);
    EXPECT_EQ(log.Count(LogLevel::Warn, "'text_as_int'"), 0);
}

// SQLite silently drops a log whose header is bad, and fails every open on one it can't read.
// The main file is still whole as of its last checkpoint (opening checkpoints, so that is at
// least as new as any backup), so only the log is moved aside.
TEST(PrefsRecovery, BadWriteAheadLogIsMovedAsideAndTheFileKept) {
    struct Case {
        const char* name;
        std::function<void(const std::string& wal)> make;
    };
    const Case cases[] = {
        {"random bytes",
         [](const std::string& w) { WriteBytes(w, prefstest::RandomBytes(4096, 3)); }},
        {"shorter than its header", [](const std::string& w) { WriteBytes(w, "0123456789"); }},
        {"a directory", [](const std::string& w) { fs::create_directory(w); }},
    };
    // The save was closed before the bad log is put beside it, so its newest value, 300, is
    // already in the main file and doesn't depend on the log.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteSaveWithBackups(dir.Path());
        const std::string main = eng::PrefsFilePath(dir.Path());
        const std::string wal = main + "-wal";
        c.make(wal);

        eng::Log::Capture log;
        PrefsStore store;
        ASSERT_TRUE(store.OpenFile(dir.Path()));
        ASSERT_EQ(log.Count(LogLevel::Error, ""), 1);
        const std::string& report = store.LastRecoveryReport();
        // The log takes the name that would belong to the moved database, plus -wal. The database
        // keeps its place, which is why the same path without the suffix must not exist below.
        const std::string movedTo = eng::PrefsCorruptPath(dir.Path(), 1) + "-wal";
        EXPECT_NE(report.find(wal), std::string::npos) << report;
        EXPECT_NE(report.find(movedTo), std::string::npos) << report;
        EXPECT_TRUE(FileExists(movedTo));
        EXPECT_FALSE(FileExists(eng::PrefsCorruptPath(dir.Path(), 1)));
        // 300 shows that the main file was kept; a restore from bak1 would have given 200.
        EXPECT_EQ(store.GetInt("gold"), 300);
    }
}

// SQLite can't map an index that is not a file and opens the store read-only, every start.
// The index only mirrors the log, so it is moved aside and the log beside it is kept.
TEST(PrefsRecovery, AnIndexThatIsNotAFileIsMovedAsideAndSavingWorks) {
    struct Case {
        const char* name;
        bool withDatabase;
        std::function<void(const std::string& shm)> make;
    };
    const Case cases[] = {
        {"an empty directory", true, [](const std::string& s) { fs::create_directory(s); }},
        {"a directory with files", true,
         [](const std::string& s) {
             // A directory with something in it can't be deleted by a plain remove, but it can be
             // renamed. This case checks that the store copes with that.
             fs::create_directory(s);
             WriteBytes(s + "/x", "x");
         }},
        {"a directory, no database yet", false,
         [](const std::string& s) { fs::create_directory(s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir live, dir;
        const std::string main = eng::PrefsFilePath(dir.Path());
        if (c.withDatabase) {
            // What a killed session leaves: the file and a log holding its last commit.
            PrefsStore killed;
            // The store stays open while its files are copied. A clean close would fold the log
            // into the database and remove it, and the copy would then no longer look like a
            // killed session.
            ASSERT_TRUE(killed.OpenFile(live.Path()));
            killed.SetInt("gold", 400);
            ASSERT_TRUE(killed.Commit());
            prefstest::CopyFile(eng::PrefsFilePath(live.Path()), main);
            prefstest::CopyFile(eng::PrefsFilePath(live.Path()) + "-wal", main + "-wal");
        }
        c.make(main + "-shm");

        eng::Log::Capture log;
        {
            PrefsStore store;
            ASSERT_TRUE(store.OpenFile(dir.Path()));
            ASSERT_EQ(log.Count(LogLevel::Error, ""), 1);
            EXPECT_NE(store.LastRecoveryReport().find(main + "-shm"), std::string::npos)
                << store.LastRecoveryReport();
            // 400 was only committed, so it is read back from the copied log. Losing the log along
            // with the index would give 0, the same as the case without a database.
            EXPECT_EQ(store.GetInt("gold"), c.withDatabase ? 400 : 0) << "the log was kept";
            store.SetInt("gold", 500);
            // A store that had been opened read-only would fail here, so these two calls prove
            // that saving really works again.
            EXPECT_TRUE(store.Commit());
            EXPECT_TRUE(store.Checkpoint());
        }
        EXPECT_EQ(log.Count(LogLevel::Warn, ""), 0) << log.Lines().back();
        // Opens only after the block has closed the repaired store. An empty report means the
        // fault was cured once and doesn't come back at each start.
        PrefsStore again;
        ASSERT_TRUE(again.OpenFile(dir.Path()));
        EXPECT_EQ(again.LastRecoveryReport(), "");
        EXPECT_EQ(again.GetInt("gold"), 500);
    }
}

// The counterpart to the bad log tests: a sound log is a normal thing to find after a kill, so it
// must be replayed without an error and without moving files.
TEST(PrefsRecovery, LogOfAKilledSessionIsReplayedNotReported) {
    TempDir live, copy;
    PrefsStore store;
    ASSERT_TRUE(store.OpenFile(live.Path()));
    store.SetInt("gold", 400);
    ASSERT_TRUE(store.Commit());
    // What a SIGKILL leaves: the database and a log holding the newest commits.
    const std::string main = eng::PrefsFilePath(live.Path());
    // Guards the premise of the test. If the commit had not left anything in the log, the copy
    // would pass without a replay.
    ASSERT_GT(fs::file_size(main + "-wal"), 0u);
    prefstest::CopyFile(main, eng::PrefsFilePath(copy.Path()));
    prefstest::CopyFile(main + "-wal", eng::PrefsFilePath(copy.Path()) + "-wal");

    eng::Log::Capture log;
    PrefsStore reopened;
    ASSERT_TRUE(reopened.OpenFile(copy.Path()));
    EXPECT_EQ(reopened.LastRecoveryReport(), "");
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
    EXPECT_EQ(reopened.GetInt("gold"), 400);
}

// The orphan folder gets a log but no database. Its gold=400 belongs to another file, so it must
// not appear in the new store, and the log must be kept under the corrupt name.
TEST(PrefsRecovery, LogWithoutItsDatabaseIsNotReplayedIntoANewOne) {
    TempDir live, orphan;
    PrefsStore store;
    ASSERT_TRUE(store.OpenFile(live.Path()));
    store.SetInt("gold", 400);
    ASSERT_TRUE(store.Commit());
    const std::string wal = eng::PrefsFilePath(orphan.Path()) + "-wal";
    prefstest::CopyFile(eng::PrefsFilePath(live.Path()) + "-wal", wal);

    eng::Log::Capture log;
    PrefsStore fresh;
    ASSERT_TRUE(fresh.OpenFile(orphan.Path()));
    EXPECT_EQ(log.Count(LogLevel::Error, wal), 1);
    EXPECT_TRUE(FileExists(eng::PrefsCorruptPath(orphan.Path(), 1) + "-wal"));
    EXPECT_FALSE(fresh.HasKey("gold"));
    fresh.SetInt("gems", 1);
    fresh.Close();
    PrefsStore again;
    ASSERT_TRUE(again.OpenFile(orphan.Path()));
    EXPECT_EQ(again.LastRecoveryReport(), "");
    EXPECT_EQ(again.GetInt("gems"), 1);
}

TEST(PrefsRecovery, LeftoversOfAnInterruptedCopyAreIgnored) {
    TempDir dir;
    WriteSaveWithBackups(dir.Path());
    const std::string main = eng::PrefsFilePath(dir.Path());
    // A kill during a backup or a restore leaves these half written.
    WriteBytes(main + ".bak-new", prefstest::RandomBytes(3000, 4));
    // The store must neither take these for a save nor let them disturb the good main file, so
    // gold stays 300. The half-written restore file is also cleared away by the open.
    WriteBytes(main + ".new", prefstest::RandomBytes(3000, 5));

    PrefsStore store;
    ASSERT_TRUE(store.OpenFile(dir.Path()));
    EXPECT_EQ(store.LastRecoveryReport(), "");
    EXPECT_EQ(store.GetInt("gold"), 300);
    EXPECT_FALSE(FileExists(main + ".new"));
}

TEST(PrefsBackup, RotationKeepsTheNewestThreeAsStandaloneFiles) {
    TempDir dir;
    PrefsStore store;
    ASSERT_TRUE(store.OpenFile(dir.Path()));
    // The open makes one backup and the loop five more, six for three places. The last three
    // survive: 5 in bak1, 4 in bak2 and 3 in bak3, which is the 6 - n checked below.
    for (int gold = 1; gold <= 5; ++gold) {
        store.SetInt("gold", gold);
        ASSERT_TRUE(store.Backup());  // commits first
    }
    store.Close();
    for (int n = 1; n <= eng::kPrefsBackupCount; ++n) {
        SCOPED_TRACE(n);
        const std::string bak = eng::PrefsBackupPath(dir.Path(), n);
        // Read through a copy in an empty folder: a backup must not need a -wal beside it.
        TempDir alone;
        prefstest::CopyFile(bak, alone.File("copy.sqlite"));
        EXPECT_EQ(prefstest::ReadRawRows(alone.File("copy.sqlite"))["gold"].text,
                  std::to_string(6 - n));
        EXPECT_FALSE(FileExists(bak + "-wal"));
        // Header bytes 18 and 19 are the file format: 1 is a rollback journal, 2 is WAL.
        const std::string header = ReadBytes(bak).substr(0, 20);
        EXPECT_EQ(header[18], 1);
        EXPECT_EQ(header[19], 1);
    }
    // Looks one number past the limit, where a rotation that renamed the oldest backup and didn't
    // drop it would leave a file.
    EXPECT_FALSE(FileExists(eng::PrefsBackupPath(dir.Path(), eng::kPrefsBackupCount + 1)));
    EXPECT_FALSE(FileExists(eng::PrefsFilePath(dir.Path()) + ".bak-new"));
}

// The second open must back up before the session changes things. bak1 then holds the 9 the last
// session left, even after 10 has been committed to the main file.
TEST(PrefsBackup, CleanOpenBacksUpTheFileAsFound) {
    TempDir dir;
    {
        PrefsStore store;
        ASSERT_TRUE(store.OpenFile(dir.Path()));
        store.SetInt("gold", 9);
    }
    PrefsStore store;
    ASSERT_TRUE(store.OpenFile(dir.Path()));
    store.SetInt("gold", 10);
    ASSERT_TRUE(store.Commit());
    EXPECT_EQ(prefstest::ReadRawRows(eng::PrefsBackupPath(dir.Path(), 1))["gold"].text, "9");
}

}  // namespace
