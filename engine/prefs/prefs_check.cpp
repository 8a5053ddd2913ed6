#include "engine/prefs/prefs_check.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/prefs/prefs_schema.h"
#include "engine/prefs/sqlite_handle.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr size_t kDbHeaderSize = 100;
constexpr size_t kWalHeaderSize = 32;
constexpr uint32_t kWalMagic = 0x377f0682;  // low bit set: checksums use big-endian words
constexpr uint32_t kWalVersion = 3007000;

uint32_t ReadBe32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
uint32_t ReadLe32(const unsigned char* p) {
    return (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
}

bool IsPageSize(uint32_t n) {
    return n >= 512 && n <= 65536 && (n & (n - 1)) == 0;
}

// Reads up to `want` bytes from the start of `path`; false when it can't be opened.
bool ReadHead(const std::string& path, unsigned char* out, size_t want, size_t& got) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(want));
    got = static_cast<size_t>(in.gcount());
    return !in.bad();
}

PrefsCheck Damaged(std::string reason) {
    return {PrefsCheck::Verdict::Damaged, std::move(reason)};
}

}  // namespace

PrefsCheck VerdictForSqliteError(int rc, const std::string& message) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
            return Damaged("is not a database");
        case SQLITE_CORRUPT:
            return Damaged(fmt::format("is damaged ({})", message));
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_INTERRUPT:
        case SQLITE_FULL:
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return {PrefsCheck::Verdict::Unavailable,
                    fmt::format("cannot be used now ({})", message)};
        default:
            return Damaged(fmt::format("cannot be read ({})", message));
    }
}

PrefsCheck CheckPrefsFileBytes(const std::string& path, bool walHasFrames) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return Damaged("is not a regular file");
    const uintmax_t size = fs::file_size(path, ec);
    if (ec) return Damaged(fmt::format("cannot be read ({})", ec.message()));
    // SQLite treats a zero-byte file as a brand new database. Ours are created whole and
    // renamed into place, so an empty one means its contents were lost.
    if (size == 0) return Damaged("is empty");

    std::array<unsigned char, kDbHeaderSize> head{};
    size_t got = 0;
    if (!ReadHead(path, head.data(), head.size(), got)) return Damaged("cannot be read");
    static const char kMagic[] = "SQLite format 3";  // 16 bytes with its NUL
    if (got < sizeof(kMagic) || std::memcmp(head.data(), kMagic, sizeof(kMagic)) != 0)
        return Damaged("is not a database");
    if (got < kDbHeaderSize)
        return Damaged(fmt::format("is truncated ({} bytes, shorter than its header)", size));

    uint32_t pageSize = (uint32_t(head[16]) << 8) | head[17];
    if (pageSize == 1) pageSize = 65536;
    if (!IsPageSize(pageSize))
        return Damaged(fmt::format("is damaged (page size {} in its header)", pageSize));
    // The file format's write and read versions: 1 (rollback journal) or 2 (write-ahead log),
    // the only ones this game writes. SQLite opens a file of a later write version read-only,
    // so the store would read it and then fail every write, losing the whole session.
    if (head[18] < 1 || head[18] > 2 || head[19] < 1 || head[19] > 2)
        return Damaged(fmt::format("is damaged (file format versions {} and {} in its header)",
                                   head[18], head[19]));
    if (walHasFrames) return {};

    if (size % pageSize != 0) {
        return Damaged(fmt::format("is truncated ({} bytes is not a whole number of {}-byte pages)",
                                   size, pageSize));
    }
    // The page count at offset 28 is only trustworthy when the change counter (24) matches
    // the version-valid-for number (92); SQLite then relies on it, and so do we.
    const uint32_t pages = ReadBe32(&head[28]);
    if (pages != 0 && ReadBe32(&head[24]) == ReadBe32(&head[92]) &&
        uintmax_t(pages) * pageSize > size) {
        return Damaged(fmt::format("is truncated ({} of {} pages)", size / pageSize, pages));
    }
    return {};
}

WalCheck CheckWalFile(const std::string& walPath) {
    WalCheck check;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(walPath, ec);
    if (!fs::exists(status)) return check;  // Absent
    check.state = WalState::Garbage;
    if (!fs::is_regular_file(status)) {
        check.reason = "is not a regular file";
        return check;
    }
    const uintmax_t size = fs::file_size(walPath, ec);
    if (ec) {
        check.reason = fmt::format("cannot be read ({})", ec.message());
        return check;
    }
    if (size == 0) {
        // A checkpoint with TRUNCATE leaves exactly this.
        check.state = WalState::Empty;
        return check;
    }
    std::array<unsigned char, kWalHeaderSize> h{};
    size_t got = 0;
    if (!ReadHead(walPath, h.data(), h.size(), got)) {
        check.reason = "cannot be read";
        return check;
    }
    if (got < kWalHeaderSize) {
        check.reason = fmt::format("is truncated ({} bytes, shorter than its header)", got);
        return check;
    }
    const uint32_t magic = ReadBe32(&h[0]);
    if ((magic & ~1u) != kWalMagic || ReadBe32(&h[4]) != kWalVersion ||
        !IsPageSize(ReadBe32(&h[8]))) {
        check.reason = "is not a valid write-ahead log (bad header)";
        return check;
    }
    // Same running checksum SQLite keeps over the first 24 header bytes.
    const bool bigEndian = (magic & 1u) != 0;
    uint32_t s1 = 0, s2 = 0;
    for (size_t i = 0; i < 24; i += 8) {
        const uint32_t x0 = bigEndian ? ReadBe32(&h[i]) : ReadLe32(&h[i]);
        const uint32_t x1 = bigEndian ? ReadBe32(&h[i + 4]) : ReadLe32(&h[i + 4]);
        s1 += x0 + s2;
        s2 += x1 + s1;
    }
    if (s1 != ReadBe32(&h[24]) || s2 != ReadBe32(&h[28])) {
        check.reason = "is not a valid write-ahead log (header checksum mismatch)";
        return check;
    }
    check.state = WalState::Valid;
    check.hasFrames = size > kWalHeaderSize;
    return check;
}

PrefsCheck CheckPrefsDatabase(SqliteDb& db, bool addTableIfEmpty) {
    // The full check, not quick_check: quick_check does not read the key index against the
    // rows, and a store whose index is damaged opens and reads but then fails every write, so
    // a whole session of progress would be lost. The store is a few pages; this costs little.
    SqliteStatement check;
    int rc = check.Prepare(db, "PRAGMA integrity_check");
    if (rc != SQLITE_OK) return VerdictForSqliteError(rc, db.ErrorMessage());
    rc = check.Step();
    if (rc != SQLITE_ROW) return VerdictForSqliteError(rc, db.ErrorMessage());
    std::string first = check.ColumnText(0);
    if (first != "ok") return Damaged(fmt::format("is damaged (integrity_check: {})", first));
    check.Finalize();

    SchemaCheck schema = CheckPrefsSchema(db);
    switch (schema.state) {
        case SchemaCheck::State::Ok:
            return {};
        case SchemaCheck::State::NoTables:
            if (!addTableIfEmpty) return Damaged("has no prefs table");
            rc = db.Exec(kPrefsTableSql);
            if (rc != SQLITE_OK) return VerdictForSqliteError(rc, db.ErrorMessage());
            return {};
        case SchemaCheck::State::Wrong:
            return Damaged(fmt::format("has the wrong schema ({})", schema.detail));
        case SchemaCheck::State::Error:
            break;
    }
    return VerdictForSqliteError(schema.sqliteCode, schema.detail);
}

}  // namespace eng
