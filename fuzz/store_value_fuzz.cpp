// The store's row reader: rows of any storage class and any kind text in a
// table shaped like the store's, read back through the same decoder the
// store uses when it opens a file. A row is either refused with a reason or
// gives a value of exactly the kind its row names, holding what was stored.

#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>

#include "engine/prefs/prefs_schema.h"
#include "engine/prefs/sqlite_handle.h"
#include "fuzz/fuzz_support.h"

namespace {
// The store's columns without the CHECK on `kind`, as an edited or damaged
// file may have them.
constexpr const char kLooseTable[] =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)";

void Bind(sqlite3_stmt* st, int index, FuzzedDataProvider& in, int storage) {
    switch (storage) {
        case 0:
            sqlite3_bind_int64(st, index, in.ConsumeIntegral<int64_t>());
            break;
        case 1:
            sqlite3_bind_double(st, index, in.ConsumeFloatingPoint<double>());
            break;
        case 2: {
            std::string s = in.ConsumeRandomLengthString(40);
            sqlite3_bind_text(st, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            std::string s = in.ConsumeRandomLengthString(40);
            sqlite3_bind_blob(st, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            break;
        }
    }
}

// One database for the whole run, emptied before each input: opening a
// database and checking its columns for every input would cost more than
// the rows it is given.
struct Table {
    eng::SqliteDb db;
    sqlite3_stmt* insert = nullptr;
};

Table& Shared() {
    static Table* t = [] {
        auto* made = new Table;
        FUZZ_CHECK(
            made->db.Open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) == SQLITE_OK,
            "no in-memory database");
        made->db.Exec(kLooseTable);
        const eng::SchemaCheck schema = eng::CheckPrefsSchema(made->db);
        FUZZ_CHECK(schema.state == eng::SchemaCheck::State::Ok, "the store's own columns refused");
        sqlite3_prepare_v2(made->db.Get(), "INSERT OR REPLACE INTO prefs VALUES (?1, ?2, ?3)", -1,
                           &made->insert, nullptr);
        FUZZ_CHECK(made->insert != nullptr, "insert refused");
        return made;
    }();
    return *t;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::QuietLogs();
    Shared();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    Table& table = Shared();
    eng::SqliteDb& db = table.db;
    db.Exec("DELETE FROM prefs");
    sqlite3_stmt* insert = table.insert;
    const char* kinds[] = {"int", "float", "string"};
    for (int row = 0; row < 8 && in.remaining_bytes() > 0; ++row) {
        Bind(insert, 1, in, in.ConsumeIntegralInRange<int>(0, 7) == 0 ? 3 : 2);
        const int kindPick = in.ConsumeIntegralInRange<int>(0, 4);
        if (kindPick < 3)
            sqlite3_bind_text(insert, 2, kinds[kindPick], -1, SQLITE_STATIC);
        else
            Bind(insert, 2, in, kindPick == 3 ? 2 : 0);
        Bind(insert, 3, in, in.ConsumeIntegralInRange<int>(0, 3));
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }

    eng::SqliteStatement select;
    FUZZ_CHECK(select.Prepare(db, eng::kPrefsSelectAllSql) == SQLITE_OK, "select refused");
    while (select.Step() == SQLITE_ROW) {
        std::string key, problem;
        std::optional<eng::PrefValue> value = eng::DecodePrefRow(select, key, problem);
        if (!value) {
            FUZZ_CHECK(!problem.empty(), "a row refused without a reason");
            continue;
        }
        FUZZ_CHECK(problem.empty(), "a decoded row with a problem");
        FUZZ_CHECK(select.ColumnType(0) == SQLITE_TEXT && key == select.ColumnText(0),
                   "the key is not the row's text");
        const std::optional<eng::PrefKind> kind = eng::ParsePrefKind(select.ColumnText(1));
        FUZZ_CHECK(kind && *kind == eng::KindOf(*value), "a value of another kind than its row");
        if (const int* i = std::get_if<int>(&*value)) {
            FUZZ_CHECK(select.ColumnType(2) == SQLITE_INTEGER && *i == select.ColumnInt(2),
                       "an int that is not the stored integer");
        } else if (const float* f = std::get_if<float>(&*value)) {
            const double stored = select.ColumnDouble(2);
            FUZZ_CHECK(select.ColumnType(2) == SQLITE_FLOAT, "a float from a non-float value");
            FUZZ_CHECK(std::isnan(stored) ? std::isnan(*f)
                                          : (std::isinf(stored) || std::fabs(stored) <= FLT_MAX),
                       "a float out of float range");
        } else {
            FUZZ_CHECK(select.ColumnType(2) == SQLITE_TEXT &&
                           std::get<std::string>(*value) == select.ColumnText(2),
                       "a string that is not the stored text");
        }
    }
    return 0;
}
