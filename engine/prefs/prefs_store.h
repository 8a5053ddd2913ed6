#pragma once
// A typed key-value store for settings and progress. Reads come from memory;
// writes change memory at once and are queued, and Commit() writes the queue
// to SQLite in one transaction, so a killed process keeps whole frames only.
// Main thread only; while a file is open, a WalCheckpointer thread of its own
// keeps the write-ahead log short.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/prefs/prefs_value.h"
#include "engine/prefs/sqlite_handle.h"
#include "engine/prefs/wal_checkpointer.h"

namespace eng {

/// Commits skipped between two attempts while the storage is full: about a second of frames,
/// so a full disk costs a failing write once a second rather than every frame.
inline constexpr int kFullStorageRetryCommits = 60;

class PrefsStore {
public:
    /// Starts as an empty in-memory store.
    PrefsStore();
    /// Same as Close().
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    /// Closes what was open, then opens or creates dir/prefs.sqlite, repairing a damaged file
    /// (see LastRecoveryReport()), and starts the background checkpointer. False, with one
    /// error line, when no file can be used.
    bool OpenFile(const std::string& dir);
    /// Log size in pages at which the background checkpointer copies the log into the file and
    /// starts it over; 0 runs no checkpointer (the log then grows until Checkpoint()). Applies
    /// from the next OpenFile().
    void SetWalPagesPerCheckpoint(int pages) { m_walPagesPerCheckpoint = pages; }
    /// Closes whatever was open and starts empty, in memory; nothing is written anywhere.
    void UseMemory();
    /// Commits, checkpoints and closes the file. The store is then empty and in memory.
    void Close();

    /// True while changes go to a file.
    bool IsFile() const { return m_db.IsOpen(); }
    /// dir/prefs.sqlite while open, else "".
    const std::string& FilePath() const { return m_path; }

    /// The stored value, or `def` when the key is missing or holds another type (the latter
    /// logs a warning naming the key and both types).
    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0.f) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;

    /// Stores the value, replacing the key's previous value and type. Queued for Commit().
    void SetInt(const std::string& key, int value);
    /// As SetInt; NaN is refused with a warning (SQLite would store it as NULL).
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    /// True when the key holds a value of any type.
    bool HasKey(const std::string& key) const;
    /// Every key and its value, sorted by key (the rows a commit would leave in the file).
    std::vector<std::pair<std::string, PrefValue>> Entries() const;
    /// Kind of the stored value, or nullopt when the key is missing.
    std::optional<PrefKind> KindOf(const std::string& key) const;
    /// Removes the key; queued for Commit().
    void DeleteKey(const std::string& key);
    /// Removes every key; queued for Commit().
    void DeleteAll();

    /// Writes every change since the last commit in one transaction; no-op when nothing
    /// changed. On failure returns false and keeps the changes queued for the next call.
    /// When the storage is full, the log is folded into the file and started over, which
    /// frees its space, and the commit is tried once more; while it still fails for space,
    /// later calls try again only every kFullStorageRetryCommits calls (the queue keeps the
    /// latest values meanwhile).
    /// Never waits for the background checkpointer: while it finishes a pass (milliseconds,
    /// once per log's worth of frames) the changes stay queued, HasPendingChanges() stays
    /// true, and the next call writes them with that frame's, still as one transaction.
    bool Commit();
    /// Commits, then moves the write-ahead log into the database file and empties the log.
    /// Waits for a background pass in progress.
    bool Checkpoint();
    /// Commits, then writes prefs.sqlite.bak1 and shifts older backups up to bak3.
    bool Backup();

    /// Called on the main thread, from a commit, once per opened file when saving fails because
    /// the storage is full even after the log was started over: progress is then held only in
    /// memory until space frees up. The handler returns whether it told the player; when it did
    /// not (nobody to show a tip yet), or no handler was set at the time, a later commit asks the
    /// handler set then. Empty removes it.
    void SetStorageFullHandler(std::function<bool()> handler) {
        m_storageFullHandler = std::move(handler);
    }
    /// True while the last commit failed because the storage is full.
    bool StorageFull() const { return m_storageFull; }

    /// True when Set/Delete calls are waiting for Commit().
    bool HasPendingChanges() const { return m_clearPending || !m_pending.empty(); }
    /// Empty, or the line logged at the last open about a damaged file and what was done.
    const std::string& LastRecoveryReport() const { return m_report; }

    /// The background checkpointer while a file is open and it could be started, else nullptr
    /// (for tests and benchmarks).
    WalCheckpointer* BackgroundCheckpointer() const { return m_checkpointer.get(); }
    /// Commits left for the next frame because the checkpointer was finishing a pass.
    int HeldCommits() const { return m_heldCommits; }

private:
    void Set(const std::string& key, PrefValue value);
    const PrefValue* Find(const std::string& key, PrefKind wanted) const;
    bool LoadRows(std::string& error);
    bool PrepareStatements(std::string& error);
    bool WriteQueued(std::string& error, int& rc);
    bool CommitNow();
    bool RestartLogForSpace();
    void TellStorageFull();
    void StartCheckpointer();
    void RequestCheckpoint();
    void ReportCheckpointFailure(const std::string& failure);
    void CloseDb();
    static int OnWalCommit(void* self, sqlite3* db, const char* schema, int logPages);

    std::unordered_map<std::string, PrefValue> m_values;
    // Queued changes by key: a value to upsert, or nullopt to delete. Only the last write of a
    // key in a frame matters, so repeated writes cost nothing extra at commit.
    std::unordered_map<std::string, std::optional<PrefValue>> m_pending;
    // DeleteAll() ran since the last commit: clear the table before applying m_pending.
    bool m_clearPending = false;
    bool m_commitFailing = false;
    // Saving fails for lack of space; commits skipped before the next attempt; the player has
    // been told (once per opened file) or is still to be told.
    bool m_storageFull = false;
    int m_fullRetryIn = 0;
    bool m_storageFullTold = false;
    bool m_storageFullToTell = false;
    std::function<bool()> m_storageFullHandler;
    std::string m_dir;
    std::string m_path;
    std::string m_report;
    int m_walPagesPerCheckpoint = kDefaultWalPagesPerCheckpoint;
    // The threshold the open file's checkpointer was started with; the log size after the last
    // commit, from SQLite's WAL hook; and the size at which the next pass is asked for.
    int m_checkpointEvery = 0;
    int m_walPages = 0;
    int m_nextCheckpointAt = 0;
    int m_heldCommits = 0;
    // The connection is declared before its statements so they are finalized first.
    SqliteDb m_db;
    SqliteStatement m_begin;
    SqliteStatement m_commit;
    SqliteStatement m_rollback;
    SqliteStatement m_upsert;
    SqliteStatement m_delete;
    SqliteStatement m_deleteAll;
    // Stopped before the statements and the connection go.
    std::unique_ptr<WalCheckpointer> m_checkpointer;
};

}  // namespace eng
