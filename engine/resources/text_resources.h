#pragma once
// Text resources by path ("CsvLoad/WeaponHouse") from the data root, which
// `--data DIR` can point elsewhere so a modder or a test can swap tables.

#include <optional>
#include <string>

namespace eng::Resources {

/// Sets the folder text resources are read from.
void SetDataRoot(const std::string& dir);
const std::string& DataRoot();

/// The text of `path` (tried as given, then with .csv, .txt and .json), or
/// absent plus one error line naming the path. A candidate that is not a
/// regular file (a directory named like the table) is passed over; when no
/// candidate is a regular file, that refusal is the one line.
std::optional<std::string> LoadText(const std::string& path);

/// Reads a whole file through SDL's RWops (works inside an Android APK too);
/// absent when it cannot be read or is not a regular file (`refusal`, when
/// given, then says what it is). No log line: callers decide.
std::optional<std::string> ReadFile(const std::string& file, std::string* refusal = nullptr);

}  // namespace eng::Resources
