/*
 * Wraps SQLite's default VFS so that writes can be refused by folder size. QuotaOpen lets the real
 * VFS open a file and then swaps in a method table whose xWrite is QuotaWrite, which measures the
 * folder before it lets a file grow. All state hangs off g_quota, which the QuotaVfs constructor
 * creates and the destructor deletes, so only one may live at a time. Open files point at tables
 * owned by g_quota, so connections have to be closed before the QuotaVfs goes.
 */
#include "quota_vfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cassert>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

namespace prefstest {
namespace {

namespace fs = std::filesystem;

// What the wrapper keeps after the default VFS's own file object.
struct FileExtra {
    const sqlite3_io_methods* real = nullptr;
    bool counted = false;
};

struct Quota {
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
    std::string dir;
    std::atomic<uint64_t> limit{UINT64_MAX};
    std::atomic<int> refused{0};
    std::mutex mutex;
    // One copy of each method table met, with xWrite replaced.
    std::map<const sqlite3_io_methods*, std::unique_ptr<sqlite3_io_methods>> tables;
};
Quota* g_quota = nullptr;

uint64_t FolderBytes(const std::string& dir) {
    uint64_t total = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        std::error_code fileEc;
        if (e.is_regular_file(fileEc)) total += e.file_size(fileEc);
    }
    return total;
}

FileExtra* ExtraOf(sqlite3_file* f) {
    // SQLite allocates szOsFile bytes per file; the constructor enlarges that by
    // sizeof(FileExtra), and this is the part behind the real object.
    return reinterpret_cast<FileExtra*>(reinterpret_cast<char*>(f) + g_quota->real->szOsFile);
}

int QuotaWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    FileExtra* x = ExtraOf(f);
    if (x->counted) {
        sqlite3_int64 size = 0;
        x->real->xFileSize(f, &size);
        const sqlite3_int64 end = offset + amount;
        // Only growth is checked, so overwriting existing pages works even on a full disk. With a
        // 4096-byte file, 4096 bytes written at offset 4096 grow it by 4096; a folder at 10000
        // under a limit of 12000 would reach 14096, so the write is refused.
        if (end > size &&
            FolderBytes(g_quota->dir) + static_cast<uint64_t>(end - size) > g_quota->limit) {
            ++g_quota->refused;
            return SQLITE_FULL;
        }
    }
    return x->real->xWrite(f, data, amount, offset);
}

// The default VFS's file object stays at the start of ours and keeps working as its own; only
// its method table is swapped for a copy whose xWrite checks the quota first.
int QuotaOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    int rc = g_quota->real->xOpen(g_quota->real, name, f, flags, outFlags);
    if (!f->pMethods) return rc;
    FileExtra* x = ExtraOf(f);
    x->real = f->pMethods;
    // SQLite passes a null name for some temporary files; those are not counted.
    x->counted = name && std::string(name).rfind(g_quota->dir, 0) == 0;
    std::lock_guard lock(g_quota->mutex);
    // Files with the same real table share one copy. The unique_ptr keeps its address fixed while
    // the map grows.
    auto& table = g_quota->tables[x->real];
    if (!table) {
        table = std::make_unique<sqlite3_io_methods>(*x->real);
        table->xWrite = &QuotaWrite;
    }
    f->pMethods = table.get();
    return rc;
}

}  // namespace

QuotaVfs::QuotaVfs(std::string dir) {
    assert(!g_quota);
    g_quota = new Quota;
    g_quota->dir = std::move(dir);
    g_quota->real = sqlite3_vfs_find(nullptr);
    // The copy takes over the other methods and their private data, so everything except opening
    // behaves as in the default VFS.
    g_quota->vfs = *g_quota->real;
    g_quota->vfs.pNext = nullptr;
    g_quota->vfs.zName = "idle-quota";
    g_quota->vfs.szOsFile = g_quota->real->szOsFile + static_cast<int>(sizeof(FileExtra));
    g_quota->vfs.xOpen = &QuotaOpen;
    sqlite3_vfs_register(&g_quota->vfs, /*makeDflt=*/1);
}

QuotaVfs::~QuotaVfs() {
    // SQLite must let go of the vfs struct before delete frees it.
    sqlite3_vfs_unregister(&g_quota->vfs);
    sqlite3_vfs_register(g_quota->real, /*makeDflt=*/1);
    delete g_quota;
    g_quota = nullptr;
}

void QuotaVfs::SetQuotaBytes(uint64_t bytes) {
    g_quota->limit = bytes;
}

uint64_t QuotaVfs::UsedBytes() const {
    return FolderBytes(g_quota->dir);
}

int QuotaVfs::RefusedWrites() const {
    return g_quota->refused;
}

}  // namespace prefstest
