#pragma once
// Keeps the preference file's write-ahead log short while the game writes every
// frame. A second SQLite connection on its own thread copies the log into the
// database once the log has grown past a threshold, then starts the log over, so
// prefs.sqlite-wal stays about that size however long a scene lasts.
//
// The frame never waits for it. The bulk of a pass runs beside the commits
// (SQLite's PASSIVE checkpoint takes no lock a commit needs). The short finishing
// step must not overlap a commit, because SQLite only starts a log over when it is
// copied to its very end; while that step runs, commits are held back for the next
// frame instead of blocked. The thread also makes the commit that starts the log
// over, so the file sync SQLite does at that moment lands on it, not on a frame.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/prefs/sqlite_handle.h"

namespace eng {

/// Log size, in pages, at which the store asks for a background pass: 256 pages of 4 KiB is
/// about 1 MiB, some four seconds of frames that change a key at 60 fps.
inline constexpr int kDefaultWalPagesPerCheckpoint = 256;

class WalCheckpointer {
public:
    struct Stats {
        int passes = 0;    // passes finished, whatever their outcome
        int restarts = 0;  // passes that copied the whole log and started it over
        int failures = 0;  // passes SQLite reported an error for
    };

    /// Opens a second connection to the database at `path` (already in WAL mode) and starts
    /// the thread. nullptr, with `error` saying why, when SQLite was built without thread
    /// support or the connection or the thread can't be had.
    static std::unique_ptr<WalCheckpointer> Start(const std::string& path, std::string& error);
    /// Same as Stop().
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Called by the thread that writes the database (the game's main thread).

    /// Asks for one pass. Never blocks: false when the thread was busy with its own
    /// bookkeeping at that instant; ask again after the next commit. `failure` receives the
    /// line to log for passes that failed since the last report, or "".
    bool Request(std::string& failure);
    /// True when the writer may commit now; it must then call EndCommit(). False while the
    /// thread runs its finishing step: the commit should be left for the next frame.
    bool TryBeginCommit();
    void EndCommit();
    /// Waits for a pass in progress and keeps new ones from starting until Resume(). For the
    /// writer's own checkpoints, backups and close, which may take milliseconds anyway.
    void Pause();
    void Resume();
    /// As Request()'s `failure`, waiting for the lock if need be.
    std::string TakeFailure();
    /// Ends the thread after the pass in progress, if any, and closes its connection. A pass
    /// asked for but not started is dropped.
    void Stop();

    // For tests and benchmarks.

    /// Blocks until no pass is running or asked for (one asked for while paused doesn't count).
    void WaitUntilIdle();
    Stats GetStats() const;
    /// Runs `hook` on the thread at the start of every finishing step, while commits are held
    /// back; empty to remove it.
    void SetHoldHookForTest(std::function<void()> hook);

private:
    enum class Outcome { Copied, Restarted, Skipped, Failed };

    WalCheckpointer() = default;
    static int OnCommit(void* self, sqlite3* db, const char* schema, int logPages);
    void Run();
    Outcome RunPass(const std::function<void()>& hook, std::string& failure);
    int RestartLog();

    // Used only by the thread while it runs, and by Start() and Stop() around it.
    SqliteDb m_db;
    SqliteStatement m_readVersion;
    int m_lastCommitPages = 0;  // log size after this connection's last commit

    // Held by the writer around each commit and by the thread around its finishing step.
    std::mutex m_commitGate;

    // Guarded by m_mutex, which is never held across an SQLite call.
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;  // the thread waits here for work
    std::condition_variable m_idle;  // Pause() and WaitUntilIdle() wait here
    bool m_requested = false;
    bool m_running = false;
    bool m_stopping = false;
    int m_pauses = 0;
    bool m_failing = false;     // the last pass failed; only the first of a run is reported
    std::string m_failureLine;  // waiting to be taken by the writer
    Stats m_stats;
    std::function<void()> m_holdHook;

    // Started last by Start(), joined first by Stop().
    std::thread m_thread;
};

}  // namespace eng
