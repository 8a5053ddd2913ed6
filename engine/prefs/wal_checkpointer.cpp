#include "engine/prefs/wal_checkpointer.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <system_error>
#include <utility>

namespace eng {

std::unique_ptr<WalCheckpointer> WalCheckpointer::Start(const std::string& path,
                                                        std::string& error) {
    // Two connections used from two threads rely on SQLite's own locking, which a build made
    // with SQLITE_THREADSAFE=0 leaves out.
    if (sqlite3_threadsafe() == 0) {
        error = "SQLite was built without thread support";
        return nullptr;
    }
    std::unique_ptr<WalCheckpointer> c(new WalCheckpointer());
    if (c->m_db.Open(path, SQLITE_OPEN_READWRITE) != SQLITE_OK) {
        error = fmt::format("cannot open a second connection ({})", c->m_db.ErrorMessage());
        return nullptr;
    }
    // No busy timeout: PASSIVE never waits anyway, and the one write (RestartLog) gives up
    // at once when a tool holds the write lock. NORMAL makes each pass sync the log before
    // copying it and the database before the log may start over, as SQLite's own checkpoints
    // do. This connection's own one-page commits must never checkpoint by themselves.
    for (const char* sql : {"PRAGMA synchronous=NORMAL", "PRAGMA wal_autocheckpoint=0"}) {
        if (c->m_db.Exec(sql) != SQLITE_OK) {
            error = fmt::format("cannot set up the second connection ({})", c->m_db.ErrorMessage());
            return nullptr;
        }
    }
    // Reading the mode also reads the file's header, which attaches the connection to the log.
    SqliteStatement mode;
    if (mode.Prepare(c->m_db, "PRAGMA journal_mode") != SQLITE_OK || mode.Step() != SQLITE_ROW) {
        error = fmt::format("cannot read the journal mode ({})", c->m_db.ErrorMessage());
        return nullptr;
    }
    if (std::string got = mode.ColumnText(0); got != "wal") {
        error = fmt::format("the file is in journal mode '{}', not 'wal'", got);
        return nullptr;
    }
    mode.Finalize();
    if (c->m_readVersion.Prepare(c->m_db, "PRAGMA user_version") != SQLITE_OK) {
        error = fmt::format("cannot prepare the second connection ({})", c->m_db.ErrorMessage());
        return nullptr;
    }
    // After the pragmas: wal_autocheckpoint installs a hook of its own.
    sqlite3_wal_hook(c->m_db.Get(), &WalCheckpointer::OnCommit, c.get());
    try {
        c->m_thread = std::thread(&WalCheckpointer::Run, c.get());
    } catch (const std::system_error& e) {
        error = fmt::format("cannot start a thread ({})", e.what());
        return nullptr;
    }
    return c;
}

WalCheckpointer::~WalCheckpointer() {
    Stop();
}

int WalCheckpointer::OnCommit(void* self, sqlite3*, const char*, int logPages) {
    static_cast<WalCheckpointer*>(self)->m_lastCommitPages = logPages;
    return SQLITE_OK;
}

bool WalCheckpointer::Request(std::string& failure) {
    std::unique_lock lock(m_mutex, std::try_to_lock);
    if (!lock.owns_lock()) return false;
    m_requested = true;
    failure = std::exchange(m_failureLine, {});
    lock.unlock();
    m_wake.notify_one();
    return true;
}

bool WalCheckpointer::TryBeginCommit() {
    return m_commitGate.try_lock();
}

void WalCheckpointer::EndCommit() {
    m_commitGate.unlock();
}

void WalCheckpointer::Pause() {
    std::unique_lock lock(m_mutex);
    ++m_pauses;
    m_idle.wait(lock, [&] { return !m_running; });
}

void WalCheckpointer::Resume() {
    {
        std::lock_guard lock(m_mutex);
        --m_pauses;
    }
    m_wake.notify_one();
}

std::string WalCheckpointer::TakeFailure() {
    std::lock_guard lock(m_mutex);
    return std::exchange(m_failureLine, {});
}

void WalCheckpointer::Stop() {
    if (m_thread.joinable()) {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    m_readVersion.Finalize();
    m_db.Close();
}

void WalCheckpointer::WaitUntilIdle() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [&] { return m_stopping || (!m_running && (!m_requested || m_pauses > 0)); });
}

WalCheckpointer::Stats WalCheckpointer::GetStats() const {
    std::lock_guard lock(m_mutex);
    return m_stats;
}

void WalCheckpointer::SetHoldHookForTest(std::function<void()> hook) {
    std::lock_guard lock(m_mutex);
    m_holdHook = std::move(hook);
}

void WalCheckpointer::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stopping || (m_requested && m_pauses == 0); });
        if (m_stopping) break;
        m_requested = false;
        m_running = true;
        const std::function<void()> hook = m_holdHook;
        lock.unlock();

        std::string failure;
        const Outcome outcome = RunPass(hook, failure);

        lock.lock();
        m_running = false;
        ++m_stats.passes;
        if (outcome == Outcome::Restarted) ++m_stats.restarts;
        if (outcome == Outcome::Failed) {
            ++m_stats.failures;
            if (!m_failing) m_failureLine = std::move(failure);
            m_failing = true;
        } else if (outcome != Outcome::Skipped) {
            m_failing = false;
        }
        m_idle.notify_all();
    }
    m_running = false;
    m_idle.notify_all();
}

WalCheckpointer::Outcome WalCheckpointer::RunPass(const std::function<void()>& hook,
                                                  std::string& failure) {
    sqlite3* db = m_db.Get();
    int logPages = 0;
    int copiedPages = 0;
    auto failed = [&](int rc, const char* step) {
        // BUSY: someone else (a tool) is checkpointing or writing; nothing is wrong.
        if ((rc & 0xff) == SQLITE_BUSY) return Outcome::Skipped;
        failure = fmt::format("{} failed ({})", step, sqlite3_errmsg(db));
        return Outcome::Failed;
    };

    // The bulk of the copying, beside the writer's commits: PASSIVE copies what the log held
    // when it began and takes no lock a commit needs.
    int rc =
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &copiedPages);
    if (rc != SQLITE_OK) return failed(rc, "copying the log");
    if (logPages <= 0) return Outcome::Copied;  // emptied by a checkpoint of the writer's

    // The commits made during the bulk pass are still uncopied, and a busy game commits every
    // frame, so without holding them back the log would never be found copied to its end and
    // would never start over. Holding them costs one copy of a few pages and the syncs.
    std::lock_guard hold(m_commitGate);
    if (hook) hook();
    rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &copiedPages);
    if (rc != SQLITE_OK) return failed(rc, "copying the end of the log");
    // An empty log needs nothing; a partly copied one means a reader (a tool) still uses
    // older pages, and the next pass tries again.
    if (logPages <= 0 || copiedPages < logPages) return Outcome::Copied;
    rc = RestartLog();
    if (rc != SQLITE_OK) return failed(rc, "starting the log over");
    // The commit appended to the log instead when a reader held on to it.
    return m_lastCommitPages <= logPages ? Outcome::Restarted : Outcome::Copied;
}

// SQLite starts a fully copied log over at the next commit, and the connection making that
// commit syncs the new log header: milliseconds on a phone. Committing here, while the writer
// is held back anyway, keeps that sync off the game's frame. The commit rewrites the header's
// user_version (unused by the game) with the value it already has.
int WalCheckpointer::RestartLog() {
    int rc = m_db.Exec("BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return rc;
    rc = m_readVersion.Step();
    if (rc == SQLITE_ROW) {
        const std::string sql = fmt::format("PRAGMA user_version={}", m_readVersion.ColumnInt(0));
        m_readVersion.Reset();
        rc = m_db.Exec(sql.c_str());
    } else {
        m_readVersion.Reset();
    }
    if (rc == SQLITE_OK) rc = m_db.Exec("COMMIT");
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(m_db.Get())) m_db.Exec("ROLLBACK");
    return rc;
}

}  // namespace eng
