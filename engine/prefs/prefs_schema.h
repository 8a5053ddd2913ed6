#pragma once
// The preference file's one table, the statements the store runs on it, and the
// rules for turning a row back into a value.

#include <optional>
#include <string>

#include "engine/prefs/prefs_value.h"

namespace eng {

class SqliteDb;
class SqliteStatement;

inline constexpr const char kPrefsTableSql[] =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
    "('int','float','string')), value NOT NULL)";
inline constexpr const char kPrefsUpsertSql[] =
    "INSERT INTO prefs(key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
inline constexpr const char kPrefsDeleteSql[] = "DELETE FROM prefs WHERE key = ?1";
inline constexpr const char kPrefsDeleteAllSql[] = "DELETE FROM prefs";
inline constexpr const char kPrefsSelectAllSql[] = "SELECT key, kind, value FROM prefs";

struct SchemaCheck {
    enum class State {
        Ok,        // prefs exists with exactly our columns
        NoTables,  // a valid database that holds nothing yet
        Wrong,     // prefs is missing or shaped differently, or other tables sit there alone
        Error,     // SQLite failed while looking; `sqliteCode` says why
    };
    State state = State::Error;
    std::string detail;
    int sqliteCode = 0;
};

/// Compares the prefs table's columns (names, declared types, NOT NULL, key) with ours.
SchemaCheck CheckPrefsSchema(SqliteDb& db);

/// Binds a value to the upsert statement's kind (?2) and value (?3) parameters. Strings are
/// bound without copying: `value` must outlive the step.
void BindPrefValue(SqliteStatement& upsert, const PrefValue& value);

/// Decodes the current row of kPrefsSelectAllSql into `key` and a value, or returns nullopt
/// with `problem` saying why (kind not matching the storage class, value out of range).
std::optional<PrefValue> DecodePrefRow(const SqliteStatement& row, std::string& key,
                                       std::string& problem);

}  // namespace eng
