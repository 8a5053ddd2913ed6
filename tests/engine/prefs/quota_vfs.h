#pragma once
// A small disk for the store tests: an SQLite VFS over the default one whose
// writes fail with SQLITE_FULL, as a full disk's do, once the files of one
// folder would take more than a quota. While it lives it is SQLite's default,
// so every connection the store opens (its own and its checkpointer's) uses it.

#include <cstdint>
#include <string>

namespace prefstest {

class QuotaVfs {
public:
    /// Counts the regular files directly in `dir` (an absolute path); no quota until set.
    explicit QuotaVfs(std::string dir);
    ~QuotaVfs();
    QuotaVfs(const QuotaVfs&) = delete;
    QuotaVfs& operator=(const QuotaVfs&) = delete;

    /// The folder may hold this many bytes in all; a write that would grow a file past it fails.
    void SetQuotaBytes(uint64_t bytes);
    /// Bytes the folder's regular files take now.
    uint64_t UsedBytes() const;
    /// Writes refused so far.
    int RefusedWrites() const;
};

}  // namespace prefstest
