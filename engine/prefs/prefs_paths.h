#pragma once
// Names of the files the preference store keeps in its directory: the database,
// SQLite's companions to it, the rotating backups and files moved aside.

#include <filesystem>
#include <string>

namespace eng {

/// How many rotating backups are kept (prefs.sqlite.bak1 newest .. bak3 oldest).
inline constexpr int kPrefsBackupCount = 3;

/// dir/prefs.sqlite
inline std::string PrefsFilePath(const std::string& dir) {
    return (std::filesystem::path(dir) / "prefs.sqlite").string();
}
/// dir/prefs.sqlite.bak<n>, n in 1..kPrefsBackupCount, 1 being the newest.
inline std::string PrefsBackupPath(const std::string& dir, int n) {
    return PrefsFilePath(dir) + ".bak" + std::to_string(n);
}
/// dir/prefs.sqlite.corrupt-<n>: where the n-th damaged file is moved.
inline std::string PrefsCorruptPath(const std::string& dir, int n) {
    return PrefsFilePath(dir) + ".corrupt-" + std::to_string(n);
}

}  // namespace eng
