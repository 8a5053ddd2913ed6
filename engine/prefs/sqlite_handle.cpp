#include "engine/prefs/sqlite_handle.h"

#include <sqlite3.h>

#include <utility>

namespace eng {

SqliteDb::~SqliteDb() {
    Close();
}

SqliteDb::SqliteDb(SqliteDb&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_openError(std::move(other.m_openError)) {}

SqliteDb& SqliteDb::operator=(SqliteDb&& other) noexcept {
    if (this != &other) {
        Close();
        m_db = std::exchange(other.m_db, nullptr);
        m_openError = std::move(other.m_openError);
    }
    return *this;
}

int SqliteDb::Open(const std::string& path, int flags) {
    Close();
    m_openError.clear();
    int rc = sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // sqlite3_open_v2 hands back a handle even on failure; it only carries the message.
        m_openError = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        Close();
    }
    return rc;
}

void SqliteDb::Close() {
    if (m_db) {
        // close_v2 never fails with SQLITE_BUSY: if a statement leaked, the handle becomes a
        // zombie that is freed with it instead of keeping the file open forever.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

int SqliteDb::Exec(const char* sql) {
    if (!m_db) return SQLITE_MISUSE;
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
}

std::string SqliteDb::ErrorMessage() const {
    if (!m_db) return m_openError.empty() ? std::string("not open") : m_openError;
    return sqlite3_errmsg(m_db);
}

SqliteStatement::~SqliteStatement() {
    Finalize();
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_stmt(std::exchange(other.m_stmt, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        Finalize();
        m_stmt = std::exchange(other.m_stmt, nullptr);
    }
    return *this;
}

int SqliteStatement::Prepare(const SqliteDb& db, const char* sql) {
    Finalize();
    if (!db.IsOpen()) return SQLITE_MISUSE;
    // PERSISTENT: these statements live as long as the store and run every frame.
    return sqlite3_prepare_v3(db.Get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr);
}

void SqliteStatement::Finalize() {
    if (m_stmt) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
}

void SqliteStatement::BindText(int index, std::string_view text) {
    // Explicit length, so keys and values may hold any bytes, NUL included.
    sqlite3_bind_text64(m_stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void SqliteStatement::BindInt(int index, int64_t value) {
    sqlite3_bind_int64(m_stmt, index, value);
}

void SqliteStatement::BindDouble(int index, double value) {
    sqlite3_bind_double(m_stmt, index, value);
}

int SqliteStatement::Step() {
    return m_stmt ? sqlite3_step(m_stmt) : SQLITE_MISUSE;
}

void SqliteStatement::Reset() {
    if (!m_stmt) return;
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

int SqliteStatement::ColumnType(int col) const {
    return sqlite3_column_type(m_stmt, col);
}

int64_t SqliteStatement::ColumnInt(int col) const {
    return sqlite3_column_int64(m_stmt, col);
}

double SqliteStatement::ColumnDouble(int col) const {
    return sqlite3_column_double(m_stmt, col);
}

std::string SqliteStatement::ColumnText(int col) const {
    const unsigned char* text = sqlite3_column_text(m_stmt, col);
    int bytes = sqlite3_column_bytes(m_stmt, col);
    if (!text || bytes <= 0) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes));
}

}  // namespace eng
