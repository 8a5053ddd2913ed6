#pragma once
// Helpers for the preference store tests: scratch folders, raw file bytes, and a
// direct SQLite view of the file so tests see what is really on disk rather
// than what the store says.

#include <map>
#include <string>

namespace prefstest {

/// A fresh folder under the system temp dir, deleted with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return m_path; }
    /// Path of `name` inside the folder.
    std::string File(const std::string& name) const;

private:
    std::string m_path;
};

bool FileExists(const std::string& path);
std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
/// `n` bytes from a fixed-seed generator, so failures reproduce.
std::string RandomBytes(size_t n, unsigned seed);
void CopyFile(const std::string& from, const std::string& to);

/// One row as SQLite stores it: the kind column, typeof(value) and the value's text.
struct RawRow {
    std::string kind;
    std::string type;
    std::string text;
    bool operator==(const RawRow&) const = default;
};

/// Every row of the prefs table in the database at `path`, read with a separate connection.
std::map<std::string, RawRow> ReadRawRows(const std::string& path);
/// Runs SQL on the database at `path` (created when missing); fails the test on error.
void ExecRaw(const std::string& path, const std::string& sql);
/// Number of committed transactions in a -wal file: frames whose header carries a commit
/// size, counted while their salts match the log header. 0 for a missing or empty log.
int WalCommitCount(const std::string& walPath);

}  // namespace prefstest
