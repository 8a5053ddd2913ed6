/*
 * Decides whether an open database has the expected prefs table and translates preference values
 * to and from its rows. CheckPrefsSchema looks for the table first, then compares its columns by
 * position with kColumns and stops at the first difference, reporting it in words for a log line.
 * BindPrefValue and DecodePrefRow are two halves of one mapping: the kind text written beside a
 * value must agree with the value's SQLite storage class when the row is read back. Nothing here
 * keeps state between calls, and bad rows or layouts are reported to the caller, not repaired.
 */
#include "engine/prefs/prefs_schema.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/prefs/sqlite_handle.h"

namespace eng {
namespace {

// pk is the column's 1-based place in the primary key, 0 when outside it. SQLite doesn't imply NOT
// NULL for a TEXT PRIMARY KEY, hence notNull is false for key.
struct Column {
    std::string_view name;
    std::string_view type;
    bool notNull;
    int pk;
};

// What kPrefsTableSql produces, as PRAGMA table_info reports it. The value column must have
// no declared type: any affinity would make SQLite convert values (ints to text, say) and the
// kind column would stop describing them.
constexpr Column kColumns[] = {
    {"key", "TEXT", false, 1},
    {"kind", "TEXT", true, 0},
    {"value", "", true, 0},
};

// SQLite ignores case in column and type names, so a table declared with "text" still matches. The
// unsigned char casts matter: std::tolower is undefined for negative char values.
bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char ca = static_cast<unsigned char>(a[i]);
        unsigned char cb = static_cast<unsigned char>(b[i]);
        if (std::tolower(ca) != std::tolower(cb)) return false;
    }
    return true;
}

// Renders found and expected columns alike for the mismatch message: key gives "key TEXT PRIMARY
// KEY", and the untyped value column gives "value NOT NULL".
std::string Describe(std::string_view name, std::string_view type, bool notNull, int pk) {
    std::string text(name);
    if (!type.empty()) text += fmt::format(" {}", type);
    if (pk) text += " PRIMARY KEY";
    if (notNull) text += " NOT NULL";
    return text;
}

// The message is taken from the connection, not derived from rc, so call this straight after the
// failing step.
SchemaCheck Failed(SqliteDb& db, int rc) {
    SchemaCheck c;
    c.state = SchemaCheck::State::Error;
    c.sqliteCode = rc;
    c.detail = db.ErrorMessage();
    return c;
}

const char* StorageName(int type) {
    switch (type) {
        case SQLITE_INTEGER:
            return "an integer";
        case SQLITE_FLOAT:
            return "a real";
        case SQLITE_TEXT:
            return "text";
        case SQLITE_BLOB:
            return "a blob";
        default:
            return "null";
    }
}

}  // namespace

SchemaCheck CheckPrefsSchema(SqliteDb& db) {
    SqliteStatement tables;
    // An unescaped _ in LIKE matches any character; escaped, it hides sqlite_sequence but still
    // counts a table named sqlitefoo.
    int rc = tables.Prepare(
        db,
        "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
        "ESCAPE '\\'");
    if (rc != SQLITE_OK) return Failed(db, rc);
    bool havePrefs = false;
    std::vector<std::string> others;
    while ((rc = tables.Step()) == SQLITE_ROW) {
        std::string name = tables.ColumnText(0);
        if (name == "prefs")
            havePrefs = true;
        else
            others.push_back(std::move(name));
    }
    // The loop also ends when a step fails, and a partial list could pass for an empty database.
    if (rc != SQLITE_DONE) return Failed(db, rc);

    SchemaCheck result;
    // Other tables matter only when prefs is absent; beside a prefs table they are accepted.
    if (!havePrefs) {
        if (others.empty()) {
            result.state = SchemaCheck::State::NoTables;
        } else {
            // Somebody else's database in our file's place: keep it intact, don't add to it.
            result.state = SchemaCheck::State::Wrong;
            result.detail = fmt::format("no prefs table, but a table named '{}'", others[0]);
        }
        return result;
    }

    SqliteStatement info;
    rc = info.Prepare(db, "PRAGMA table_info(prefs)");
    if (rc != SQLITE_OK) return Failed(db, rc);
    size_t index = 0;
    while ((rc = info.Step()) == SQLITE_ROW) {
        // table_info columns: cid, name, type, notnull, dflt_value, pk.
        std::string name = info.ColumnText(1);
        std::string type = info.ColumnText(2);
        bool notNull = info.ColumnInt(3) != 0;
        int pk = static_cast<int>(info.ColumnInt(5));
        // Must precede the kColumns access below: a fourth column arrives with index 3, one past
        // the end.
        if (index >= std::size(kColumns)) {
            result.state = SchemaCheck::State::Wrong;
            result.detail = fmt::format("prefs has an extra column '{}'", name);
            return result;
        }
        const Column& want = kColumns[index];
        // A value column declared INTEGER gives "prefs column 3 is 'value INTEGER NOT NULL',
        // expected 'value NOT NULL'". Defaults and the CHECK clause are not compared.
        if (!EqualNoCase(name, want.name) || !EqualNoCase(type, want.type) ||
            notNull != want.notNull || pk != want.pk) {
            result.state = SchemaCheck::State::Wrong;
            result.detail = fmt::format("prefs column {} is '{}', expected '{}'", index + 1,
                                        Describe(name, type, notNull, pk),
                                        Describe(want.name, want.type, want.notNull, want.pk));
            return result;
        }
        ++index;
    }
    if (rc != SQLITE_DONE) return Failed(db, rc);
    // Catches missing trailing columns: if only key and kind exist, both match and index stops at
    // 2.
    if (index != std::size(kColumns)) {
        result.state = SchemaCheck::State::Wrong;
        result.detail =
            fmt::format("prefs has {} columns, expected {}", index, std::size(kColumns));
        return result;
    }
    result.state = SchemaCheck::State::Ok;
    return result;
}

// Parameter 1, the key, is left for the caller to bind.
void BindPrefValue(SqliteStatement& upsert, const PrefValue& value) {
    upsert.BindText(2, PrefKindName(KindOf(value)));
    switch (KindOf(value)) {
        case PrefKind::Int:
            upsert.BindInt(3, std::get<int>(value));
            break;
        case PrefKind::Float:
            // Every float is exactly representable as a double, so the round trip is exact.
            upsert.BindDouble(3, static_cast<double>(std::get<float>(value)));
            break;
        case PrefKind::String:
            upsert.BindText(3, std::get<std::string>(value));
            break;
    }
}

std::optional<PrefValue> DecodePrefRow(const SqliteStatement& row, std::string& key,
                                       std::string& problem) {
    // The caller may reuse both strings from row to row. key is filled before the later checks, so
    // a rejected row can still be named in the log.
    key.clear();
    problem.clear();
    if (row.ColumnType(0) != SQLITE_TEXT) {
        problem = fmt::format("its key is {}", StorageName(row.ColumnType(0)));
        return std::nullopt;
    }
    key = row.ColumnText(0);
    std::optional<PrefKind> kind;
    // A kind that isn't text leaves the optional empty and shares the error exit for unknown
    // names.
    if (row.ColumnType(1) == SQLITE_TEXT) kind = ParsePrefKind(row.ColumnText(1));
    if (!kind) {
        problem = fmt::format("its kind '{}' is not int, float or string", row.ColumnText(1));
        return std::nullopt;
    }
    const int storage = row.ColumnType(2);
    switch (*kind) {
        case PrefKind::Int: {
            // Each break on a storage mismatch leads to the shared message after the switch; kind
            // int with the text '5' is rejected, not converted.
            if (storage != SQLITE_INTEGER) break;
            int64_t v = row.ColumnInt(2);
            // Checked in 64 bits before narrowing: 2147483648 is refused, not wrapped to a
            // negative int.
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                problem = fmt::format("its int value {} does not fit in 32 bits", v);
                return std::nullopt;
            }
            return PrefValue(static_cast<int>(v));
        }
        case PrefKind::Float: {
            // The untyped column keeps a hand-entered 1 as an integer, so it is refused for a
            // float, while 1.0 is accepted.
            if (storage != SQLITE_FLOAT) break;
            double v = row.ColumnDouble(2);
            // Narrowing a finite double beyond FLT_MAX is undefined behaviour, not infinity.
            if (std::isfinite(v) && std::fabs(v) > static_cast<double>(FLT_MAX)) {
                problem = fmt::format("its float value {} is out of float range", v);
                return std::nullopt;
            }
            // Infinities pass the range check and stay infinite.
            return PrefValue(static_cast<float>(v));
        }
        case PrefKind::String:
            if (storage != SQLITE_TEXT) break;
            return PrefValue(row.ColumnText(2));
    }
    problem = fmt::format("its kind is {} but its value is {}", PrefKindName(*kind),
                          StorageName(storage));
    return std::nullopt;
}

}  // namespace eng
