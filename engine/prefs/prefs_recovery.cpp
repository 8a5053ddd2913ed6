#include "engine/prefs/prefs_recovery.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/prefs_backup.h"
#include "engine/prefs/prefs_check.h"
#include "engine/prefs/prefs_paths.h"
#include "engine/prefs/prefs_schema.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Waiting only happens when another connection (a tool, a second store) holds the write lock.
// A frame must not stall on that: a commit that gives up stays queued and the next frame
// retries.
constexpr int kBusyTimeoutMs = 100;

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// True when the save folder has no room left to copy the store once. On such a disk
// SQLite fails to open even a sound store (it cannot size the log's index), and moving
// the store aside would leave nothing it could restore or create in its place.
bool NoRoomBeside(const std::string& dir, const std::string& main) {
    constexpr uintmax_t kSlackBytes = 256 * 1024;
    std::error_code ec;
    const fs::space_info space = fs::space(dir, ec);
    if (ec) return false;
    const uintmax_t size = fs::file_size(main, ec);
    return space.available < (ec ? 0 : size) + kSlackBytes;
}

struct Attempt {
    SqliteDb db;
    PrefsCheck check;
};

PrefsCheck SetConnectionPragmas(SqliteDb& db) {
    SqliteStatement mode;
    int rc = mode.Prepare(db, "PRAGMA journal_mode=WAL");
    if (rc == SQLITE_OK) rc = mode.Step();
    if (rc != SQLITE_ROW) return VerdictForSqliteError(rc, db.ErrorMessage());
    if (std::string got = mode.ColumnText(0); got != "wal") {
        // Some file systems can't hold the shared-memory index. A rollback journal is just as
        // safe, only slower, so carry on.
        Log::Warn("prefs: journal mode is '{}' instead of 'wal'", got);
    }
    mode.Finalize();
    // NORMAL in WAL mode: a commit is safe from a killed process at once and from power loss
    // after the next checkpoint. The automatic checkpoint is off because it stalls whichever
    // frame happens to cross the threshold; the store's WalCheckpointer thread does that work
    // beside the frames, and the game checkpoints fully at scene changes.
    //
    // The schema's CHECK on `kind` guards the file against other writers (tools, hand edits).
    // This connection only ever binds kinds from PrefKindName(), and evaluating the IN list
    // builds a scratch b-tree per upsert: about 90 KB allocated and freed every key, every
    // frame. So this connection skips it; the checks above have already run.
    for (const char* sql : {"PRAGMA synchronous=NORMAL", "PRAGMA wal_autocheckpoint=0",
                            "PRAGMA ignore_check_constraints=ON"}) {
        rc = db.Exec(sql);
        if (rc != SQLITE_OK) return VerdictForSqliteError(rc, db.ErrorMessage());
    }
    return {};
}

// Opens `path` read-write and runs every check on it; on success it is ready for the store.
Attempt OpenChecked(const std::string& path, bool walHasFrames) {
    Attempt a;
    a.check = CheckPrefsFileBytes(path, walHasFrames);
    if (!a.check.Usable()) return a;
    int rc = a.db.Open(path, SQLITE_OPEN_READWRITE);
    if (rc != SQLITE_OK) {
        a.check = VerdictForSqliteError(rc, a.db.ErrorMessage());
        return a;
    }
    sqlite3_busy_timeout(a.db.Get(), kBusyTimeoutMs);
    a.check = CheckPrefsDatabase(a.db, /*addTableIfEmpty=*/true);
    if (a.check.Usable()) a.check = SetConnectionPragmas(a.db);
    if (!a.check.Usable()) a.db.Close();
    return a;
}

// Builds a new empty database beside `path` and renames it into place, so prefs.sqlite never
// exists half-created (an empty prefs.sqlite always means lost data).
std::string CreateFresh(const std::string& path) {
    const std::string scratch = path + ".new";
    RemoveDatabaseFiles(scratch);
    {
        SqliteDb db;
        if (db.Open(scratch, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != SQLITE_OK)
            return fmt::format("cannot create {} ({})", scratch, db.ErrorMessage());
        if (db.Exec(kPrefsTableSql) != SQLITE_OK) {
            std::string why = db.ErrorMessage();
            db.Close();
            RemoveDatabaseFiles(scratch);
            return fmt::format("cannot create {} ({})", scratch, why);
        }
    }
    std::error_code ec;
    fs::rename(scratch, path, ec);
    if (ec) {
        RemoveDatabaseFiles(scratch);
        return fmt::format("cannot create {} ({})", path, ec.message());
    }
    return {};
}

// Renames the log (and index) of the main file, and the main file itself when `withMain`, to
// the first free corrupt-<n> names. A log left behind would be replayed into whatever
// database takes the name next, so one that can't be moved is deleted, and failing that the
// whole move fails.
// The first corrupt-<n> name with no file of that set (main, log or index) yet.
std::string FreeCorruptPath(const std::string& dir) {
    int n = 1;
    while (Exists(PrefsCorruptPath(dir, n)) || Exists(PrefsCorruptPath(dir, n) + "-wal") ||
           Exists(PrefsCorruptPath(dir, n) + "-shm"))
        ++n;
    return PrefsCorruptPath(dir, n);
}

// Renames `from` to `to`, or failing that deletes it (a directory with all it holds).
bool MoveOrRemove(const std::string& from, const std::string& to, std::string& error) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) return true;
    fs::remove_all(from, ec);
    if (!ec) return true;
    error = fmt::format("cannot move {} aside ({})", from, ec.message());
    return false;
}

bool MoveAside(const std::string& dir, bool withMain, std::string& movedTo, std::string& error) {
    const std::string main = PrefsFilePath(dir);
    const std::string target = FreeCorruptPath(dir);
    std::error_code ec;
    if (withMain) {
        fs::rename(main, target, ec);
        if (ec) {
            error = fmt::format("cannot move {} aside ({})", main, ec.message());
            return false;
        }
        movedTo = target;
    } else {
        movedTo = target + "-wal";
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string from = main + suffix;
        if (Exists(from) && !MoveOrRemove(from, target + suffix, error)) return false;
    }
    return true;
}

// What the shared-memory index is when it is not a regular file ("a directory"), else "".
// SQLite cannot map such an index and then opens the store read-only, for good. The index
// only mirrors the log and is rebuilt from it when missing, so it can always go.
std::string BadIndexKind(const std::string& shmPath) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(shmPath, ec);
    if (ec || !fs::exists(st) || fs::is_regular_file(st)) return {};
    if (fs::is_directory(st)) return "a directory";
    if (fs::is_symlink(st)) return "a symbolic link";
    return "a special file";
}

// Restores `backup` over dir/prefs.sqlite when it passes every check. Returns the open
// result, or a closed db with `why` describing what was wrong with the backup.
Attempt RestoreFrom(const std::string& backup, const std::string& main, std::string& why) {
    Attempt result;
    result.check.verdict = PrefsCheck::Verdict::Damaged;
    PrefsCheck bytes = CheckPrefsFileBytes(backup, false);
    if (!bytes.Usable()) {
        why = bytes.reason;
        return result;
    }
    {
        SqliteDb src;
        int rc = src.Open(backup, SQLITE_OPEN_READONLY);
        if (rc != SQLITE_OK) {
            why = VerdictForSqliteError(rc, src.ErrorMessage()).reason;
            return result;
        }
        PrefsCheck check = CheckPrefsDatabase(src, /*addTableIfEmpty=*/false);
        if (!check.Usable()) {
            why = check.reason;
            return result;
        }
        const std::string scratch = main + ".new";
        if (std::string error = WriteDatabaseCopy(src, scratch); !error.empty()) {
            why = error;
            return result;
        }
        std::error_code ec;
        fs::rename(scratch, main, ec);
        if (ec) {
            RemoveDatabaseFiles(scratch);
            why = fmt::format("cannot be copied into place ({})", ec.message());
            return result;
        }
    }
    result = OpenChecked(main, false);
    if (!result.check.Usable()) {
        why = "was copied but the copy " + result.check.reason;
        RemoveDatabaseFiles(main);
    }
    return result;
}

std::string Join(const std::vector<std::string>& parts) {
    std::string line = "prefs: ";
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) line += "; ";
        line += parts[i];
    }
    // SQLite's messages (integrity_check's above all) may span lines; the report must stay one.
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    return line;
}

}  // namespace

PrefsOpenResult OpenPrefsFile(const std::string& dir) {
    PrefsOpenResult result;
    std::vector<std::string> steps;
    auto finish = [&](Attempt attempt) {
        if (attempt.check.Usable() && attempt.db.IsOpen()) result.db = std::move(attempt.db);
        if (!steps.empty()) {
            // One line for the whole story, so the log says in one place what the player lost.
            result.report = Join(steps);
            Log::Error("{}", result.report);
        }
        return std::move(result);
    };
    auto fail = [&](std::string what) {
        steps.push_back(std::move(what));
        steps.push_back("nothing will be saved this session");
        return finish(Attempt{});
    };

    const std::string main = PrefsFilePath(dir);
    const std::string wal = main + "-wal";
    // Scratch files of a create, restore or backup that was interrupted are never the state.
    RemoveDatabaseFiles(main + ".new");
    RemoveDatabaseFiles(main + ".bak-new");

    const bool mainExists = Exists(main);
    WalCheck walCheck = CheckWalFile(wal);
    bool walMoved = false;
    // A log with frames but no database would be replayed into the fresh one created below.
    const bool orphanLog = !mainExists && walCheck.state == WalState::Valid;
    if (walCheck.state == WalState::Garbage || orphanLog) {
        const std::string why =
            walCheck.state == WalState::Garbage ? walCheck.reason : "has no prefs.sqlite beside it";
        std::string movedTo, error;
        if (!MoveAside(dir, /*withMain=*/false, movedTo, error)) return fail(error);
        steps.push_back(fmt::format("{} {}; moved it to {}", wal, why, movedTo));
        walCheck = WalCheck{};
        walMoved = true;
    }

    const std::string shm = main + "-shm";
    if (std::string kind = BadIndexKind(shm); !kind.empty()) {
        // Only the index moves: the log beside it may hold committed frames.
        const std::string target = FreeCorruptPath(dir) + "-shm";
        std::string error;
        if (!MoveOrRemove(shm, target, error)) return fail(error);
        steps.push_back(fmt::format("{} is {}, not a regular file; {}", shm, kind,
                                    Exists(target) ? "moved it to " + target : "deleted it"));
    }

    if (!mainExists) {
        // An empty log or a stale index without its database carries nothing.
        std::error_code ec;
        fs::remove(wal, ec);
        fs::remove(main + "-shm", ec);
        if (std::string error = CreateFresh(main); !error.empty()) return fail(error);
        Attempt fresh = OpenChecked(main, false);
        if (!fresh.check.Usable()) return fail(fmt::format("new {} {}", main, fresh.check.reason));
        return finish(std::move(fresh));
    }

    Attempt attempt = OpenChecked(main, walCheck.hasFrames);
    if (attempt.check.Usable()) {
        if (walMoved) steps.push_back(fmt::format("kept {} as of its last checkpoint", main));
        return finish(std::move(attempt));
    }
    if (attempt.check.verdict == PrefsCheck::Verdict::Unavailable)
        return fail(fmt::format("{} {}; left it in place", main, attempt.check.reason));
    if (NoRoomBeside(dir, main))
        return fail(
            fmt::format("{} {} with the disk full; left it in place", main, attempt.check.reason));

    std::string movedTo, error;
    if (!MoveAside(dir, /*withMain=*/true, movedTo, error))
        return fail(fmt::format("{} {}; {}", main, attempt.check.reason, error));
    steps.push_back(fmt::format("{} {}; moved it to {}", main, attempt.check.reason, movedTo));

    std::vector<std::string> rejected;
    for (int n = 1; n <= kPrefsBackupCount; ++n) {
        const std::string backup = PrefsBackupPath(dir, n);
        if (!Exists(backup)) continue;
        std::string why;
        Attempt restored = RestoreFrom(backup, main, why);
        if (restored.check.Usable()) {
            std::string line = fmt::format("restored from {}", backup);
            for (const std::string& r : rejected) line += fmt::format(" ({})", r);
            steps.push_back(std::move(line));
            return finish(std::move(restored));
        }
        rejected.push_back(fmt::format("{} {}", backup, why));
    }

    std::string line = "no usable backup, starting from defaults";
    for (const std::string& r : rejected) line += fmt::format(" ({})", r);
    steps.push_back(std::move(line));
    if (std::string createError = CreateFresh(main); !createError.empty()) return fail(createError);
    Attempt fresh = OpenChecked(main, false);
    if (!fresh.check.Usable()) return fail(fmt::format("new {} {}", main, fresh.check.reason));
    return finish(std::move(fresh));
}

}  // namespace eng
