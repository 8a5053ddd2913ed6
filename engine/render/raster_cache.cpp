/*
 * Keeps rasterised pictures as files in one folder, so a later start can read pixels instead of
 * rasterising again. A key is hashed into a file name; Store writes header and rows to a temporary
 * file and renames it into place, and Load accepts a file only after its header, length and
 * checksum agree. Open has to succeed first, for an empty m_dir means closed and both calls then
 * do nothing. The folder's size is first counted by Store rather than Open, and going over the cap
 * starts an eviction by age of last use.
 */
#include "engine/render/raster_cache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>
#include <vector>

#include "engine/core/log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// File layout, little-endian: magic, file format, rasteriser, source hash, source length, asked
// width, width, height, pixel format, checksum (of the 48 bytes before it and the pixels); then
// height rows of width * 4 bytes.
constexpr char kMagic[8] = {'I', 'B', 'R', 'A', 'S', 'T', 'E', 'R'};
// Part of both the header and the hashed file name. Raising it makes older files unreachable; they
// still count towards the cap until eviction removes them.
constexpr uint32_t kFormat = 1;
// 8 bytes of magic, two 4-byte fields, two of 8, four of 4 and the 8-byte checksum: 8 + 8 + 16 +
// 16 + 8 = 56. WriteHeader and ReadHeader have to agree on these offsets.
constexpr size_t kHeaderBytes = 56;
// Larger than any texture a renderer takes; a header claiming more is damaged.
constexpr int kMaxSide = 16384;
// A temporary file this old was left by a run that died while writing it.
constexpr auto kStaleTemp = std::chrono::minutes(10);

constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr uint64_t kPrime3 = 0x165667B19E3779F9ull;

// r has to stay within 1 to 63, because a shift by 64 is undefined.
uint64_t Rotl(uint64_t v, int r) {
    return (v << r) | (v >> (64 - r));
}

// Copying instead of casting the pointer keeps the read defined at unaligned addresses.
uint64_t Word(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Shifts fix the byte order whatever the machine uses: 0x01020304 is stored as 04 03 02 01.
void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

void Put64(uint8_t* p, uint64_t v) {
    for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t Get32(const uint8_t* p) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

uint64_t Get64(const uint8_t* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

struct Header {
    uint32_t format = kFormat;
    RasterKey key;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t pixelFormat = 0;
    uint64_t checksum = 0;
};

void WriteHeader(const Header& h, uint8_t* out) {
    std::memset(out, 0, kHeaderBytes);
    std::memcpy(out, kMagic, sizeof kMagic);
    Put32(out + 8, h.format);
    Put32(out + 12, h.key.rasteriser);
    Put64(out + 16, h.key.sourceHash);
    Put64(out + 24, h.key.sourceBytes);
    Put32(out + 32, static_cast<uint32_t>(h.key.rasterWidth));
    Put32(out + 36, h.width);
    Put32(out + 40, h.height);
    Put32(out + 44, h.pixelFormat);
    Put64(out + 48, h.checksum);
}

// Does not look at the magic and judges no value; Load compares the magic before and the fields
// after.
Header ReadHeader(const uint8_t* in) {
    Header h;
    h.format = Get32(in + 8);
    h.key.rasteriser = Get32(in + 12);
    h.key.sourceHash = Get64(in + 16);
    h.key.sourceBytes = Get64(in + 24);
    h.key.rasterWidth = static_cast<int>(Get32(in + 32));
    h.width = Get32(in + 36);
    h.height = Get32(in + 40);
    h.pixelFormat = Get32(in + 44);
    h.checksum = Get64(in + 48);
    return h;
}

constexpr size_t kChecked = 48;  // header bytes the checksum covers

// Multiplying the header's hash keeps equal hashes of header and pixels from cancelling out in the
// XOR. The checksum field lies just past the covered bytes, so its own value has no influence.
uint64_t Checksum(const uint8_t* header, const uint8_t* pixels, size_t n) {
    return RasterCache::HashBytes(pixels, n) ^ (RasterCache::HashBytes(header, kChecked) * kPrime1);
}

// The file name holds only a 64-bit hash of the key, so two keys could share a name; comparing the
// full fields keeps one picture from being shown for another.
bool SameKey(const RasterKey& a, const RasterKey& b) {
    return a.sourceHash == b.sourceHash && a.sourceBytes == b.sourceBytes &&
           a.rasterWidth == b.rasterWidth && a.rasteriser == b.rasteriser;
}

bool EndsWith(const std::string& s, const char* tail) {
    const size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// Unique among processes sharing the folder, so two runs never write the same temporary file.
uint64_t ProcessTag() {
    static const uint64_t tag = [] {
        std::random_device rd;
        return (static_cast<uint64_t>(rd()) << 32) ^ rd();
    }();
    return tag;
}

}  // namespace

// The result ends up in file names and checksums, so altering the arithmetic makes pictures
// already stored unusable. An input of 45 bytes takes one round of 32, one word of 8 and then 5
// single bytes.
uint64_t RasterCache::HashBytes(const void* data, size_t n) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    // Four independent lanes keep the multiplier busy; then words, then bytes.
    uint64_t lane[4] = {kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1};
    size_t i = 0;
    for (; i + 32 <= n; i += 32)
        for (int l = 0; l < 4; ++l)
            lane[l] = Rotl(lane[l] + Word(p + i + 8 * l) * kPrime2, 31) * kPrime1;
    uint64_t h = Rotl(lane[0], 1) + Rotl(lane[1], 7) + Rotl(lane[2], 12) + Rotl(lane[3], 18);
    h += static_cast<uint64_t>(n);
    for (; i + 8 <= n; i += 8) {
        h ^= Rotl(Word(p + i) * kPrime2, 31) * kPrime1;
        h = Rotl(h, 27) * kPrime1 + kPrime3;
    }
    for (; i < n; ++i) {
        h ^= p[i] * kPrime3;
        h = Rotl(h, 11) * kPrime1;
    }
    // Folds the high bits into the low ones, so that late input bytes affect the whole result.
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    h *= kPrime3;
    h ^= h >> 32;
    return h;
}

bool RasterCache::Open(const std::string& dir, uint64_t capBytes) {
    // Reset before the folder is tried, so a failed Open leaves the cache closed even if it was
    // open on another folder. The counters in m_stats carry on.
    m_dir.clear();
    m_bytes = 0;
    m_counted = false;
    m_warned = false;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (dir.empty() || !fs::is_directory(dir, ec)) {
        Log::Warn(
            "render: picture cache {} cannot be made ({}); pictures are rasterised at "
            "every start",
            dir, ec ? ec.message() : "not a folder");
        return false;
    }
    m_dir = dir;
    m_cap = capBytes;
    return true;
}

std::string RasterCache::PathFor(const RasterKey& key) const {
    // 4 + 4 + 8 + 8 + 4 bytes, written field by field so that no struct padding gets into the
    // hash.
    uint8_t packed[28];
    Put32(packed, kFormat);
    Put32(packed + 4, key.rasteriser);
    Put64(packed + 8, key.sourceHash);
    Put64(packed + 16, key.sourceBytes);
    Put32(packed + 24, static_cast<uint32_t>(key.rasterWidth));
    return (fs::path(m_dir) /
            fmt::format("{:016x}{}", HashBytes(packed, sizeof packed), kExtension))
        .string();
}

// The flag is shared by write failures and Disable and cleared by Open, so a full disk gives one
// line rather than one for each picture.
void RasterCache::WarnOnce(const std::string& line) {
    if (m_warned) return;
    m_warned = true;
    Log::Warn("{}", line);
}

void RasterCache::Disable(const std::string& why) {
    // The message needs the folder's name, so it is built before m_dir is cleared.
    WarnOnce(fmt::format("render: picture cache {} is off: {}", m_dir, why));
    m_dir.clear();
}

void RasterCache::Discard(const std::string& path, const std::string& why) {
    Log::Warn("render: cached picture {} {}; deleted it, the picture is rasterised again", path,
              why);
    ++m_stats.damaged;
    std::error_code ec;
    const uintmax_t size = fs::file_size(path, ec);
    // The size was read while the file still existed. Before the first count there is no total to
    // correct, and the min keeps the unsigned total from wrapping below zero.
    if (!ec && fs::remove(path, ec) && m_counted) m_bytes -= std::min<uint64_t>(m_bytes, size);
}

// `out` is assigned only on success, but memory supplied by `dest` may already hold bad pixels
// when this returns false. If `dest` gives no memory, the pixels go into a buffer owned by the
// image.
bool RasterCache::Load(const RasterKey& key, RasterImage& out, const PixelDest& dest) {
    if (!IsOpen()) return false;
    const std::string path = PathFor(key);
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        ++m_stats.misses;
        return false;
    }
    const Sint64 size = SDL_RWsize(rw);
    uint8_t raw[kHeaderBytes];
    std::string why;
    Header h;
    RasterImage image;
    if (SDL_RWread(rw, raw, 1, kHeaderBytes) != kHeaderBytes) {
        why = "is shorter than its header";
    } else if (std::memcmp(raw, kMagic, sizeof kMagic) != 0) {
        why = "is not a picture cache file";
    } else if ((h = ReadHeader(raw)).format != kFormat) {
        why = fmt::format("has format {}, not {}", h.format, kFormat);
    } else if (!SameKey(h.key, key)) {
        why = "was made from another picture";
    } else if (h.width < 1 || h.height < 1 || h.width > kMaxSide || h.height > kMaxSide) {
        why = fmt::format("claims an impossible size {} x {}", h.width, h.height);
    } else {
        // Both sides are now between 1 and 16384, so the casts fit. The length is compared before
        // memory is asked for, so a damaged header cannot cause a large allocation that the file
        // does not back.
        image.width = static_cast<int>(h.width);
        image.height = static_cast<int>(h.height);
        image.format = h.pixelFormat;
        const size_t expected = kHeaderBytes + image.Bytes();
        if (size != static_cast<Sint64>(expected)) {
            why = fmt::format("is {} bytes, not {}", size, expected);
        } else {
            uint8_t* pixels = dest ? dest(image.width, image.height, image.format) : nullptr;
            if (!pixels) {
                image.pixels.reset(new uint8_t[image.Bytes()]);
                pixels = image.pixels.get();
            }
            if (SDL_RWread(rw, pixels, 1, image.Bytes()) != image.Bytes())
                why = "cannot be read to its end";
            else if (Checksum(raw, pixels, image.Bytes()) != h.checksum)
                why = "does not match its checksum";
        }
    }
    // Closed before Discard, since some platforms refuse to delete an open file.
    SDL_RWclose(rw);
    if (!why.empty()) {
        Discard(path, why);
        ++m_stats.misses;
        return false;
    }
    // The file time is the use time, so eviction drops what no start has drawn for longest.
    std::error_code ec;
    // A failure here is ignored: the pixels are good, and the file merely looks older to Evict.
    fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
    out = std::move(image);
    ++m_stats.hits;
    return true;
}

// Runs at the first Store after Open, and also sweeps up abandoned temporary files. If the folder
// cannot be listed it turns the cache off, which is why Store tests IsOpen again afterwards.
void RasterCache::CountFiles() {
    m_counted = true;
    m_bytes = 0;
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(m_dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code fileEc;
        if (EndsWith(name, kExtension)) {
            const uintmax_t size = it->file_size(fileEc);
            if (!fileEc) m_bytes += size;
        } else if (name.find(std::string(kExtension) + ".tmp") != std::string::npos) {
            const auto written = it->last_write_time(fileEc);
            // A younger temporary file may belong to another process that is still writing it.
            if (!fileEc && now - written > kStaleTemp) fs::remove(it->path(), fileEc);
        }
    }
    if (ec) Disable(fmt::format("cannot list it ({})", ec.message()));
}

// Lists the folder afresh instead of relying on m_bytes, because other processes may have added or
// removed files. `keep` is the file just stored, which survives whatever its time says.
void RasterCache::Evict(const std::string& keep) {
    struct Entry {
        fs::file_time_type time;
        uint64_t size;
        fs::path path;
    };
    std::vector<Entry> entries;
    uint64_t total = 0;
    std::error_code ec;
    for (fs::directory_iterator it(m_dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!EndsWith(it->path().filename().string(), kExtension)) continue;
        std::error_code fileEc;
        const auto time = it->last_write_time(fileEc);
        if (fileEc) continue;
        const uintmax_t size = it->file_size(fileEc);
        if (fileEc) continue;
        total += size;
        entries.push_back({time, size, it->path()});
    }
    // An incomplete listing would give a wrong total and a wrong order, so nothing is deleted.
    if (ec) return;
    m_bytes = total;
    // Oldest first, down to 7/8 of the cap so the next few stores do not list again.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.time < b.time; });
    // A cap of 800 bytes gives a target of 700.
    const uint64_t target = m_cap - m_cap / 8;
    for (const Entry& e : entries) {
        if (m_bytes <= target) break;
        if (e.path.string() == keep) continue;
        std::error_code removeEc;
        if (fs::remove(e.path, removeEc)) {
            m_bytes -= std::min(m_bytes, e.size);
            ++m_stats.evictions;
        }
    }
}

void RasterCache::Store(const RasterKey& key, int width, int height, uint32_t format,
                        const void* pixels, int pitch) {
    if (!IsOpen() || width < 1 || height < 1 || width > kMaxSide || height > kMaxSide || !pixels ||
        pitch < width * 4)
        return;
    RasterImage scratch;
    scratch.width = width;
    scratch.height = height;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    const uint64_t fileBytes = kHeaderBytes + scratch.Bytes();
    // A picture larger than the whole cap would push out the others and still not fit.
    if (fileBytes > m_cap) return;
    if (!m_counted) CountFiles();
    if (!IsOpen()) return;

    // The checksum covers tight rows; rows with padding are packed first.
    const uint8_t* tight = static_cast<const uint8_t*>(pixels);
    // At width 100 a row is 400 bytes; with a pitch of 512 the 112 bytes of padding are dropped
    // from each row.
    if (static_cast<size_t>(pitch) != rowBytes) {
        scratch.pixels.reset(new uint8_t[scratch.Bytes()]);
        for (int y = 0; y < height; ++y)
            std::memcpy(scratch.pixels.get() + rowBytes * y, tight + static_cast<size_t>(pitch) * y,
                        rowBytes);
        tight = scratch.pixels.get();
    }
    Header h;
    h.key = key;
    h.width = static_cast<uint32_t>(width);
    h.height = static_cast<uint32_t>(height);
    h.pixelFormat = format;
    uint8_t raw[kHeaderBytes];
    // Written twice: the checksum is taken over the first 48 bytes, which have to be in place
    // before it can be computed and added.
    WriteHeader(h, raw);
    h.checksum = Checksum(raw, tight, scratch.Bytes());
    WriteHeader(h, raw);

    const std::string path = PathFor(key);
    // Sits beside the final file so the rename stays within one file system. The serial separates
    // stores within this process, the tag separates processes.
    const std::string temp = fmt::format("{}.tmp{:016x}-{}", path, ProcessTag(), ++m_tempSerial);
    SDL_RWops* rw = SDL_RWFromFile(temp.c_str(), "wb");
    if (!rw) {
        WarnOnce(
            fmt::format("render: cannot write cached picture {} ({}); pictures are "
                        "rasterised again at the next start",
                        temp, SDL_GetError()));
        return;
    }
    bool ok = SDL_RWwrite(rw, raw, 1, kHeaderBytes) == kHeaderBytes &&
              SDL_RWwrite(rw, tight, 1, scratch.Bytes()) == scratch.Bytes();
    // The close comes first in the expression so that it runs even after a failed write, and its
    // result counts because buffered data may only reach the disk then.
    ok = SDL_RWclose(rw) == 0 && ok;
    std::error_code ec;
    if (!ok) {
        fs::remove(temp, ec);
        WarnOnce(
            fmt::format("render: cannot write cached picture {} (disk full?); pictures "
                        "are rasterised again at the next start",
                        temp));
        return;
    }
    // Has to be read before the rename, which replaces the old file.
    const uintmax_t replaced = fs::exists(path, ec) ? fs::file_size(path, ec) : 0;
    fs::rename(temp, path, ec);
    if (ec) {
        std::error_code removeEc;
        fs::remove(temp, removeEc);
        WarnOnce(
            fmt::format("render: cannot put cached picture {} in place ({})", path, ec.message()));
        return;
    }
    // Replacing 1000 bytes with 1200 in a total of 5000 gives 5200.
    m_bytes = m_bytes - std::min<uint64_t>(m_bytes, replaced) + fileBytes;
    ++m_stats.stores;
    if (m_bytes > m_cap) Evict(path);
}

}  // namespace eng
