// Moving a save with the real binary: a played store exports to a file, the
// file imports into an empty folder, and both stores hold the same rows; a
// code with one character changed is refused and leaves the target alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_store.h"
#include "frame/save_code.h"
#include "support/game_run.h"

using namespace testsupport;
namespace fs = std::filesystem;

namespace {

// Looks into save folders between runs of the binary, both as rows read through eng::Prefs and as
// raw files. StoreRows opens the shared Prefs store on a folder, copies its entries and switches
// back to memory, so no folder stays open when the next run starts. ExpectSameRows compares two
// such copies, while Files also notices a write that leaves the rows equal.
savecode::Rows StoreRows(const fs::path& dir) {
    eng::Prefs::OpenFile(dir.string());
    savecode::Rows rows = eng::Prefs::Store().Entries();
    eng::Prefs::Close();
    eng::Prefs::UseMemory();
    return rows;
}

// Every file of the folder, byte for byte.
std::map<std::string, std::string> Files(const fs::path& dir) {
    // The map sorts by file name, so two snapshots compare equal whatever order the folder is
    // listed in.
    std::map<std::string, std::string> files;
    for (const auto& f : fs::directory_iterator(dir))
        files[f.path().filename().string()] = ReadAll(f.path());
    return files;
}

void ExpectSameRows(const savecode::Rows& a, const savecode::Rows& b) {
    // Rows are matched by position, so both stores must list their keys in the same order. Leaving
    // here on unequal sizes keeps b[i] within range.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].first, b[i].first);
        EXPECT_TRUE(eng::SamePrefValue(a[i].second, b[i].second)) << a[i].first;
    }
}

}  // namespace

TEST(SaveTransfer, APlayedStoreMovesToAnEmptyFolderWithEveryRow) {
    TempDir dir("save-transfer");
    GameRun played = RunGame(
        dir / "from",
        "--replay " + (kScripts / "reward_chest_video.replay").string() + " --frames 700", [] {
            eng::Prefs::SetInt("FlyADTimer", 400);
            eng::Prefs::SetInt("Coin", 1234);
            // A string beside the whole numbers, so that the transfer has to carry more than one
            // type of value.
            eng::Prefs::SetString("lastDay", "2026/12/24 08:00:00");
        });
    ASSERT_EQ(played.status, 0) << played.log;
    const fs::path code = dir / "code.txt";
    GameRun out = RunGame(dir / "from", "--export-save " + code.string());
    ASSERT_EQ(out.status, 0) << out.log;
    GameRun in = RunGame(dir / "to", "--import-save " + code.string());
    ASSERT_EQ(in.status, 0) << in.log;

    const savecode::Rows from = StoreRows(dir / "from");
    // Two empty stores would also compare equal, so the source must first be shown to hold rows.
    EXPECT_GT(from.size(), 10u) << "the run wrote its progress";
    ExpectSameRows(StoreRows(dir / "to"), from);
}

TEST(SaveTransfer, AChangedCharacterIsRefusedAndTheTargetStaysByteForByte) {
    TempDir dir("save-refused");
    ASSERT_EQ(RunGame(dir / "from", "--frames 30", [] { eng::Prefs::SetInt("Coin", 99); }).status,
              0);
    const fs::path code = dir / "code.txt";
    ASSERT_EQ(RunGame(dir / "from", "--export-save " + code.string()).status, 0);
    // The target holds 5 coins against 99 in the source, so the checks below can tell which store
    // they are reading.
    ASSERT_EQ(RunGame(dir / "to", "--frames 30", [] { eng::Prefs::SetInt("Coin", 5); }).status, 0);

    std::string text = ReadAll(code);
    const size_t at = text.size() / 2;
    // Swapping in 'A', or 'B' where an 'A' already stands, changes the character in every case.
    // The length stays the same, so only the content can give the damage away.
    text[at] = text[at] == 'A' ? 'B' : 'A';
    const fs::path bad = dir / "bad.txt";
    std::ofstream(bad) << text;
    // Taken after the target's own run, so any difference later comes from the imports.
    const auto before = Files(dir / "to");
    GameRun refused = RunGame(dir / "to", "--import-save " + bad.string());
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.log.find("refused: damaged"), std::string::npos) << refused.log;
    EXPECT_EQ(Files(dir / "to"), before);

    GameRun missing = RunGame(dir / "to", "--import-save " + (dir / "none.txt").string());
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(Files(dir / "to"), before);

    // The good code replaces it, and the store as it was is the newest backup.
    ASSERT_EQ(RunGame(dir / "to", "--import-save " + code.string()).status, 0);
    fs::create_directories(dir / "old");
    // OpenFile takes a folder, so the backup is copied into one of its own under the store's usual
    // file name. Its 5 coins show that it holds the target as it was before the good import.
    fs::copy_file(dir / "to/prefs.sqlite.bak1", dir / "old/prefs.sqlite");
    eng::Prefs::OpenFile((dir / "old").string());
    EXPECT_EQ(eng::Prefs::GetInt("Coin"), 5);
    eng::Prefs::Close();
    eng::Prefs::UseMemory();
    ExpectSameRows(StoreRows(dir / "to"), StoreRows(dir / "from"));
}
