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

/// Opens or creates dir/prefs.sqlite; a damaged file or log is renamed to corrupt-<n> and the
/// newest good backup restored, all told in one error line that is also returned in `report`.
PrefsOpenResult OpenPrefsFile(const std::string& dir);

}  // namespace eng
