// The hook a platform whose file system is a copy (the browser's, saved to IndexedDB) uses to
// save after the store writes: it hears every write to the file and nothing else.

#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "prefs_test_support.h"

namespace {

namespace Prefs = eng::Prefs;

class PrefsWrittenHook : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::SetOnFileWritten([this] { ++calls; });
    }
    void TearDown() override {
        Prefs::SetOnFileWritten({});
        Prefs::UseMemory();
    }
    int calls = 0;
};

TEST_F(PrefsWrittenHook, HearsCommitsThatWroteCheckpointsAndBackupsOnly) {
    prefstest::TempDir dir;
    ASSERT_TRUE(Prefs::OpenFile(dir.Path()));
    const int afterOpen = calls;

    Prefs::Commit();  // nothing changed: nothing written
    EXPECT_EQ(calls, afterOpen);

    Prefs::SetInt("Coin", 45);
    Prefs::Commit();
    EXPECT_EQ(calls, afterOpen + 1);
    Prefs::Commit();
    EXPECT_EQ(calls, afterOpen + 1);

    Prefs::DeleteAll();
    Prefs::Commit();
    EXPECT_EQ(calls, afterOpen + 2);

    Prefs::Checkpoint();
    Prefs::Backup();
    EXPECT_EQ(calls, afterOpen + 4);
}

TEST_F(PrefsWrittenHook, SilentForTheMemoryStoreAndOnceRemoved) {
    Prefs::UseMemory();
    Prefs::SetInt("Coin", 1);
    Prefs::Commit();
    Prefs::Checkpoint();
    EXPECT_EQ(calls, 0);

    prefstest::TempDir dir;
    ASSERT_TRUE(Prefs::OpenFile(dir.Path()));
    Prefs::SetOnFileWritten({});
    Prefs::SetInt("Coin", 2);
    Prefs::Commit();
    EXPECT_EQ(calls, 0);
}

}  // namespace
