#pragma once
// Rasterised pictures kept on disk between runs, so a start skips rasterising
// the SVGs it drew the time before. An entry is found by what it was made
// from: a hash and the length of the SVG's bytes (an edited file misses at
// once, wherever it lives, inside an APK too), the raster width asked for and
// the rasteriser's version. Each file is written whole under a temporary name
// and then renamed into place, and carries a checksum of its header and pixels; a damaged
// file is deleted with one warning and the picture is rasterised again. Past a
// byte cap the least recently used files go (a hit refreshes a file's time).
//
// Files are read and written through SDL_RWops; listing, renaming and file
// times use std::filesystem, and when those fail the cache turns itself off
// with one warning (drawing goes on, only slower).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace eng {

/// Four bytes a pixel in `format` (an SDL_PixelFormatEnum value), rows of exactly width * 4
/// bytes.
struct RasterImage {
    int width = 0;
    int height = 0;
    uint32_t format = 0;
    std::unique_ptr<uint8_t[]> pixels;
    size_t Bytes() const { return static_cast<size_t>(width) * static_cast<size_t>(height) * 4; }
};

/// What a raster was made from.
struct RasterKey {
    uint64_t sourceHash = 0;   // RasterCache::HashBytes of the whole SVG file
    uint64_t sourceBytes = 0;  // the file's length
    int rasterWidth = 0;       // width asked of the rasteriser; the height follows the picture
    uint32_t rasteriser = 0;   // version of the code that rasterised (SDL_image's)
};

class RasterCache {
public:
    /// Off until Open().
    RasterCache() = default;
    RasterCache(const RasterCache&) = delete;
    RasterCache& operator=(const RasterCache&) = delete;

    /// Keeps files in `dir` (created when missing), `capBytes` of them at most. False, with
    /// one warning line, when the folder cannot be made; the cache is then off.
    bool Open(const std::string& dir, uint64_t capBytes);
    bool IsOpen() const { return !m_dir.empty(); }
    const std::string& Dir() const { return m_dir; }

    /// Where a caller wants a picture's rows put, once its size and format are read: tight
    /// rows of width * 4 bytes, or nullptr for a buffer of the cache's own.
    using PixelDest = std::function<uint8_t*(int width, int height, uint32_t format)>;

    /// True and the stored pixels for `key`, or false on a miss. A file that is damaged
    /// (short, foreign, pixels not matching their checksum) is deleted with one warning line.
    /// With a `dest` that hands out memory, the pixels go there and `out` gets only the size
    /// and format; on a false return that memory holds no picture.
    bool Load(const RasterKey& key, RasterImage& out, const PixelDest& dest = {});
    /// Writes the `width` x `height` pixels of four bytes in `format` (rows `pitch` bytes
    /// apart) for `key`, then deletes the least recently used files beyond the cap. A picture
    /// larger than the whole cap is not kept. Failures are warned about once, then ignored.
    void Store(const RasterKey& key, int width, int height, uint32_t format, const void* pixels,
               int pitch);

    /// Full path of the file that holds (or would hold) `key`.
    std::string PathFor(const RasterKey& key) const;
    /// Bytes of cache files in the folder, as last counted (0 before the first Store).
    uint64_t TrackedBytes() const { return m_bytes; }

    struct Stats {
        uint64_t hits = 0;
        uint64_t misses = 0;
        uint64_t stores = 0;
        uint64_t damaged = 0;    // files found broken and deleted
        uint64_t evictions = 0;  // files deleted to stay under the cap
    };
    const Stats& GetStats() const { return m_stats; }

    /// A 64-bit hash of `n` bytes, a few gigabytes a second; for telling files apart and
    /// spotting damage, not for security.
    static uint64_t HashBytes(const void* data, size_t n);

    /// Ending of the cache's file names.
    static constexpr const char* kExtension = ".raster";

private:
    void CountFiles();
    void Evict(const std::string& keep);
    void Discard(const std::string& path, const std::string& why);
    void Disable(const std::string& why);
    void WarnOnce(const std::string& line);

    std::string m_dir;
    uint64_t m_cap = 0;
    uint64_t m_bytes = 0;
    bool m_counted = false;
    bool m_warned = false;
    uint64_t m_tempSerial = 0;
    Stats m_stats;
};

}  // namespace eng
