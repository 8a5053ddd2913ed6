/*
 * Creates scratch folders and files, and looks at a database from two sides: its rows through a
 * separate SQLite connection, and its write-ahead log by parsing the raw bytes. Failures to set
 * up, write or query are reported with ADD_FAILURE, which marks the running test as failed but
 * lets it go on, so callers still get a value back. Each connection is opened and closed within
 * one call; the only lasting state is the path a TempDir holds until its destructor removes the
 * folder.
 */
#include "prefs_test_support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

namespace prefstest {

namespace fs = std::filesystem;

TempDir::TempDir() {
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer ending in them;
    // afterwards templ holds the real folder name.
    std::string templ = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
    if (mkdtemp(templ.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << templ;
    m_path = templ;
}

TempDir::~TempDir() {
    // The error_code overload reports a failed removal here instead of throwing, and an exception
    // leaving a destructor would end the test program.
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

std::string TempDir::File(const std::string& name) const {
    return (fs::path(m_path) / name).string();
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone still counts as
    // existing.
    return fs::exists(fs::symlink_status(path, ec));
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string, which WalCommitCount relies on for a
    // missing log.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) ADD_FAILURE() << "cannot write " << path;
}

std::string RandomBytes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(n, '\0');
    // The standard fixes mt19937's sequence, so a seed gives the same bytes with every standard
    // library; a distribution would not promise that.
    for (char& c : bytes) c = static_cast<char>(rng() & 0xff);
    return bytes;
}

void CopyFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) ADD_FAILURE() << "cannot copy " << from << ": " << ec.message();
}

namespace {

std::string ColumnBytes(sqlite3_stmt* stmt, int col) {
    // The text call comes first because it may convert the value, and the byte count must be that
    // of the converted text. Passing the length keeps zero bytes inside a value; SQL NULL becomes
    // "".
    const unsigned char* text = sqlite3_column_text(stmt, col);
    int n = sqlite3_column_bytes(stmt, col);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(n)) : "";
}

}  // namespace

std::map<std::string, RawRow> ReadRawRows(const std::string& path) {
    std::map<std::string, RawRow> rows;
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error rather than a new, empty database.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(db);
        // A failed open usually still hands back a connection, which carries the error message and
        // has to be closed.
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, typeof(value), value FROM prefs", -1, &stmt,
                           nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot read " << path << ": " << sqlite3_errmsg(db);
    } else {
        while (sqlite3_step(stmt) == SQLITE_ROW)
            rows[ColumnBytes(stmt, 0)] = {ColumnBytes(stmt, 1), ColumnBytes(stmt, 2),
                                          ColumnBytes(stmt, 3)};
    }
    // Finalize before closing: sqlite3_close refuses while a statement is open. After a failed
    // prepare stmt is null, and finalizing null does nothing.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

void ExecRaw(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(db);
    } else if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "SQL failed on " << path << ": " << sqlite3_errmsg(db) << "\n" << sql;
    }
    sqlite3_close(db);
}

namespace {
// Reads four bytes, highest first: 00 00 10 00 gives 4096. Going through unsigned char matters
// where char is signed, as a byte of 0x80 or more would otherwise set all the higher bits. The
// caller makes sure that at + 3 is inside b.
uint32_t Be32(const std::string& b, size_t at) {
    auto u = [&](size_t i) { return uint32_t(static_cast<unsigned char>(b[at + i])); };
    return (u(0) << 24) | (u(1) << 16) | (u(2) << 8) | u(3);
}
}  // namespace

int WalCommitCount(const std::string& walPath) {
    // Layout: a 32-byte header (page size at 8, salts at 16 and 20), then frames of a 24-byte
    // header plus one page. A frame's bytes 4..7 hold the database size after a commit, or 0
    // for frames in the middle of a transaction.
    const std::string wal = ReadBytes(walPath);
    if (wal.size() < 32) return 0;
    const uint32_t pageSize = Be32(wal, 8);
    const size_t frameSize = 24 + pageSize;
    int commits = 0;
    // Only whole frames are looked at, so a cut-off last one is ignored. With 4096-byte pages a
    // frame takes 4120 bytes and the second starts at 4152.
    for (size_t at = 32; at + frameSize <= wal.size(); at += frameSize) {
        // When SQLite restarts the log it changes the salts and overwrites from the front, so the
        // first mismatch marks leftovers of an earlier round.
        if (Be32(wal, at + 8) != Be32(wal, 16) || Be32(wal, at + 12) != Be32(wal, 20)) break;
        // A transaction of three frames with sizes 0, 0 and 5 counts once, at its last frame.
        if (Be32(wal, at + 4) != 0) ++commits;
    }
    return commits;
}

}  // namespace prefstest
