// The frame loop's duty to the save: what a behaviour writes during a frame
// is on disk when the frame ends, so a crash after it loses nothing.

#include "engine/app/frame_loop.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>

#include "../prefs/prefs_test_support.h"
#include "engine/core/scene_manager.h"
#include "engine/prefs/prefs.h"

using namespace eng;

namespace {

/// Writes the frame number into "frames" on every Update, as the game's
/// running timers write theirs.
class FrameWriter : public Behaviour {
public:
    void Update() override { Prefs::SetInt("frames", ++m_frames); }

private:
    int m_frames = 0;
};

/// "frames" as a second, read-only connection to the file sees it.
std::optional<long long> FramesOnDisk(const std::string& path) {
    sqlite3* db = nullptr;
    std::optional<long long> value;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'frames'", -1, &stmt,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            value = sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return value;
}

}  // namespace

TEST(FrameLoop, EveryFrameEndsWithItsWritesCommittedToTheFile) {
    prefstest::TempDir dir;
    ASSERT_TRUE(Prefs::OpenFile(dir.Path()));
    SceneManager& sm = SceneManager::Get();
    sm.UnloadAll();
    sm.Register({"FrameWriterScene",
                 [](Scene& s) { s.CreateObject("writer")->AddComponent<FrameWriter>(); },
                 {}});
    sm.LoadScene("FrameWriterScene");
    const std::string file = dir.File("prefs.sqlite");

    RunFrame(1.f / 60.f, {});
    EXPECT_EQ(FramesOnDisk(file), 1) << "the first frame's write is committed";
    RunFrame(1.f / 60.f, {});
    EXPECT_EQ(FramesOnDisk(file), 2) << "and so is every later frame's";

    sm.UnloadAll();
    Prefs::UseMemory();
}
