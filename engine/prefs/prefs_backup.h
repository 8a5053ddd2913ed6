#pragma once
// Whole-file copies of the preference database, made with SQLite's online
// backup API so they are consistent even while the store is open, and the
// rotation of the numbered backups beside the file.

#include <string>

namespace eng {

class SqliteDb;

/// Writes a complete, self-contained copy of `src` (rollback-journal mode, no -wal needed) to
/// `destPath`, replacing any file there. Returns "" or what went wrong.
std::string WriteDatabaseCopy(SqliteDb& src, const std::string& destPath);

/// Copies `src` to a scratch file, shifts bak2->bak3 and bak1->bak2, and renames the copy to
/// bak1; a crash leaves each bak file whole or absent. Returns "" or what went wrong.
std::string WriteRotatingBackup(SqliteDb& src, const std::string& dir);

/// True when the backup at `backupPath` passes the checks a restore would make and holds
/// exactly the rows of `src`. Another copy of the same rows would only push an older, different
/// backup out of the rotation, so the open skips it.
bool BackupHoldsSameRows(SqliteDb& src, const std::string& backupPath);

/// Deletes `path` and the -journal, -wal and -shm files SQLite may have left beside it.
void RemoveDatabaseFiles(const std::string& path);

}  // namespace eng
