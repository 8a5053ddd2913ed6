// The disk cache of rasterised pictures: what finds an entry, damaged files
// (deleted with one warning), the byte cap (least recently used go first) and
// the hash everything is keyed by.

#include "engine/render/raster_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// The stream is a temporary, so it is flushed and closed before this returns and the next line of
// a test reads the finished file. The same call damages an entry and plants stray files.
void Overwrite(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

constexpr uint32_t kFormatTag = 0x16762004;  // any four-byte pixel format; the cache keeps it

// Gives each test a folder path of its own that does not exist yet; a test that goes straight to
// Open thereby expects a missing folder to be accepted.
class RasterCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        // The process id keeps test programs running side by side apart, the counter keeps the
        // tests of one process apart.
        dir = fs::temp_directory_path() /
              ("raster-cache-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A w x h picture whose every byte depends on `seed`, position included.
    static std::vector<uint8_t> Picture(int w, int h, int seed) {
        // Four bytes per pixel; the cast comes first so that the product is computed as size_t.
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
        // Wraps modulo 256: seed 1 starts 31, 38, 45. As 7 is odd, 256 bytes in a row all differ,
        // so pixels or rows put in the wrong place are noticed.
        for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 7 + seed * 31);
        return px;
    }
    // Source length and rasteriser stay fixed, so two of these keys differ by hash or width alone.
    // The width belongs to the key, not the picture: a 4 x 4 picture is stored under a width of 16
    // further down.
    static RasterKey Key(uint64_t source, int width = 16) {
        return {source, 1000, width, 0x020603};
    }
    // Rows are passed without padding. The buffer dies on return, so Store has to be done with it
    // by then.
    void Put(RasterCache& cache, const RasterKey& key, int w, int h, int seed) {
        std::vector<uint8_t> px = Picture(w, h, seed);
        cache.Store(key, w, h, kFormatTag, px.data(), w * 4);
    }
    // A file that cannot be opened reads as an empty string, not as an error.
    static std::string Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Counts regular files directly in the folder, temporary ones included. The iterator throws if
    // the folder is missing, so call it after something has made the folder.
    size_t FileCount() const {
        size_t n = 0;
        for (const auto& e : fs::directory_iterator(dir)) n += e.is_regular_file() ? 1 : 0;
        return n;
    }

    fs::path dir;
};

TEST_F(RasterCacheTest, StoredPicturesComeBackExactlyAndOnlyForTheirOwnKey) {
    RasterCache cache;
    ASSERT_TRUE(cache.Open(dir.string(), 1 << 20));
    const RasterKey key = Key(42);
    Put(cache, key, 16, 8, 1);
    RasterImage got;
    ASSERT_TRUE(cache.Load(key, got));
    EXPECT_EQ(got.width, 16);
    EXPECT_EQ(got.height, 8);
    EXPECT_EQ(got.format, kFormatTag);
    std::vector<uint8_t> want = Picture(16, 8, 1);
    EXPECT_EQ(std::memcmp(got.pixels.get(), want.data(), want.size()), 0);

    // Any field of the key that differs is another picture: an edited file, a longer file,
    // another raster size, a newer rasteriser.
    RasterKey others[] = {key, key, key, key};
    others[0].sourceHash ^= 1;
    others[1].sourceBytes += 1;
    others[2].rasterWidth += 1;
    others[3].rasteriser += 1;
    // A set drops duplicates, so it reaches five paths only if the original and its four variants
    // all have different names.
    std::set<std::string> paths{cache.PathFor(key)};
    for (const RasterKey& other : others) {
        RasterImage none;
        EXPECT_FALSE(cache.Load(other, none));
        paths.insert(cache.PathFor(other));
    }
    EXPECT_EQ(paths.size(), 5u) << "each key has a file of its own";
    // One matching Load and four with another key. A key that does not match is a plain miss and
    // must not count as damage, which would delete a file.
    EXPECT_EQ(cache.GetStats().hits, 1u);
    EXPECT_EQ(cache.GetStats().misses, 4u);
    EXPECT_EQ(cache.GetStats().damaged, 0u);
}

TEST_F(RasterCacheTest, PaddedRowsAreStoredTight) {
    RasterCache cache;
    ASSERT_TRUE(cache.Open(dir.string(), 1 << 20));
    // A tight row is 5 * 4 = 20 bytes, so 12 bytes of 0xEE follow it. Had the padding been stored,
    // byte 20 of the loaded picture would be 0xEE instead of the start of row 1.
    const int w = 5, h = 3, pitch = 32;
    std::vector<uint8_t> padded(static_cast<size_t>(pitch) * h, 0xEE);
    std::vector<uint8_t> tight = Picture(w, h, 3);
    // Row y moves from offset y * 20 to y * 32: row 2 goes from 40 to 64.
    for (int y = 0; y < h; ++y)
        std::memcpy(&padded[static_cast<size_t>(y) * pitch], &tight[static_cast<size_t>(y) * w * 4],
                    static_cast<size_t>(w) * 4);
    cache.Store(Key(7), w, h, kFormatTag, padded.data(), pitch);
    RasterImage got;
    ASSERT_TRUE(cache.Load(Key(7), got));
    EXPECT_EQ(std::memcmp(got.pixels.get(), tight.data(), tight.size()), 0);
}

// One way to spoil a cache file. The name becomes part of the test's name, so it keeps to letters,
// digits and underscores.
struct Damage {
    const char* name;
    std::function<void(const std::string& path)> apply;
};

// Flips one bit of byte `at` of the file, counted from the end when negative.
void Flip(const std::string& path, long at) {
    // Opened for reading and writing without truncation, so the other bytes stay as they are.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(at, at < 0 ? std::ios::end : std::ios::beg);
    // Reading the byte moves the position on, so the absolute place is kept to write back to it.
    // The seek is also what a file stream needs between a read and a write.
    const std::streampos pos = f.tellg();
    const char c = static_cast<char>(f.get() ^ 0x10);
    f.seekp(pos);
    f.put(c);
}

class RasterCacheDamageTest : public RasterCacheTest,
                              public ::testing::WithParamInterface<Damage> {};

TEST_P(RasterCacheDamageTest, DamagedFileIsIgnoredWithOneWarningAndReplaced) {
    RasterCache cache;
    ASSERT_TRUE(cache.Open(dir.string(), 1 << 20));
    const RasterKey key = Key(9);
    Put(cache, key, 16, 8, 2);
    const std::string path = cache.PathFor(key);
    const std::string intact = Bytes(path);
    GetParam().apply(path);
    // Guards the cases themselves: a damage that changed nothing would make the checks below
    // meaningless.
    ASSERT_NE(Bytes(path), intact);

    // Capturing starts after the store, so the lines counted come from the loads.
    Log::Capture cap;
    RasterImage got;
    EXPECT_FALSE(cache.Load(key, got));
    EXPECT_EQ(cap.Count(LogLevel::Warn, path), 1) << "one line naming the file";
    EXPECT_EQ(cap.Lines().size(), 1u);
    EXPECT_FALSE(fs::exists(path)) << "a damaged file is deleted";
    EXPECT_EQ(cache.GetStats().damaged, 1u);
    EXPECT_FALSE(cache.Load(key, got)) << "now a plain miss";
    EXPECT_EQ(cap.Lines().size(), 1u);

    // The picture made again is stored and found as usual.
    Put(cache, key, 16, 8, 2);
    EXPECT_TRUE(cache.Load(key, got));
}

// The file is a 56-byte header and 16 * 8 * 4 = 512 bytes of pixels, 568 in all. The cut at 30 and
// the flips at 2, 8, 37 and 44 hit the header, -9 is byte 559 in the pixels. No flip touches bytes
// 12 to 35, where the key is kept.
INSTANTIATE_TEST_SUITE_P(
    Damages, RasterCacheDamageTest,
    ::testing::Values(
        Damage{"empty", [](const std::string& p) { fs::resize_file(p, 0); }},
        Damage{"header_cut", [](const std::string& p) { fs::resize_file(p, 30); }},
        Damage{"pixels_cut",
               [](const std::string& p) { fs::resize_file(p, fs::file_size(p) - 5); }},
        Damage{"longer", [](const std::string& p) { std::ofstream(p, std::ios::app) << "tail"; }},
        Damage{"pixel_flipped", [](const std::string& p) { Flip(p, -9); }},
        Damage{"pixel_format_flipped", [](const std::string& p) { Flip(p, 44); }},
        Damage{"size_flipped", [](const std::string& p) { Flip(p, 37); }},
        Damage{"magic_flipped", [](const std::string& p) { Flip(p, 2); }},
        Damage{"file_format_changed", [](const std::string& p) { Flip(p, 8); }},
        Damage{"text", [](const std::string& p) { Overwrite(p, "left by a text editor\n"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RasterCacheTest, PixelsGoStraightIntoMemoryTheCallerHandsOut) {
    RasterCache cache;
    ASSERT_TRUE(cache.Open(dir.string(), 1 << 20));
    const RasterKey key = Key(11);
    Put(cache, key, 16, 8, 4);
    const std::vector<uint8_t> want = Picture(16, 8, 4);

    std::vector<uint8_t> texture(want.size(), 0);
    int askedW = 0, askedH = 0;
    uint32_t askedFormat = 0;
    // The callback learns size and format before the pixels are written. It has no way to name a
    // pitch, so the rows arrive tight, 16 * 4 = 64 bytes apart.
    auto intoTexture = [&](int w, int h, uint32_t format) -> uint8_t* {
        askedW = w, askedH = h, askedFormat = format;
        return texture.data();
    };
    RasterImage got;
    ASSERT_TRUE(cache.Load(key, got, intoTexture));
    EXPECT_EQ(askedW, 16);
    EXPECT_EQ(askedH, 8);
    EXPECT_EQ(askedFormat, kFormatTag);
    EXPECT_EQ(texture, want);
    EXPECT_FALSE(got.pixels) << "no second copy";
    EXPECT_EQ(got.width, 16);
    EXPECT_EQ(got.format, kFormatTag);

    // A caller that declines gets the cache's own buffer, as without one.
    RasterImage own;
    ASSERT_TRUE(cache.Load(key, own, [](int, int, uint32_t) -> uint8_t* { return nullptr; }));
    ASSERT_TRUE(own.pixels);
    EXPECT_EQ(std::memcmp(own.pixels.get(), want.data(), want.size()), 0);

    // Damage found after the pixels landed is still a miss, and the file goes.
    Flip(cache.PathFor(key), -9);
    Log::Capture cap;
    // After a failed load the caller's memory may already hold the bad pixels, so its contents
    // count for nothing.
    EXPECT_FALSE(cache.Load(key, got, intoTexture));
    EXPECT_EQ(cap.Count(LogLevel::Warn, cache.PathFor(key)), 1);
    EXPECT_FALSE(fs::exists(cache.PathFor(key)));
}

TEST_F(RasterCacheTest, LeastRecentlyUsedFilesGoBeyondTheCap) {
    // Four 16 x 16 pictures (1080 bytes with the header) in a cap of three.
    RasterCache cache;
    // The cap is 3340 bytes: three files take 3240, a fourth would make 4320.
    ASSERT_TRUE(cache.Open(dir.string(), 3 * 1080 + 100));
    Put(cache, Key(1), 16, 16, 1);
    Put(cache, Key(2), 16, 16, 2);
    Put(cache, Key(3), 16, 16, 3);
    EXPECT_EQ(cache.GetStats().evictions, 0u);
    // Stored in the order 1, 2, 3; then a start draws 1 again, which makes 2 the oldest.
    const auto now = fs::file_time_type::clock::now();
    // Sets ages of 9, 8 and 7 hours, because files stored moments apart may carry times too close
    // to order. The Load of 1 has to freshen its time, or 1 would be the one to go.
    for (int i = 1; i <= 3; ++i)
        fs::last_write_time(cache.PathFor(Key(i)), now - std::chrono::hours(10 - i));
    RasterImage got;
    ASSERT_TRUE(cache.Load(Key(1), got));

    Put(cache, Key(4), 16, 16, 4);
    // Eviction may free more than the one file needed, so the count has a lower bound and the fate
    // of 3 is left open.
    EXPECT_GE(cache.GetStats().evictions, 1u);
    EXPECT_LE(cache.TrackedBytes(), 3u * 1080 + 100);
    EXPECT_FALSE(fs::exists(cache.PathFor(Key(2)))) << "the least recently used goes first";
    EXPECT_TRUE(cache.Load(Key(1), got)) << "a hit counts as a use";
    EXPECT_TRUE(cache.Load(Key(4), got)) << "the newest is kept";

    // A picture larger than the whole cap is not written at all.
    const uint64_t storesBefore = cache.GetStats().stores;
    // 64 * 64 * 4 + 56 = 16440 bytes against a cap of 3340; making room for it would empty the
    // cache and still not be enough.
    Put(cache, Key(5, 64), 64, 64, 5);
    EXPECT_EQ(cache.GetStats().stores, storesBefore);
    EXPECT_FALSE(fs::exists(cache.PathFor(Key(5, 64))));
}

TEST_F(RasterCacheTest, CountingTheFolderDropsStaleTemporaryFiles) {
    fs::create_directories(dir);
    RasterCache cache;
    // Opened before the stray files are planted, so the sweep that removes one of them has to
    // happen later, with the Put.
    ASSERT_TRUE(cache.Open(dir.string(), 1 << 20));
    // Left by runs that died while writing: one long ago, one maybe still being written.
    const std::string base = cache.PathFor(Key(1));
    Overwrite(base + ".tmp0000-1", "half a picture");
    Overwrite(base + ".tmp0000-2", "half a picture");
    // Age alone separates the two temporary files: two hours old is abandoned, just written may
    // belong to a running process.
    fs::last_write_time(base + ".tmp0000-1",
                        fs::file_time_type::clock::now() - std::chrono::hours(2));
    Overwrite((dir / "notes.txt").string(), "not ours");
    Put(cache, Key(2), 4, 4, 1);
    EXPECT_FALSE(fs::exists(base + ".tmp0000-1"));
    EXPECT_TRUE(fs::exists(base + ".tmp0000-2"));
    EXPECT_TRUE(fs::exists(dir / "notes.txt")) << "other files are left alone";
    // 56 + 64 = 120 bytes for the one entry; the 14-byte temporary file and the 8-byte note are
    // left out.
    EXPECT_EQ(cache.TrackedBytes(), 56u + 4 * 4 * 4) << "only cache files count";
    EXPECT_EQ(FileCount(), 3u);
}

TEST_F(RasterCacheTest, UnusableFolderTurnsTheCacheOffWithOneWarning) {
    fs::create_directories(dir);
    const std::string file = (dir / "a-file").string();
    Overwrite(file, "x");
    RasterCache cache;
    Log::Capture cap;
    // A path below a regular file cannot become a folder whatever rights the test runs with, so
    // this fails for root too.
    EXPECT_FALSE(cache.Open(file + "/pictures", 1 << 20));
    EXPECT_EQ(cap.Count(LogLevel::Warn, file), 1);
    EXPECT_FALSE(cache.IsOpen());
    // Store and Load on a cache that did not open must do nothing quietly: a miss, and no second
    // line in the log.
    Put(cache, Key(1), 4, 4, 1);
    RasterImage got;
    EXPECT_FALSE(cache.Load(Key(1), got));
    EXPECT_EQ(cap.Lines().size(), 1u);
}

TEST(RasterCacheHash, EveryByteAndTheLengthCount) {
    // Lengths around the 32-byte blocks and 8-byte words, so each tail path is covered.
    std::vector<uint8_t> data(100);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 13 + 5);
    std::set<uint64_t> seen;
    // 40 is a block and a word, 63 a block and 31 bytes, 65 two blocks and one byte. Length 0
    // skips the inner loop.
    for (size_t n : {0, 1, 7, 8, 9, 31, 32, 33, 40, 63, 64, 65, 100}) {
        SCOPED_TRACE(n);
        const uint64_t h = RasterCache::HashBytes(data.data(), n);
        EXPECT_EQ(h, RasterCache::HashBytes(data.data(), n)) << "the same bytes, the same hash";
        // The insert fails if any shorter prefix gave the same hash, so each length is compared
        // with all those before it.
        EXPECT_TRUE(seen.insert(h).second) << "a longer prefix hashes differently";
        for (size_t at = 0; at < n; ++at) {
            std::vector<uint8_t> changed(data.begin(), data.begin() + static_cast<long>(n));
            changed[at] ^= 0x01;
            EXPECT_NE(RasterCache::HashBytes(changed.data(), n), h) << "bit 0 of byte " << at;
        }
    }
    // The contents are alike here, so the two hashes can differ only if the length itself goes
    // into them.
    const std::vector<uint8_t> zeros(64, 0);
    EXPECT_NE(RasterCache::HashBytes(zeros.data(), 32), RasterCache::HashBytes(zeros.data(), 64));
}

}  // namespace
