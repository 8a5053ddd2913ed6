/*
 * Works out a sound file's kind, channels, rate and length from a few small reads.
 * ReadSoundFileInfo checks the first 12 bytes and passes the open file to ReadWav or ReadOgg,
 * which fill the same SoundFileInfo. Both seek to absolute positions, so neither depends on where
 * the earlier read stopped. A reader that gives up returns through Fail, and the half-filled info
 * is then dropped.
 */
#include "engine/audio/sound_file.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/resources/regular_file.h"

namespace eng {
namespace {

// Closes the RWops however the reader leaves.
struct RwFile {
    // Set when something other than a regular file stands at the path; declared first, as
    // the open below writes it.
    std::string refusal;
    SDL_RWops* rw = nullptr;
    explicit RwFile(const std::string& path) : rw(Resources::OpenRegularFile(path, refusal)) {}
    ~RwFile() {
        if (rw) SDL_RWclose(rw);
    }
    // A copy would close the same handle a second time.
    RwFile(const RwFile&) = delete;
    RwFile& operator=(const RwFile&) = delete;

    // All or nothing: a short read counts as failure. ReadSome is for callers that can use
    // whatever part is there.
    bool Read(void* dst, size_t n) { return SDL_RWread(rw, dst, 1, n) == n; }
    size_t ReadSome(void* dst, size_t n) { return SDL_RWread(rw, dst, 1, n); }
    bool Seek(int64_t pos) { return SDL_RWseek(rw, pos, RW_SEEK_SET) == pos; }
    int64_t Size() { return SDL_RWsize(rw); }
};

// Built byte by byte, so the result does not depend on the host's byte order or on alignment.
uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
// Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
// shifted into the sign bit.
uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t Le64(const uint8_t* p) {
    return static_cast<uint64_t>(Le32(p)) | (static_cast<uint64_t>(Le32(p + 4)) << 32);
}

// Returns false in every case, so a reader can report and leave in one statement; error may be
// null.
bool Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

constexpr uint16_t kWavePcm = 1;
constexpr uint16_t kWaveFloat = 3;
constexpr uint16_t kWaveExtensible = 0xFFFE;

// Walks the RIFF chunks: "fmt " gives the layout, "data" the length. Compressed
// formats (ADPCM) need the "fact" chunk's frame count.
bool ReadWav(RwFile& f, SoundFileInfo& info, std::string* error) {
    const int64_t fileSize = f.Size();
    // Skips the RIFF tag, its size and the WAVE tag. Positions are 64-bit, so adding a 32-bit
    // chunk size cannot wrap them round.
    int64_t pos = 12;
    bool haveFmt = false;
    uint16_t format = 0;
    uint16_t blockAlign = 0;
    // -1 stands for no fact chunk, as a count of 0 is a valid answer.
    int64_t factFrames = -1;
    while (pos + 8 <= fileSize) {
        uint8_t head[8];
        if (!f.Seek(pos) || !f.Read(head, 8)) break;
        const uint32_t size = Le32(head + 4);
        const int64_t body = pos + 8;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            uint8_t fmt[16];
            if (size < 16 || !f.Read(fmt, 16)) return Fail(error, "WAV format chunk is too short");
            format = Le16(fmt);
            info.channels = Le16(fmt + 2);
            info.sampleRate = static_cast<int>(Le32(fmt + 4));
            blockAlign = Le16(fmt + 12);
            // The rate and the block size are divisors below. A stored rate too large for int
            // turns negative and is refused here as well.
            if (info.channels <= 0 || info.sampleRate <= 0 || blockAlign == 0)
                return Fail(error, "WAV format chunk has no channels, rate or block size");
            const int bits = Le16(fmt + 14);
            if (format == kWavePcm || format == kWaveFloat || format == kWaveExtensible) {
                // Decoders divide by these; a file that lies about them must stop here.
                const bool knownBits = format == kWaveFloat
                                           ? (bits == 32 || bits == 64)
                                           : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
                // For example, 2 channels of 16 bits need a block of exactly 4 bytes.
                if (!knownBits || blockAlign != info.channels * bits / 8)
                    return Fail(error, "WAV format chunk has an impossible sample layout");
            }
            haveFmt = true;
        } else if (std::memcmp(head, "fact", 4) == 0 && size >= 4) {
            uint8_t frames[4];
            if (f.Read(frames, 4)) factFrames = Le32(frames);
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (!haveFmt) return Fail(error, "WAV data comes before its format chunk");
            // Writers that stream set the size to 0xFFFFFFFF; trust the file instead.
            const int64_t bytes = std::min<int64_t>(size, fileSize - body);
            if (format == kWavePcm || format == kWaveFloat || format == kWaveExtensible) {
                // A partial block at the end is dropped. With 4-byte blocks, 176400 bytes are
                // 44100 frames, which last one second at 44100.
                const int64_t frames = bytes / blockAlign;
                info.duration = static_cast<double>(frames) / info.sampleRate;
            } else if (factFrames >= 0) {
                info.duration = static_cast<double>(factFrames) / info.sampleRate;
            } else {
                return Fail(error, "WAV is compressed and has no frame count");
            }
            return true;
        }
        // Moves on from the chunk's stated size, not from what was read of it. A 5-byte body at 20
        // puts the next header at 26. Each round advances by at least 8 bytes, so the walk ends
        // even on empty chunks.
        pos = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    return Fail(error, haveFmt ? "WAV has no data chunk" : "WAV has no format chunk");
}

// Ogg: the first packet names the codec and rate; the granule position of the last
// page is the stream's length in samples.
bool ReadOgg(RwFile& f, SoundFileInfo& info, std::string* error) {
    std::array<uint8_t, 4096> head{};
    // A file shorter than the buffer is fine; headLen limits the search to the bytes that were
    // read.
    const size_t headLen = (f.Seek(0) ? f.ReadSome(head.data(), head.size()) : 0);
    const uint8_t* begin = head.data();
    const uint8_t* end = begin + headLen;
    double granuleRate = 0.0;
    int64_t preSkip = 0;

    static constexpr uint8_t kVorbis[] = {1, 'v', 'o', 'r', 'b', 'i', 's'};
    static constexpr uint8_t kOpus[] = {'O', 'p', 'u', 's', 'H', 'e', 'a', 'd'};
    // The packet is searched for because the page header in front of it varies in length.
    const uint8_t* v = std::search(begin, end, std::begin(kVorbis), std::end(kVorbis));
    const uint8_t* o = std::search(begin, end, std::begin(kOpus), std::end(kOpus));
    // Sixteen bytes from the match cover the channel count at 11 and the four rate bytes at 12, so
    // these reads stay inside the buffer.
    if (v != end && end - v >= 16) {
        info.kind = SoundFileInfo::Kind::OggVorbis;
        info.channels = v[11];
        info.sampleRate = static_cast<int>(Le32(v + 12));
        granuleRate = info.sampleRate;
    } else if (o != end && end - o >= 16) {
        info.kind = SoundFileInfo::Kind::OggOpus;
        info.channels = o[9];
        preSkip = Le16(o + 10);
        info.sampleRate = static_cast<int>(Le32(o + 12));
        granuleRate = 48000.0;  // Opus always counts at 48 kHz
    } else {
        return Fail(error, "Ogg stream is neither Vorbis nor Opus");
    }
    // Tests the rate used for the length, not the stored one, so an Opus header with a zero rate
    // still passes.
    if (info.channels <= 0 || granuleRate <= 0)
        return Fail(error, "Ogg header has no channels or rate");

    const int64_t size = f.Size();
    // An Ogg page is at most 65307 bytes, so 64 KiB holds a whole last page. Smaller files are
    // read from the start.
    const int64_t tailStart = std::max<int64_t>(0, size - 65536);
    std::vector<uint8_t> tail(static_cast<size_t>(size - tailStart));
    if (!f.Seek(tailStart) || !f.Read(tail.data(), tail.size()))
        return Fail(error, "Ogg file cannot be read to its end");
    // Goes backwards so that the first match is the last page. It starts 14 bytes before the end
    // because the tag and the position, at offsets 6 to 13, must both fit; a shorter tail skips
    // the loop.
    for (int64_t i = static_cast<int64_t>(tail.size()) - 14; i >= 0; --i) {
        const uint8_t* p = tail.data() + i;
        if (std::memcmp(p, "OggS", 4) != 0) continue;
        const uint64_t granule = Le64(p + 6);
        if (granule == ~uint64_t{0}) continue;  // page with no finished packet
        // Opus counts its lead-in samples in the position: 480312 with a pre-skip of 312 leaves
        // 480000, or 10 seconds at 48 kHz. A stream shorter than its lead-in gives zero, not a
        // negative length.
        const int64_t samples = std::max<int64_t>(0, static_cast<int64_t>(granule) - preSkip);
        info.duration = static_cast<double>(samples) / granuleRate;
        return true;
    }
    return Fail(error, "Ogg file has no page with a position");
}

}  // namespace

std::optional<SoundFileInfo> ReadSoundFileInfo(const std::string& path, std::string* error) {
    RwFile f(path);
    if (!f.rw) {
        // A refusal is the more exact reason, so SDL's error text is used only when there is none.
        if (error)
            *error = !f.refusal.empty() ? f.refusal : std::string("cannot open: ") + SDL_GetError();
        return std::nullopt;
    }
    uint8_t magic[12] = {};
    // Both formats need these 12 bytes, so anything shorter is turned away before its type is
    // looked at.
    if (!f.Read(magic, sizeof(magic))) {
        Fail(error, "file is too short to be a sound");
        return std::nullopt;
    }
    SoundFileInfo info;
    bool ok = false;
    if (std::memcmp(magic, "RIFF", 4) == 0 && std::memcmp(magic + 8, "WAVE", 4) == 0) {
        info.kind = SoundFileInfo::Kind::Wav;
        ok = ReadWav(f, info, error);
    } else if (std::memcmp(magic, "OggS", 4) == 0) {
        ok = ReadOgg(f, info, error);
    } else {
        ok = Fail(error, "not a WAV or Ogg file");
    }
    if (!ok) return std::nullopt;
    return info;
}

}  // namespace eng
