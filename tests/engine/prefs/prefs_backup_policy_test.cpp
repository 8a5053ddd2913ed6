// The backup a clean open makes: skipped when the newest backup already holds
// the file row for row, made whenever anything differs or that backup would
// not pass a restore's checks.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "engine/prefs/prefs_paths.h"
#include "engine/prefs/prefs_store.h"
#include "prefs_test_support.h"

namespace {

namespace fs = std::filesystem;
using eng::PrefsStore;
using prefstest::FileExists;
using prefstest::ReadBytes;
using prefstest::TempDir;

// One thing that can happen to the folder between two starts, and whether the next start must make
// a backup. apply runs while the test holds no store open, so it may change the files directly.
struct BetweenRuns {
    const char* name;
    std::function<void(const std::string& dir)> apply;
    bool backedUp;
    friend void PrintTo(const BetweenRuns& c, std::ostream* os) { *os << c.name; }
};

// One whole run of the game: open, play, close. The open can itself make a backup, so a case that
// uses Session adds a start of its own before the one being tested; that one finds nothing changed
// yet, and what play writes is left for the tested open to notice. A failed ASSERT here only
// leaves this helper, not the calling test.
void Session(const std::string& dir, const std::function<void(PrefsStore&)>& play) {
    PrefsStore store;
    ASSERT_TRUE(store.OpenFile(dir));
    play(store);
    store.Close();
}

class PrefsBackupPolicyTest : public ::testing::TestWithParam<BetweenRuns> {};

TEST_P(PrefsBackupPolicyTest, CleanOpenBacksUpOnlyWhatTheNewestBackupLacks) {
    TempDir dir;
    Session(dir.Path(), [](PrefsStore& s) {
        s.SetInt("gold", 5);
        s.SetString("name", "ava");
        s.SetFloat("volume", 0.5f);
    });
    Session(dir.Path(), [](PrefsStore&) {});  // backs up gold, name and volume as bak1
    const std::string bak1 = eng::PrefsBackupPath(dir.Path(), 1);
    const std::string bak2 = eng::PrefsBackupPath(dir.Path(), 2);
    // Checks the starting point: without a complete bak1, the cases that expect no backup would
    // prove nothing.
    ASSERT_EQ(prefstest::ReadRawRows(bak1).size(), 3u);

    GetParam().apply(dir.Path());
    // Read after apply, so that a truncated or edited bak1 is compared in its damaged state. When
    // a backup is due, those same damaged bytes are expected to move to bak2.
    const std::string bak1Before = ReadBytes(bak1), bak2Before = ReadBytes(bak2);
    PrefsStore store;
    ASSERT_TRUE(store.OpenFile(dir.Path()));
    // The prefs file itself is intact in every case, so damage to a backup alone must not be
    // reported as a recovery.
    EXPECT_EQ(store.LastRecoveryReport(), "");
    const auto rows = prefstest::ReadRawRows(eng::PrefsFilePath(dir.Path()));
    // Holds on both branches: either bak1 was just copied from the file, or it already had the
    // same rows.
    EXPECT_EQ(prefstest::ReadRawRows(bak1), rows) << "bak1 is the file as this start found it";
    if (GetParam().backedUp) {
        EXPECT_EQ(ReadBytes(bak2), bak1Before) << "the old bak1 moved down";
    } else {
        // Equal rows can't tell a skipped backup from a fresh copy, so the bytes are compared.
        // bak2 is checked too, because a rotation would have changed it even if the new bak1 came
        // out identical.
        EXPECT_EQ(ReadBytes(bak1), bak1Before) << "no copy written";
        EXPECT_EQ(ReadBytes(bak2), bak2Before) << "and no rotation";
    }
    EXPECT_FALSE(FileExists(eng::PrefsFilePath(dir.Path()) + ".bak-new"));
}

// The last lambda makes each name part of the test's name, so names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Changes, PrefsBackupPolicyTest,
    ::testing::Values(
        BetweenRuns{"nothing_saved", [](const std::string& d) { Session(d, [](PrefsStore&) {}); },
                    false},
        BetweenRuns{"same_values_written_again",
                    [](const std::string& d) {
                        // volume isn't written again, yet it keeps its row from the first session,
                        // so all three rows still match.
                        Session(d, [](PrefsStore& s) {
                            s.SetInt("gold", 5);
                            s.SetString("name", "ava");
                        });
                    },
                    false},
        BetweenRuns{
            "value_changed",
            [](const std::string& d) { Session(d, [](PrefsStore& s) { s.SetInt("gold", 6); }); },
            true},
        BetweenRuns{"same_number_as_another_type",
                    [](const std::string& d) {
                        // gold was saved as the int 5. The number is equal but the stored type
                        // isn't, so a comparison by value alone would wrongly skip this backup.
                        Session(d, [](PrefsStore& s) { s.SetFloat("gold", 5.f); });
                    },
                    true},
        BetweenRuns{
            "key_added",
            [](const std::string& d) { Session(d, [](PrefsStore& s) { s.SetInt("level", 1); }); },
            true},
        BetweenRuns{
            "key_deleted",
            [](const std::string& d) { Session(d, [](PrefsStore& s) { s.DeleteKey("name"); }); },
            true},
        BetweenRuns{"backup_truncated",
                    [](const std::string& d) {
                        const std::string bak1 = eng::PrefsBackupPath(d, 1);
                        fs::resize_file(bak1, fs::file_size(bak1) / 2);
                    },
                    true},
        BetweenRuns{"backup_edited_by_hand",
                    [](const std::string& d) {
                        // The backup remains a readable database with three rows, and only one
                        // value differs from the file. Checking that it opens or counting its rows
                        // wouldn't notice; the values have to be compared.
                        prefstest::ExecRaw(eng::PrefsBackupPath(d, 1),
                                           "UPDATE prefs SET value = 'bob' WHERE key = 'name'");
                    },
                    true},
        BetweenRuns{"backup_deleted",
                    [](const std::string& d) { fs::remove(eng::PrefsBackupPath(d, 1)); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
