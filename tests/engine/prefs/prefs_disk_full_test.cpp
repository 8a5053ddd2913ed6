// A nearly full disk: a commit that fails for space folds the log into the
// file, which gives the log's space back, and saves; when even that leaves no
// room, the changes wait in memory, the store tries again about once a second,
// and whoever the game set up tells the player once.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"
#include "prefs_test_support.h"
#include "quota_vfs.h"

namespace {

namespace fs = std::filesystem;
using eng::LogLevel;
using eng::PrefsStore;
using prefstest::QuotaVfs;
using prefstest::TempDir;

constexpr int kKeys = 20;

// An open store whose log has grown over many frames of the same keys changing, as a scene's
// timers and balances do, with no background checkpoint to keep it short.
class PrefsDiskFull : public ::testing::Test {
protected:
    void SetUp() override {
        store.SetWalPagesPerCheckpoint(0);
        ASSERT_TRUE(store.OpenFile(dir.Path()));
        for (int frame = 0; frame < 60; ++frame) {
            for (int k = 0; k < kKeys; ++k)
                store.SetString(fmt::format("key{}", k), std::string(300, char('a' + frame % 26)));
            ASSERT_TRUE(store.Commit());
            // From here on the frames rewrite pages the file already holds.
            if (frame == 0) {
                ASSERT_TRUE(store.Checkpoint());
            }
        }
        logBytes = fs::file_size(dir.File("prefs.sqlite-wal"));
        ASSERT_GT(logBytes, 100'000u) << "the log should have grown";
    }
    int SavedGold() {
        store.Close();
        PrefsStore reopened;
        EXPECT_TRUE(reopened.OpenFile(dir.Path()));
        return reopened.GetInt("gold", -1);
    }

    TempDir dir;
    QuotaVfs quota{dir.Path()};
    PrefsStore store;
    uintmax_t logBytes = 0;
};

TEST_F(PrefsDiskFull, ACommitThatFailsForSpaceStartsTheLogOverAndSaves) {
    int told = 0;
    store.SetStorageFullHandler([&] { return ++told > 0; });
    quota.SetQuotaBytes(quota.UsedBytes() + 1024);  // the log can't grow a page more
    eng::Log::Capture log;
    store.SetInt("gold", 7);
    EXPECT_TRUE(store.Commit());
    EXPECT_GT(quota.RefusedWrites(), 0) << "the first try did meet the full disk";
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_FALSE(store.StorageFull());
    EXPECT_LT(fs::file_size(dir.File("prefs.sqlite-wal")), logBytes);
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
    EXPECT_EQ(told, 0) << "saving works: nothing to tell";
    quota.SetQuotaBytes(UINT64_MAX);
    EXPECT_EQ(SavedGold(), 7);
}

TEST_F(PrefsDiskFull, WithNoRoomLeftTheChangesWaitAndThePlayerIsToldOnce) {
    // Room for the file as it is once the log is folded in, and not a page more.
    quota.SetQuotaBytes(quota.UsedBytes() - logBytes + 512);
    eng::Log::Capture log;
    store.SetInt("gold", 1);
    EXPECT_FALSE(store.Commit());
    EXPECT_TRUE(store.StorageFull());
    EXPECT_TRUE(store.HasPendingChanges());
    EXPECT_EQ(log.Count(LogLevel::Error, "the storage is full"), 1) << log.Lines().back();

    // Nobody to tell at first (no handler, then a handler with no screen to show it on): the
    // next commit with someone who can tell asks again.
    int asked = 0, told = 0;
    store.Commit();
    store.SetStorageFullHandler([&] { return ++asked > 1 && ++told > 0; });
    const int refusedBefore = quota.RefusedWrites();
    for (int frame = 2; frame < 2 + 3 * eng::kFullStorageRetryCommits; ++frame) {
        store.SetInt("gold", frame);
        EXPECT_FALSE(store.Commit());
    }
    EXPECT_EQ(told, 1);
    EXPECT_EQ(asked, 2);
    EXPECT_LE(quota.RefusedWrites() - refusedBefore, 2 * 3) << "tried about once a second";
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 1) << "one line for the whole run of failures";

    // Space again: within a second of frames the latest values are on disk.
    quota.SetQuotaBytes(UINT64_MAX);
    const int last = 2 + 3 * eng::kFullStorageRetryCommits;
    store.SetInt("gold", last);
    for (int i = 0; i < eng::kFullStorageRetryCommits && store.HasPendingChanges(); ++i)
        store.Commit();
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_FALSE(store.StorageFull());
    EXPECT_EQ(told, 1);
    EXPECT_EQ(SavedGold(), last);
}

}  // namespace
