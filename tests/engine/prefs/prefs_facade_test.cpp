// The static calls game code uses: they reach the store, and a folder that
// can't hold a save leaves a working in-memory store instead of an error.

#include "engine/prefs/prefs.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs_paths.h"
#include "engine/prefs/prefs_store.h"
#include "prefs_test_support.h"

namespace {

using eng::LogLevel;
namespace Prefs = eng::Prefs;

class PrefsFacade : public ::testing::Test {
protected:
    void TearDown() override { Prefs::UseMemory(); }
};

TEST_F(PrefsFacade, SavesThroughTheFileAcrossClose) {
    prefstest::TempDir dir;
    ASSERT_TRUE(Prefs::OpenFile(dir.Path()));
    Prefs::SetInt("gold", 12);
    Prefs::SetFloat("volume", 0.25f);
    Prefs::SetString("name", "伊娃");
    Prefs::Commit();
    Prefs::Checkpoint();
    Prefs::Backup();
    Prefs::Close();

    ASSERT_TRUE(Prefs::OpenFile(dir.Path()));
    EXPECT_EQ(Prefs::LastRecoveryReport(), "");
    EXPECT_EQ(Prefs::GetInt("gold"), 12);
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(Prefs::GetString("name"), "伊娃");
    EXPECT_EQ(Prefs::GetInt("missing"), 0);
    EXPECT_EQ(Prefs::GetString("missing"), "");
    Prefs::DeleteKey("gold");
    EXPECT_FALSE(Prefs::HasKey("gold"));
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("name"));
}

TEST_F(PrefsFacade, FolderThatCannotExistFallsBackToMemory) {
    prefstest::TempDir dir;
    // A regular file where the save folder should be: nothing can be created under it.
    const std::string blocker = dir.File("not-a-folder");
    prefstest::WriteBytes(blocker, "x");
    const std::string saveDir = blocker + "/save";

    eng::Log::Capture log;
    EXPECT_FALSE(Prefs::OpenFile(saveDir));
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, saveDir), 1);
    EXPECT_FALSE(Prefs::LastRecoveryReport().empty());
    EXPECT_FALSE(Prefs::Store().IsFile());

    // The game goes on.
    Prefs::SetInt("gold", 3);
    EXPECT_EQ(Prefs::GetInt("gold"), 3);
    Prefs::Commit();
    Prefs::Checkpoint();
    Prefs::Backup();
    Prefs::Close();
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 1);
}

TEST_F(PrefsFacade, OpeningAnotherFolderSavesTheFirstOne) {
    prefstest::TempDir first, second;
    ASSERT_TRUE(Prefs::OpenFile(first.Path()));
    Prefs::SetInt("gold", 1);  // not committed by the caller
    ASSERT_TRUE(Prefs::OpenFile(second.Path()));
    EXPECT_FALSE(Prefs::HasKey("gold"));
    Prefs::UseMemory();
    EXPECT_EQ(prefstest::ReadRawRows(eng::PrefsFilePath(first.Path()))["gold"].text, "1");
}

}  // namespace
