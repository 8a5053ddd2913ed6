// The background checkpointer: the write-ahead log stays near its threshold however
// many frames are committed, no frame is lost or blocked while a pass runs, and the
// store's checkpoints, backups and close wait for it and leave nothing running.
// Nothing here is timed: tests step frames and wait for the thread to go idle.

#include "engine/prefs/wal_checkpointer.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/prefs/prefs_paths.h"
#include "engine/prefs/prefs_store.h"
#include "prefs_test_support.h"

namespace {

using eng::PrefsStore;
using eng::WalCheckpointer;
using prefstest::FileExists;
using prefstest::ReadRawRows;
using prefstest::TempDir;

constexpr int kUnits = 10;

// One frame as the game writes them: running counters, and a label that may be long enough
// to spill onto overflow pages.
void WriteFrame(PrefsStore& store, int frame, size_t labelBytes) {
    for (int k = 0; k < kUnits; ++k) store.SetInt(fmt::format("unit{}", k), frame * 10 + k);
    std::string label = fmt::format("frame {} ", frame);
    label.resize(std::max(labelBytes, label.size()), '*');
    store.SetString("label", label);
}

// The frame number every key agrees on, or -1 when they disagree.
int FrameOnDisk(const std::string& path) {
    std::map<std::string, prefstest::RawRow> rows = ReadRawRows(path);
    if (rows.count("unit0") == 0) return -1;
    const int frame = std::stoi(rows["unit0"].text) / 10;
    for (int k = 0; k < kUnits; ++k)
        if (rows[fmt::format("unit{}", k)].text != std::to_string(frame * 10 + k)) return -1;
    if (rows["label"].text.rfind(fmt::format("frame {} ", frame), 0) != 0) return -1;
    return frame;
}

uintmax_t FileSize(const std::string& path) {
    std::error_code ec;
    uintmax_t size = std::filesystem::file_size(path, ec);
    return ec ? 0 : size;
}

// Commits until nothing is queued; a commit the checkpointer held back is simply retried.
void CommitAll(PrefsStore& store) {
    while (store.HasPendingChanges()) ASSERT_TRUE(store.Commit());
}

TEST(PrefsBackgroundCheckpoint, LogStaysNearItsThresholdAndEveryFrameSurvives) {
    struct Case {
        const char* name;
        int pagesPerCheckpoint;
        size_t labelBytes;
        // Pages a frame may add past the threshold before its pass starts the log over.
        int slackPages;
        // Wait for the thread after every frame, as at 60 fps where a pass fits between two
        // frames; otherwise frames follow each other as fast as they commit.
        bool stepped;
    };
    const Case cases[] = {
        {"small frames", 16, 0, 4, true},
        {"frames over several pages", 32, 10000, 8, true},
        {"back-to-back frames", 16, 0, 0, false},
    };
    constexpr int kFrames = 2000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string wal = eng::PrefsFilePath(dir.Path()) + "-wal";
        {
            PrefsStore store;
            store.SetWalPagesPerCheckpoint(c.pagesPerCheckpoint);
            ASSERT_TRUE(store.OpenFile(dir.Path()));
            WalCheckpointer* checkpointer = store.BackgroundCheckpointer();
            ASSERT_NE(checkpointer, nullptr);
            uintmax_t largestLog = 0;
            for (int frame = 1; frame <= kFrames; ++frame) {
                WriteFrame(store, frame, c.labelBytes);
                ASSERT_TRUE(store.Commit());
                if (c.stepped) {
                    checkpointer->WaitUntilIdle();
                    largestLog = std::max(largestLog, FileSize(wal));
                }
            }
            CommitAll(store);
            checkpointer->WaitUntilIdle();

            const WalCheckpointer::Stats stats = checkpointer->GetStats();
            EXPECT_GT(stats.passes, 0);
            EXPECT_EQ(stats.failures, 0);
            // With no reader holding on to the log, every pass copies it to its end and
            // starts it over, held-back commits or not.
            EXPECT_EQ(stats.restarts, stats.passes);
            if (c.stepped) {
                EXPECT_EQ(store.HeldCommits(), 0) << "nothing to hold when passes fit between";
                const std::string head = prefstest::ReadBytes(wal).substr(0, 32);
                ASSERT_EQ(head.size(), 32u);
                auto byte = [&](int i) { return uint32_t(static_cast<unsigned char>(head[i])); };
                const uint32_t pageSize = byte(8) << 24 | byte(9) << 16 | byte(10) << 8 | byte(11);
                const uintmax_t bound =
                    32 + uintmax_t(c.pagesPerCheckpoint + c.slackPages) * (pageSize + 24);
                EXPECT_LE(largestLog, bound) << "the log grew to " << largestLog / 1024 << " KiB";
            }
            EXPECT_EQ(FrameOnDisk(store.FilePath()), kFrames);
        }
        EXPECT_FALSE(FileExists(wal)) << "a clean close leaves no log";
        PrefsStore reopened;
        ASSERT_TRUE(reopened.OpenFile(dir.Path()));
        EXPECT_EQ(reopened.GetInt("unit3"), kFrames * 10 + 3);
        EXPECT_EQ(FrameOnDisk(reopened.FilePath()), kFrames);
    }
}

TEST(PrefsBackgroundCheckpoint, CommitDuringTheFinishingStepIsHeldForTheNextFrameNotBlocked) {
    TempDir dir;
    PrefsStore store;
    store.SetWalPagesPerCheckpoint(8);
    ASSERT_TRUE(store.OpenFile(dir.Path()));
    WalCheckpointer* checkpointer = store.BackgroundCheckpointer();
    ASSERT_NE(checkpointer, nullptr);

    // The first finishing step parks, with commits held back, until the test lets it go: at
    // the latest when the test ends, so a failed check can't leave it parked while the store
    // closes. The hook owns what it uses.
    struct Release {
        std::promise<void> promise;
        bool done = false;
        void Now() {
            if (!std::exchange(done, true)) promise.set_value();
        }
        ~Release() { Now(); }
    } release;
    auto entered = std::make_shared<std::promise<void>>();
    std::future<void> enteredFuture = entered->get_future();
    auto fired = std::make_shared<std::atomic<bool>>(false);
    checkpointer->SetHoldHookForTest(
        [entered, fired, released = release.promise.get_future().share()] {
            if (fired->exchange(true)) return;
            entered->set_value();
            released.wait();
        });

    int frame = 0;
    for (; frame < 16; ++frame) {  // at least a page a frame: past the threshold
        WriteFrame(store, frame, 0);
        ASSERT_TRUE(store.Commit());
    }
    // A guard against a checkpointer that never starts, not a timing assumption.
    ASSERT_EQ(enteredFuture.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    // The last of the frames above may be held already; it goes out with the next one.
    const int heldBefore = store.HeldCommits();
    const int onDisk = FrameOnDisk(store.FilePath());

    WriteFrame(store, ++frame, 0);
    EXPECT_TRUE(store.Commit()) << "holding a frame back is not a failure";
    EXPECT_EQ(store.HeldCommits(), heldBefore + 1);
    EXPECT_TRUE(store.HasPendingChanges());
    EXPECT_EQ(store.GetInt("unit0"), frame * 10) << "reads see the held frame";
    EXPECT_EQ(FrameOnDisk(store.FilePath()), onDisk) << "nothing of the held frame is written";

    release.Now();
    checkpointer->WaitUntilIdle();
    ASSERT_TRUE(store.Commit());
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_EQ(FrameOnDisk(store.FilePath()), frame);
    checkpointer->SetHoldHookForTest({});
    store.Close();

    PrefsStore reopened;
    ASSERT_TRUE(reopened.OpenFile(dir.Path()));
    EXPECT_EQ(FrameOnDisk(reopened.FilePath()), frame);
}

// Each case commits past the threshold without waiting, so a pass is asked for or running
// when the safe point comes; the safe point must wait for it, then do its whole job.
TEST(PrefsBackgroundCheckpoint, SafePointsWaitForThePassAndFinishTheirWork) {
    struct Case {
        const char* name;
        std::function<void(PrefsStore&, const TempDir&)> act;
    };
    const Case cases[] = {
        {"checkpoint empties the log, and the pass left over doesn't refill it",
         [](PrefsStore& store, const TempDir&) {
             eng::Log::Capture log;
             ASSERT_TRUE(store.Checkpoint());
             EXPECT_EQ(FileSize(store.FilePath() + "-wal"), 0u);
             store.BackgroundCheckpointer()->WaitUntilIdle();
             EXPECT_EQ(FileSize(store.FilePath() + "-wal"), 0u);
             EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
         }},
        {"backup holds the last frame",
         [](PrefsStore& store, const TempDir& dir) {
             ASSERT_TRUE(store.Backup());
             EXPECT_EQ(FrameOnDisk(eng::PrefsBackupPath(dir.Path(), 1)), 40);
         }},
        {"close stops the thread and leaves no log or index",
         [](PrefsStore& store, const TempDir& dir) {
             store.Close();
             EXPECT_EQ(store.BackgroundCheckpointer(), nullptr);
             const std::string path = eng::PrefsFilePath(dir.Path());
             EXPECT_FALSE(FileExists(path + "-wal"));
             EXPECT_FALSE(FileExists(path + "-shm"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        PrefsStore store;
        store.SetWalPagesPerCheckpoint(8);
        ASSERT_TRUE(store.OpenFile(dir.Path()));
        ASSERT_NE(store.BackgroundCheckpointer(), nullptr);
        for (int frame = 1; frame <= 40; ++frame) {
            WriteFrame(store, frame, 0);
            ASSERT_TRUE(store.Commit());
        }
        c.act(store, dir);
        EXPECT_FALSE(store.HasPendingChanges()) << "a safe point's commit is never held back";
        EXPECT_EQ(FrameOnDisk(eng::PrefsFilePath(dir.Path())), 40);
    }
}

}  // namespace
