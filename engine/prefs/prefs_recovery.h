#pragma once
// Opening the preference file so that the game always gets a usable database:
// a damaged file is moved aside and replaced by the newest backup that passes
// the checks, or by an empty database when none does.

#include <string>

#include "engine/prefs/sqlite_handle.h"

namespace eng {

struct PrefsOpenResult {
    /// Open, checked and in WAL mode; closed when no file could be used at all.
    SqliteDb db;
    /// Empty after a clean open; otherwise the one error line that was logged.
    std::string report;
};

/// Opens dir/prefs.sqlite, creating it (whole, via a scratch file) when missing. Damaged files
/// and logs are renamed to prefs.sqlite.corrupt-<n>[-wal|-shm] and the newest good backup is
/// restored; whatever happened is logged as one error line and returned in `report`.
PrefsOpenResult OpenPrefsFile(const std::string& dir);

}  // namespace eng
