#pragma once
// Decides whether a preference file can be trusted before the store reads it,
// including the damage SQLite itself would accept quietly (an empty file, a
// torn tail, a write-ahead log it would throw away without a word).

#include <string>

namespace eng {

class SqliteDb;

struct PrefsCheck {
    enum class Verdict {
        Usable,
        Damaged,      // the file is bad: move it aside
        Unavailable,  // nothing wrong with the file, it just can't be used now (busy, no memory)
    };
    Verdict verdict = Verdict::Usable;
    /// For the log, completing "<path> ...": "is empty", "is not a database", ...
    std::string reason;
    bool Usable() const { return verdict == Verdict::Usable; }
};

/// Damaged when the file is empty, lacks an SQLite header or is shorter than its pages; the
/// size isn't judged with `walHasFrames` (missing pages may still be in the log).
PrefsCheck CheckPrefsFileBytes(const std::string& path, bool walHasFrames);

enum class WalState { Absent, Empty, Valid, Garbage };

struct WalCheck {
    WalState state = WalState::Absent;
    /// For Garbage, completing "<path> ...".
    std::string reason;
    /// Valid and holding at least one frame after its header.
    bool hasFrames = false;
};

/// Checks a -wal file's header and checksum as SQLite does on open (which silently drops a
/// log with a bad header, and fails to open at all on one it can't read).
WalCheck CheckWalFile(const std::string& walPath);

/// Runs PRAGMA integrity_check and the schema check on an open database. `addTableIfEmpty`
/// creates the prefs table in a valid database that has no tables yet.
PrefsCheck CheckPrefsDatabase(SqliteDb& db, bool addTableIfEmpty);

/// Turns an SQLite result code from reading a database into a verdict: corruption and
/// unreadable files are Damaged, contention and resource limits Unavailable.
PrefsCheck VerdictForSqliteError(int rc, const std::string& message);

}  // namespace eng
