#include "engine/prefs/prefs_backup.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "engine/prefs/prefs_paths.h"
#include "engine/prefs/sqlite_handle.h"

namespace eng {

namespace fs = std::filesystem;

void RemoveDatabaseFiles(const std::string& path) {
    std::error_code ec;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(path + suffix, ec);
}

std::string WriteDatabaseCopy(SqliteDb& src, const std::string& destPath) {
    RemoveDatabaseFiles(destPath);
    SqliteDb dest;
    int rc = dest.Open(destPath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (rc != SQLITE_OK) return fmt::format("cannot create {} ({})", destPath, dest.ErrorMessage());

    sqlite3_backup* backup = sqlite3_backup_init(dest.Get(), "main", src.Get(), "main");
    if (!backup) return fmt::format("cannot copy to {} ({})", destPath, dest.ErrorMessage());
    // The whole file in one step: it is small, and one step holds the source's read
    // transaction throughout, so the copy is a single consistent snapshot.
    rc = sqlite3_backup_step(backup, -1);
    int finishRc = sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE || finishRc != SQLITE_OK) {
        std::string why = dest.ErrorMessage();
        dest.Close();
        RemoveDatabaseFiles(destPath);
        return fmt::format("cannot copy to {} ({})", destPath, why);
    }
    // The copied header still says WAL. Switching the copy to a rollback journal makes it one
    // self-contained file that can be opened read-only, copied or mailed as it is.
    rc = dest.Exec("PRAGMA journal_mode=DELETE");
    dest.Close();
    if (rc != SQLITE_OK) {
        RemoveDatabaseFiles(destPath);
        return fmt::format("cannot finish {}", destPath);
    }
    return {};
}

std::string WriteRotatingBackup(SqliteDb& src, const std::string& dir) {
    const std::string scratch = PrefsFilePath(dir) + ".bak-new";
    std::string error = WriteDatabaseCopy(src, scratch);
    if (!error.empty()) return error;

    // Oldest first, so each rename lands on a name that was just vacated (or the oldest,
    // which is meant to go).
    std::error_code ec;
    for (int n = kPrefsBackupCount - 1; n >= 1; --n) {
        const std::string from = PrefsBackupPath(dir, n);
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, PrefsBackupPath(dir, n + 1), ec);
        if (ec) {
            RemoveDatabaseFiles(scratch);
            return fmt::format("cannot rotate {} ({})", from, ec.message());
        }
    }
    fs::rename(scratch, PrefsBackupPath(dir, 1), ec);
    if (ec) {
        RemoveDatabaseFiles(scratch);
        return fmt::format("cannot write {} ({})", PrefsBackupPath(dir, 1), ec.message());
    }
    return {};
}

}  // namespace eng
