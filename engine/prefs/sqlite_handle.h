#pragma once
// Owners for SQLite's C handles, so every early return closes or finalizes what
// it opened. Deliberately thin: callers still speak SQLite's result codes.

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

/// One SQLite connection; closed when the object goes away.
class SqliteDb {
public:
    SqliteDb() = default;
    ~SqliteDb();
    SqliteDb(SqliteDb&& other) noexcept;
    SqliteDb& operator=(SqliteDb&& other) noexcept;
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    /// Opens `path` with sqlite3_open_v2 `flags` and returns SQLite's result code. On failure
    /// the connection is closed again and ErrorMessage() holds the reason.
    int Open(const std::string& path, int flags);
    /// Closes the connection (no-op when closed). Statements on it must be finalized first.
    void Close();
    bool IsOpen() const { return m_db != nullptr; }
    /// The raw handle for SQLite calls this class doesn't wrap; nullptr when closed.
    sqlite3* Get() const { return m_db; }

    /// Runs fixed SQL that has no parameters (pragmas, BEGIN); returns the result code.
    int Exec(const char* sql);
    /// The text of the last error on this connection, or of the last failed Open().
    std::string ErrorMessage() const;

private:
    sqlite3* m_db = nullptr;
    std::string m_openError;
};

/// One prepared statement; finalized when the object goes away.
class SqliteStatement {
public:
    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    /// Compiles `sql` on `db`; returns SQLite's result code.
    int Prepare(const SqliteDb& db, const char* sql);
    /// Frees the statement (no-op when there is none).
    void Finalize();
    bool IsReady() const { return m_stmt != nullptr; }

    /// Binds parameter `index` (1-based). Text is not copied: it must stay alive until the
    /// statement has been stepped and reset.
    void BindText(int index, std::string_view text);
    void BindInt(int index, int64_t value);
    void BindDouble(int index, double value);

    /// One step: SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    /// Makes the statement ready to run again and drops its bindings.
    void Reset();

    /// Storage class of column `col` in the current row (SQLITE_INTEGER, SQLITE_TEXT...).
    int ColumnType(int col) const;
    int64_t ColumnInt(int col) const;
    double ColumnDouble(int col) const;
    /// Column text with its exact bytes, embedded NULs included.
    std::string ColumnText(int col) const;

private:
    sqlite3_stmt* m_stmt = nullptr;
};

}  // namespace eng
