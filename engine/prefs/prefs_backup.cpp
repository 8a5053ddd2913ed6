#include "engine/prefs/prefs_backup.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/prefs/prefs_check.h"
#include "engine/prefs/prefs_paths.h"
#include "engine/prefs/sqlite_handle.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr const char kRowsByKeySql[] = "SELECT key, kind, value FROM prefs ORDER BY key";

// Same storage class and the same bytes: 1 and 1.0, or "1" and 1, are different rows.
bool SameColumn(const SqliteStatement& a, const SqliteStatement& b, int col) {
    const int type = a.ColumnType(col);
    if (type != b.ColumnType(col)) return false;
    switch (type) {
        case SQLITE_NULL:
            return true;
        case SQLITE_INTEGER:
            return a.ColumnInt(col) == b.ColumnInt(col);
        case SQLITE_FLOAT: {
            const double x = a.ColumnDouble(col), y = b.ColumnDouble(col);
            return std::memcmp(&x, &y, sizeof x) == 0;
        }
        default:
            return a.ColumnText(col) == b.ColumnText(col);
    }
}

}  // namespace

bool BackupHoldsSameRows(SqliteDb& src, const std::string& backupPath) {
    std::error_code ec;
    if (!fs::exists(backupPath, ec) || !CheckPrefsFileBytes(backupPath, false).Usable())
        return false;
    SqliteDb backup;
    if (backup.Open(backupPath, SQLITE_OPEN_READONLY) != SQLITE_OK) return false;
    if (!CheckPrefsDatabase(backup, /*addTableIfEmpty=*/false).Usable()) return false;
    SqliteStatement ours, theirs;
    if (ours.Prepare(src, kRowsByKeySql) != SQLITE_OK ||
        theirs.Prepare(backup, kRowsByKeySql) != SQLITE_OK)
        return false;
    for (;;) {
        const int a = ours.Step(), b = theirs.Step();
        if (a == SQLITE_DONE && b == SQLITE_DONE) return true;
        if (a != SQLITE_ROW || b != SQLITE_ROW) return false;
        for (int col = 0; col < 3; ++col)
            if (!SameColumn(ours, theirs, col)) return false;
    }
}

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
