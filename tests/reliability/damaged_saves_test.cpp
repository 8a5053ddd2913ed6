// Damaged saves against the real binary: a store that played once (so it has
// a backup), then damaged one way per case, then the game started on it.
// Each case says what the player must get: the newest good backup restored,
// a fresh start, or the same progress with the damaged part set aside; in
// every case the game plays its frames, exits 0, and one error line names
// what was wrong.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

#include "engine/prefs/prefs.h"
#include "support/game_run.h"

using namespace testsupport;

namespace {

constexpr int kSavedCoin = 4321;

std::string Store(const fs::path& dir) {
    return (dir / "prefs.sqlite").string();
}

void Overwrite(const fs::path& file, size_t at, const std::string& bytes) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(at));
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

/// Edits the store with SQL the game itself would never run (the sqlite3 shell).
void Sql(const fs::path& dir, const std::string& sql) {
    const std::string cmd = "sqlite3 '" + Store(dir) + "' \"" + sql + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

/// One answer of `sql` on the store, or "" (with a test failure) when it gives none.
std::string Ask(const fs::path& dir, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string answer;
    if (sqlite3_open_v2(Store(dir).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            answer = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        else
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return answer;
}

/// Changes the key "Coin" to "Coim" in the key index only, not in its row: the file still
/// opens and reads, and only a full check (not quick_check) sees the damage; writes then fail.
void DamageKeyIndex(const fs::path& dir) {
    const int pageSize = std::stoi(Ask(dir, "PRAGMA page_size"));
    const int root = std::stoi(
        Ask(dir, "SELECT rootpage FROM sqlite_master WHERE name LIKE 'sqlite_autoindex_prefs%'"));
    std::string page(static_cast<size_t>(pageSize), '\0');
    const std::streamoff at = static_cast<std::streamoff>(root - 1) * pageSize;
    {
        std::ifstream in(Store(dir), std::ios::binary);
        in.seekg(at);
        in.read(page.data(), pageSize);
    }
    for (size_t i = page.find("Coin"); i != std::string::npos; i = page.find("Coin", i + 1))
        page[i + 3] = 'm';
    Overwrite(Store(dir), static_cast<size_t>(at), page);
    ASSERT_EQ(Ask(dir, "PRAGMA quick_check"), "ok") << "quick_check alone must miss it";
    ASSERT_NE(Ask(dir, "PRAGMA integrity_check"), "ok");
}

/// The label text of the coin counter in the dump, or "" when absent.
std::string CoinShown(const fs::path& dumpFile) {
    const nlohmann::json dump = nlohmann::json::parse(ReadAll(dumpFile), nullptr, false);
    if (dump.is_discarded()) return "";
    for (const auto& o : dump["objects"]) {
        const std::string path = o["path"];
        if (path.size() >= 8 && path.ends_with("/UI_Coin") && o.contains("text")) return o["text"];
    }
    return "";
}

/// Whether the dump holds the tip that says nothing of this session is saved.
bool UnsavedTipShown(const fs::path& dumpFile) {
    return ReadAll(dumpFile).find("无法存档，本次进度不会保存") != std::string::npos;
}

/// Failures recorded so far in the running test.
int FailuresSoFar() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

int PrefsErrors(const std::string& log) {
    int n = 0;
    size_t at = 0;
    while ((at = log.find("[error] prefs", at)) != std::string::npos) {
        ++n;
        ++at;
    }
    return n;
}

/// A store that has been played once: the coins saved and a backup written.
void PlayedStore(const fs::path& dir) {
    GameRun first = RunGame(dir, "--frames 10", [] { eng::Prefs::SetInt("Coin", kSavedCoin); });
    ASSERT_EQ(first.status, 0) << first.log;
    ASSERT_TRUE(fs::exists(Store(dir) + ".bak1"));
}

enum class Outcome {
    Restored,    // the backup's progress, the damaged file moved aside
    Kept,        // the same progress: only a side file was bad
    KeyDefault,  // the same progress but the one bad key, which starts over
    Fresh,       // a new game
};

struct Case {
    const char* what;
    std::function<void(const fs::path&)> damage;
    Outcome outcome;
    int errorLines;      // "[error] prefs" lines the run logs
    const char* needle;  // what the log must name
};

bool IsRoot() {
    return ::geteuid() == 0;
}

}  // namespace

TEST(DamagedSaves, EachDamageGivesThePlayerTheirProgressOrAFreshStartWithOneLine) {
    const Case cases[] = {
        {"truncated to half",
         [](const fs::path& d) { fs::resize_file(Store(d), fs::file_size(Store(d)) / 2); },
         Outcome::Restored, 1, "restored from"},
        {"truncated to nothing", [](const fs::path& d) { fs::resize_file(Store(d), 0); },
         Outcome::Restored, 1, "is empty"},
        {"header garbage", [](const fs::path& d) { Overwrite(Store(d), 0, std::string(100, 'x')); },
         Outcome::Restored, 1, "restored from"},
        // SQLite opens a file of a later write version read-only: it would read, then fail
        // every write.
        {"a write version no SQLite of ours writes",
         [](const fs::path& d) { Overwrite(Store(d), 18, "\x03"); }, Outcome::Restored, 1,
         "file format versions"},
        {"every page after the first zeroed",
         [](const fs::path& d) {
             Overwrite(Store(d), 4096, std::string(fs::file_size(Store(d)) - 4096, '\0'));
         },
         Outcome::Restored, 1, "restored from"},
        {"garbage -wal",
         [](const fs::path& d) { WriteBytes(Store(d) + "-wal", std::string(5000, 'w')); },
         Outcome::Kept, 1, "-wal"},
        {"a directory as -wal", [](const fs::path& d) { fs::create_directory(Store(d) + "-wal"); },
         Outcome::Kept, 1, "-wal"},
        {"a directory as -shm", [](const fs::path& d) { fs::create_directory(Store(d) + "-shm"); },
         Outcome::Kept, 1, "is a directory"},
        {"garbage -shm",
         [](const fs::path& d) { WriteBytes(Store(d) + "-shm", std::string(32768, 's')); },
         Outcome::Kept, 0, ""},
        {"a key index that disagrees with its rows", DamageKeyIndex, Outcome::Restored, 1,
         "integrity_check"},
        {"wrong schema",
         [](const fs::path& d) {
             Sql(d, "DROP TABLE prefs; CREATE TABLE prefs(k, v); INSERT INTO prefs VALUES (1, 2);");
         },
         Outcome::Restored, 1, "restored from"},
        {"a kind the store does not know",
         [](const fs::path& d) {
             Sql(d,
                 "PRAGMA ignore_check_constraints=1; UPDATE prefs SET kind='blob' WHERE "
                 "key='RealAccount';");
         },
         Outcome::Restored, 1, "CHECK constraint"},
        {"an int key holding text",
         [](const fs::path& d) { Sql(d, "UPDATE prefs SET value='lots' WHERE key='Coin';"); },
         Outcome::KeyDefault, 0, "skipped key 'Coin'"},
        {"damaged with every backup damaged too",
         [](const fs::path& d) {
             WriteBytes(Store(d), "not a database");
             for (int n = 1; n <= 3; ++n)
                 if (fs::exists(Store(d) + ".bak" + std::to_string(n)))
                     WriteBytes(Store(d) + ".bak" + std::to_string(n), "not a database either");
         },
         Outcome::Fresh, 1, "starting from defaults"},
    };
    int handled = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int failures = FailuresSoFar();
        TempDir dir("damaged");
        const fs::path save = dir / "save";
        PlayedStore(save);
        c.damage(save);
        GameRun run = RunGame(save, "--frames 30 --dump " + (dir / "dump.json").string());
        EXPECT_EQ(run.status, 0) << run.log;
        EXPECT_EQ(PrefsErrors(run.log), c.errorLines) << run.log;
        EXPECT_NE(run.log.find(c.needle), std::string::npos) << run.log;
        const bool lost = c.outcome == Outcome::Fresh || c.outcome == Outcome::KeyDefault;
        const std::string coin = lost ? "0" : std::to_string(kSavedCoin);
        EXPECT_EQ(CoinShown(dir / "dump.json"), coin) << run.log;
        EXPECT_FALSE(UnsavedTipShown(dir / "dump.json")) << "the store is saving";
        // The game goes on saving to a sound file: a second run reads it cleanly.
        GameRun again = RunGame(save, "--frames 5");
        EXPECT_EQ(again.status, 0);
        EXPECT_EQ(PrefsErrors(again.log), 0) << again.log;
        handled += FailuresSoFar() == failures;
    }
    std::printf("damaged saves: %d of %zu store cases handled\n", handled, std::size(cases));
}

TEST(DamagedSaves, AFolderThatCannotBeWrittenKeepsTheGamePlayingInMemory) {
    struct Folder {
        const char* what;
        std::function<bool(const fs::path&)> make;  // false: the machine cannot do it
    } folders[] = {
        {"a file where the folder should be",
         [](const fs::path& p) {
             WriteBytes(p, "a file");
             return true;
         }},
        {"an unreadable folder",
         [](const fs::path& p) {
             fs::create_directories(p);
             fs::permissions(p, fs::perms::none);
             return !IsRoot();  // root reads it anyway
         }},
        {"a read-only folder",
         [](const fs::path& p) {
             fs::create_directories(p);
             if (IsRoot()) return ::mount("tmpfs", p.c_str(), "tmpfs", MS_RDONLY, "size=1m") == 0;
             fs::permissions(p, fs::perms::owner_read | fs::perms::owner_exec);
             return true;
         }},
    };
    int handled = 0, skipped = 0;
    for (const Folder& f : folders) {
        SCOPED_TRACE(f.what);
        const int failures = FailuresSoFar();
        TempDir dir("unwritable");
        const fs::path save = dir / "save";
        if (!f.make(save)) {
            std::printf("not run here: %s (running as root, which reads and writes it anyway)\n",
                        f.what);
            ++skipped;
            continue;
        }
        GameRun run = RunGame(save, "--frames 30 --dump " + (dir / "dump.json").string());
        ::umount(save.c_str());
        std::error_code ec;
        fs::permissions(save, fs::perms::owner_all, ec);
        EXPECT_EQ(run.status, 0) << run.log;
        EXPECT_EQ(PrefsErrors(run.log), 1) << run.log;
        EXPECT_EQ(CoinShown(dir / "dump.json"), "0") << run.log;
        EXPECT_TRUE(UnsavedTipShown(dir / "dump.json")) << "the player is told nothing is saved";
        handled += FailuresSoFar() == failures;
    }
    std::printf("damaged saves: %d of %zu folder cases handled, %d skipped here\n", handled,
                std::size(folders), skipped);
}

TEST(DamagedSaves, AStoreOnAFullDiskIsLeftInPlaceAndKeepsItsProgress) {
    if (!IsRoot()) GTEST_SKIP() << "mounting a small disk needs root";
    TempDir dir("fulldisk");
    const fs::path save = dir / "save";
    fs::create_directories(save);
    if (::mount("tmpfs", save.c_str(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "this machine cannot mount a small tmpfs";
    PlayedStore(save);
    {
        // Fill the disk to the last block, as a phone's full storage is.
        std::ofstream fill(save / "fill", std::ios::binary);
        const std::string block(4096, '\0');
        while (fill.write(block.data(), block.size())) {
        }
    }
    GameRun full = RunGame(save, "--frames 30 --dump " + (dir / "full.json").string());
    EXPECT_EQ(full.status, 0) << full.log;
    EXPECT_TRUE(UnsavedTipShown(dir / "full.json")) << "the player is told nothing is saved";
    EXPECT_TRUE(fs::exists(Store(save))) << "the store was moved aside:\n" << full.log;
    fs::remove(save / "fill");
    GameRun freed = RunGame(save, "--frames 10 --dump " + (dir / "dump.json").string());
    ::umount(save.c_str());
    EXPECT_EQ(freed.status, 0) << freed.log;
    EXPECT_EQ(CoinShown(dir / "dump.json"), std::to_string(kSavedCoin))
        << "the progress is still there once the disk has room:\n"
        << freed.log;
    EXPECT_FALSE(UnsavedTipShown(dir / "dump.json")) << "saving again";
}
