#pragma once
// Sound files made by the audio tests themselves, in a folder removed afterwards.

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace audiotest {

using Bytes = std::vector<uint8_t>;

// Byte by byte: GCC 12 at -O2 reports a false -Wstringop-overflow on a
// vector range insert from a string literal.
inline void Put(Bytes& b, const char* tag) {
    for (const char* c = tag; *c; ++c) b.push_back(static_cast<uint8_t>(*c));
}
inline void Put16(Bytes& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xFFFFu);
    Put16(b, v >> 16);
}
inline void Put64(Bytes& b, uint64_t v) {
    Put32(b, static_cast<uint32_t>(v));
    Put32(b, static_cast<uint32_t>(v >> 32));
}

struct WavLayout {
    int rate = 22050;
    int channels = 1;
    int bits = 16;  // 8, 16, or 32 (float)
    int frames = 11025;
    bool listFirst = false;   // an odd-sized LIST chunk before the data, as editors write
    double amplitude = 0.25;  // of the tone, in full scale
};

/// A WAV holding a 440 Hz tone (quiet unless asked otherwise), laid out as `layout` says.
inline Bytes MakeWav(const WavLayout& layout) {
    const uint32_t bytesPer = static_cast<uint32_t>(layout.bits / 8);
    const uint32_t block = bytesPer * static_cast<uint32_t>(layout.channels);
    Bytes data;
    for (int i = 0; i < layout.frames; ++i) {
        const double s = layout.amplitude * std::sin(2 * M_PI * 440.0 * i / layout.rate);
        for (int c = 0; c < layout.channels; ++c) {
            if (layout.bits == 8) {
                data.push_back(static_cast<uint8_t>(128 + std::lround(s * 127)));
            } else if (layout.bits == 16) {
                Put16(data, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767))));
            } else {
                float f = static_cast<float>(s);
                uint32_t u;
                std::memcpy(&u, &f, 4);
                Put32(data, u);
            }
        }
    }
    Bytes b;
    Put(b, "RIFF");
    Put32(b, 0);  // patched below
    Put(b, "WAVE");
    Put(b, "fmt ");
    Put32(b, 16);
    Put16(b, layout.bits == 32 ? 3 : 1);
    Put16(b, static_cast<uint32_t>(layout.channels));
    Put32(b, static_cast<uint32_t>(layout.rate));
    Put32(b, static_cast<uint32_t>(layout.rate) * block);
    Put16(b, block);
    Put16(b, static_cast<uint32_t>(layout.bits));
    if (layout.listFirst) {
        Put(b, "LIST");
        Put32(b, 13);
        Put(b, "INFOISFT");
        Put32(b, 1);
        b.push_back('x');
        b.push_back(0);  // pad byte of the odd-sized chunk
    }
    Put(b, "data");
    Put32(b, static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    const uint32_t riff = static_cast<uint32_t>(b.size() - 8);
    for (int i = 0; i < 4; ++i)
        b[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(riff >> (8 * i));
    return b;
}

inline Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

/// A fresh folder for one test, removed with everything in it.
class TempDir {
public:
    TempDir() {
        static int counter = 0;
        m_path = std::filesystem::temp_directory_path() /
                 ("idle_audio_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string Path(const std::string& name) const { return (m_path / name).string(); }
    /// Writes `bytes` to `name` in this folder and returns its path.
    std::string Write(const std::string& name, const Bytes& bytes) const {
        std::ofstream out(Path(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return Path(name);
    }

private:
    std::filesystem::path m_path;
};

}  // namespace audiotest
