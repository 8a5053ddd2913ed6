#include "engine/prefs/prefs_store.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/prefs/prefs_backup.h"
#include "engine/prefs/prefs_paths.h"
#include "engine/prefs/prefs_recovery.h"
#include "engine/prefs/prefs_schema.h"

namespace eng {
namespace {

// Runs a statement that returns no rows and makes it reusable at once; the bound key and value
// pointers are only read during the step.
int StepOnce(SqliteStatement& stmt) {
    int rc = stmt.Step();
    stmt.Reset();
    return rc;
}

// A commit's turn at the checkpointer's gate, never waited for; released however the commit
// ends. Always granted without a checkpointer.
class CommitTurn {
public:
    explicit CommitTurn(WalCheckpointer* c) : m_c(c), m_granted(!c || c->TryBeginCommit()) {}
    ~CommitTurn() {
        if (m_c && m_granted) m_c->EndCommit();
    }
    CommitTurn(const CommitTurn&) = delete;
    CommitTurn& operator=(const CommitTurn&) = delete;
    bool Granted() const { return m_granted; }

private:
    WalCheckpointer* m_c;
    bool m_granted;
};

// Keeps the background checkpointer idle for a checkpoint, backup or close: its locks would
// make a TRUNCATE checkpoint give up, and its finishing step would hold back the commit these
// begin with.
class CheckpointerPause {
public:
    explicit CheckpointerPause(WalCheckpointer* c) : m_c(c) {
        if (m_c) m_c->Pause();
    }
    ~CheckpointerPause() {
        if (m_c) m_c->Resume();
    }
    CheckpointerPause(const CheckpointerPause&) = delete;
    CheckpointerPause& operator=(const CheckpointerPause&) = delete;

private:
    WalCheckpointer* m_c;
};

}  // namespace

PrefsStore::PrefsStore() = default;

PrefsStore::~PrefsStore() {
    Close();
}

bool PrefsStore::OpenFile(const std::string& dir) {
    Close();
    m_report.clear();

    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        m_report = fmt::format("prefs: cannot create the save folder {} ({}); {}", dir,
                               ec.message(), "nothing will be saved this session");
        Log::Error("{}", m_report);
        return false;
    }

    PrefsOpenResult opened = OpenPrefsFile(dir);
    m_report = std::move(opened.report);
    if (!opened.db.IsOpen()) return false;  // OpenPrefsFile logged why
    m_db = std::move(opened.db);
    m_dir = dir;
    m_path = PrefsFilePath(dir);

    std::string error;
    if (!PrepareStatements(error) || !LoadRows(error)) {
        m_report = fmt::format("prefs: cannot read {} ({}); nothing will be saved this session",
                               m_path, error);
        Log::Error("{}", m_report);
        CloseDb();
        m_values.clear();
        m_dir.clear();
        m_path.clear();
        return false;
    }

    // Startup counts as a scene change: fold the last session's log into the file, so the
    // file alone is the whole state and the backup below matches it.
    sqlite3_wal_checkpoint_v2(m_db.Get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // Only a clean open is backed up. After a repair, the backups are what the repair came
    // from and may be needed again; rotating the restored copy in would push one out. Nor is a
    // file that the newest backup already holds row for row (a session that saved nothing):
    // the copy would cost a few file syncs and push out an older, different backup.
    if (m_report.empty() && !BackupHoldsSameRows(m_db, PrefsBackupPath(m_dir, 1))) {
        if (std::string backupError = WriteRotatingBackup(m_db, m_dir); !backupError.empty())
            Log::Warn("prefs: no backup made at open: {}", backupError);
    }
    StartCheckpointer();
    Log::Info("prefs: opened {} ({} keys)", m_path, m_values.size());
    return true;
}

void PrefsStore::StartCheckpointer() {
    m_checkpointEvery = m_walPagesPerCheckpoint;
    m_walPages = 0;
    m_nextCheckpointAt = m_checkpointEvery;
    m_heldCommits = 0;
    if (m_checkpointEvery <= 0) return;
    // Rollback-journal fallback (OpenPrefsFile warned about it): there is no log to keep short.
    SqliteStatement mode;
    if (mode.Prepare(m_db, "PRAGMA journal_mode") != SQLITE_OK || mode.Step() != SQLITE_ROW ||
        mode.ColumnText(0) != "wal")
        return;
    mode.Finalize();
    std::string error;
    m_checkpointer = WalCheckpointer::Start(m_path, error);
    if (!m_checkpointer) {
        Log::Warn("prefs: no background checkpoints for {} ({}); {}", m_path, error,
                  "its log grows until the next scene change");
        return;
    }
    sqlite3_wal_hook(m_db.Get(), &PrefsStore::OnWalCommit, this);
}

int PrefsStore::OnWalCommit(void* self, sqlite3*, const char*, int logPages) {
    auto* store = static_cast<PrefsStore*>(self);
    // Fewer pages than after the last commit: the log was started over.
    if (logPages < store->m_walPages) store->m_nextCheckpointAt = store->m_checkpointEvery;
    store->m_walPages = logPages;
    return SQLITE_OK;
}

void PrefsStore::RequestCheckpoint() {
    std::string failure;
    if (!m_checkpointer->Request(failure)) return;  // asked again after the next commit
    // When this pass can't start the log over (a tool is reading the file), ask again only
    // after another threshold's worth of pages, not every frame.
    m_nextCheckpointAt = m_walPages + m_checkpointEvery;
    ReportCheckpointFailure(failure);
}

void PrefsStore::ReportCheckpointFailure(const std::string& failure) {
    if (failure.empty()) return;
    Log::Warn("prefs: background checkpoint of {}: {}; its log grows until the next scene change",
              m_path, failure);
}

void PrefsStore::UseMemory() {
    Close();
    m_report.clear();
}

void PrefsStore::Close() {
    if (IsFile()) {
        Checkpoint();  // commits first
        if (HasPendingChanges())
            Log::Error("prefs: closing {} with {} unsaved changes", m_path, m_pending.size());
    }
    CloseDb();
    m_values.clear();
    m_pending.clear();
    m_clearPending = false;
    m_commitFailing = false;
    m_storageFull = false;
    m_fullRetryIn = 0;
    m_storageFullTold = false;
    m_storageFullToTell = false;
    m_dir.clear();
    m_path.clear();
}

void PrefsStore::CloseDb() {
    // The thread first: it must not be mid-pass when the file is closed, and its connection
    // must not be the last one, which would checkpoint and delete the log by itself.
    m_checkpointer.reset();
    for (SqliteStatement* s :
         {&m_begin, &m_commit, &m_rollback, &m_upsert, &m_delete, &m_deleteAll})
        s->Finalize();
    m_db.Close();
}

bool PrefsStore::PrepareStatements(std::string& error) {
    const std::pair<SqliteStatement*, const char*> statements[] = {
        {&m_begin, "BEGIN IMMEDIATE"},  // take the write lock up front, not halfway through
        {&m_commit, "COMMIT"},
        {&m_rollback, "ROLLBACK"},
        {&m_upsert, kPrefsUpsertSql},
        {&m_delete, kPrefsDeleteSql},
        {&m_deleteAll, kPrefsDeleteAllSql},
    };
    for (const auto& [stmt, sql] : statements) {
        if (stmt->Prepare(m_db, sql) != SQLITE_OK) {
            error = m_db.ErrorMessage();
            return false;
        }
    }
    return true;
}

bool PrefsStore::LoadRows(std::string& error) {
    SqliteStatement select;
    int rc = select.Prepare(m_db, kPrefsSelectAllSql);
    if (rc != SQLITE_OK) {
        error = m_db.ErrorMessage();
        return false;
    }
    std::string key, problem;
    while ((rc = select.Step()) == SQLITE_ROW) {
        std::optional<PrefValue> value = DecodePrefRow(select, key, problem);
        if (!value) {
            // One bad row (usually a hand edit) must not cost the player the rest. The row
            // stays on disk untouched until the key is written again or everything is deleted.
            Log::Warn("prefs: skipped key '{}' in {}: {}", key, m_path, problem);
            continue;
        }
        m_values.insert_or_assign(key, std::move(*value));
    }
    if (rc != SQLITE_DONE) {
        error = m_db.ErrorMessage();
        return false;
    }
    return true;
}

const PrefValue* PrefsStore::Find(const std::string& key, PrefKind wanted) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return nullptr;
    if (eng::KindOf(it->second) != wanted) {
        const PrefKind stored = eng::KindOf(it->second);
        Log::Warn("prefs: '{}' holds {} {} but was read as {}; using the default", key,
                  stored == PrefKind::Int ? "an" : "a", PrefKindName(stored), PrefKindName(wanted));
        return nullptr;
    }
    return &it->second;
}

int PrefsStore::GetInt(const std::string& key, int def) const {
    const PrefValue* v = Find(key, PrefKind::Int);
    return v ? std::get<int>(*v) : def;
}

float PrefsStore::GetFloat(const std::string& key, float def) const {
    const PrefValue* v = Find(key, PrefKind::Float);
    return v ? std::get<float>(*v) : def;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& def) const {
    const PrefValue* v = Find(key, PrefKind::String);
    return v ? std::get<std::string>(*v) : def;
}

void PrefsStore::Set(const std::string& key, PrefValue value) {
    auto it = m_values.find(key);
    // Game code often writes the same setting every frame; an unchanged value is no change,
    // so such frames stay free of disk writes.
    if (it != m_values.end() && SamePrefValue(it->second, value)) return;
    if (IsFile()) m_pending.insert_or_assign(key, value);
    m_values.insert_or_assign(key, std::move(value));
}

void PrefsStore::SetInt(const std::string& key, int value) {
    Set(key, value);
}

void PrefsStore::SetFloat(const std::string& key, float value) {
    if (std::isnan(value)) {
        Log::Warn("prefs: refused to store NaN under '{}'; it keeps its previous value", key);
        return;
    }
    Set(key, value);
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

std::vector<std::pair<std::string, PrefValue>> PrefsStore::Entries() const {
    std::vector<std::pair<std::string, PrefValue>> rows(m_values.begin(), m_values.end());
    std::sort(rows.begin(), rows.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return rows;
}

bool PrefsStore::HasKey(const std::string& key) const {
    return m_values.count(key) != 0;
}

std::optional<PrefKind> PrefsStore::KindOf(const std::string& key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    return eng::KindOf(it->second);
}

void PrefsStore::DeleteKey(const std::string& key) {
    if (m_values.erase(key) == 0) return;
    if (IsFile()) m_pending.insert_or_assign(key, std::nullopt);
}

void PrefsStore::DeleteAll() {
    m_values.clear();
    m_pending.clear();
    // Even with nothing in memory: rows skipped at load are still in the file.
    m_clearPending = IsFile();
}

bool PrefsStore::WriteQueued(std::string& error, int& rc) {
    rc = StepOnce(m_begin);
    if (rc == SQLITE_DONE && m_clearPending) rc = StepOnce(m_deleteAll);
    for (auto it = m_pending.begin(); rc == SQLITE_DONE && it != m_pending.end(); ++it) {
        const std::string& key = it->first;
        const std::optional<PrefValue>& value = it->second;
        if (value) {
            m_upsert.BindText(1, key);
            BindPrefValue(m_upsert, *value);
            rc = StepOnce(m_upsert);
        } else {
            m_delete.BindText(1, key);
            rc = StepOnce(m_delete);
        }
    }
    if (rc == SQLITE_DONE) rc = StepOnce(m_commit);
    if (rc == SQLITE_DONE) return true;
    error = m_db.ErrorMessage();
    // A failed COMMIT (busy, disk full) leaves the transaction open; never let half a frame
    // ride along with the next one.
    if (!sqlite3_get_autocommit(m_db.Get())) StepOnce(m_rollback);
    return false;
}

bool PrefsStore::Commit() {
    const bool waiting = IsFile() && m_storageFull && HasPendingChanges() && --m_fullRetryIn > 0;
    const bool ok = !waiting && CommitNow();
    TellStorageFull();
    return ok;
}

bool PrefsStore::CommitNow() {
    if (!IsFile() || !HasPendingChanges()) return true;
    std::string error;
    bool written = false;
    int rc = SQLITE_OK;
    for (int attempt = 0; attempt < 2 && !written; ++attempt) {
        if (attempt == 1 && ((rc & 0xff) != SQLITE_FULL || !RestartLogForSpace())) break;
        CommitTurn turn(m_checkpointer.get());
        // The checkpointer is finishing a pass that must not overlap a commit. Waiting for it
        // would stall the frame; the queue is kept and goes out, whole, with the next frame's.
        if (!turn.Granted()) {
            ++m_heldCommits;
            return true;
        }
        written = WriteQueued(error, rc);
    }
    m_storageFull = !written && (rc & 0xff) == SQLITE_FULL;
    m_fullRetryIn = m_storageFull ? kFullStorageRetryCommits : 0;
    if (m_storageFull && !m_storageFullTold) m_storageFullToTell = true;
    if (!written) {
        // Keep the queue: the next frame retries with the latest values. Say so once per run
        // of failures rather than every frame.
        if (!m_commitFailing) {
            Log::Error("prefs: could not save {} changes to {} ({}); {}",
                       m_pending.size() + (m_clearPending ? 1 : 0), m_path, error,
                       m_storageFull ? fmt::format("the storage is full: they are kept in memory "
                                                   "and tried again every {} frames",
                                                   kFullStorageRetryCommits)
                                     : std::string("retrying every frame"));
        }
        m_commitFailing = true;
        return false;
    }
    if (m_commitFailing) Log::Info("prefs: saving to {} works again", m_path);
    m_commitFailing = false;
    m_pending.clear();
    m_clearPending = false;
    if (m_checkpointer && m_walPages >= m_nextCheckpointAt) RequestCheckpoint();
    return true;
}

bool PrefsStore::RestartLogForSpace() {
    // Only a log that holds something can give space back.
    std::error_code ec;
    const uintmax_t logBytes = std::filesystem::file_size(m_path + "-wal", ec);
    if (ec || logBytes == 0) return false;
    CheckpointerPause pause(m_checkpointer.get());
    // The log's committed frames go into pages the file mostly has already; TRUNCATE then cuts
    // the log to nothing, which gives its space back for this frame's writes.
    const int rc = sqlite3_wal_checkpoint_v2(m_db.Get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE,
                                             nullptr, nullptr);
    if (rc != SQLITE_OK) return false;
    m_walPages = 0;
    m_nextCheckpointAt = m_checkpointEvery;
    Log::Info("prefs: the storage of {} is full; folded its {} KiB log into it to make room",
              m_path, logBytes / 1024);
    return true;
}

void PrefsStore::TellStorageFull() {
    if (!m_storageFullToTell || !m_storageFullHandler) return;
    if (!m_storageFullHandler()) return;
    m_storageFullToTell = false;
    m_storageFullTold = true;
}

bool PrefsStore::Checkpoint() {
    if (!IsFile()) return true;
    CheckpointerPause pause(m_checkpointer.get());
    if (m_checkpointer) ReportCheckpointFailure(m_checkpointer->TakeFailure());
    bool committed = CommitNow();
    // TRUNCATE leaves a zero-byte -wal behind, so the log can't grow across sessions.
    int rc = sqlite3_wal_checkpoint_v2(m_db.Get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                                       nullptr);
    if (rc != SQLITE_OK) {
        Log::Warn("prefs: checkpoint of {} did not finish ({})", m_path, m_db.ErrorMessage());
        return false;
    }
    m_walPages = 0;
    m_nextCheckpointAt = m_checkpointEvery;
    return committed;
}

bool PrefsStore::Backup() {
    if (!IsFile()) return true;
    CheckpointerPause pause(m_checkpointer.get());
    bool committed = CommitNow();
    if (std::string error = WriteRotatingBackup(m_db, m_dir); !error.empty()) {
        Log::Warn("prefs: backup failed: {}", error);
        return false;
    }
    return committed;
}

}  // namespace eng
