/*
 * Builds the whole WAV image in memory, header first and then the samples, before touching the
 * disk. The two small writers put low bytes first whatever the machine's own byte order.
 */
#include "tools/sfxgen/wav.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace sfx {
namespace {
void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
}  // namespace
namespace {
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFFu);
    Put16(b, v >> 16);
}
}  // namespace

// 16-bit mono PCM; written beside the target and renamed, so a stopped build
// never leaves half a file.
bool WriteWav(const std::filesystem::path& path, const Buffer& samples) {
    std::vector<uint8_t> b;
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    b.reserve(44 + dataBytes);
    for (char c : std::string_view("RIFF")) b.push_back(static_cast<uint8_t>(c));
    // Counts all that follows this field: 1000 samples give 2000 data bytes and 2036 here.
    Put32(b, 36 + dataBytes);
    for (char c : std::string_view("WAVEfmt ")) b.push_back(static_cast<uint8_t>(c));
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, 1);
    Put32(b, kRate);
    Put32(b, kRate * 2);
    Put16(b, 2);
    Put16(b, 16);
    for (char c : std::string_view("data")) b.push_back(static_cast<uint8_t>(c));
    Put32(b, dataBytes);
    for (float s : samples) {
        // Clamping before the narrowing keeps loud samples from wrapping round to the opposite
        // sign: 1.5 becomes 32767.
        const long v = std::clamp(std::lround(static_cast<double>(s) * 32767.0), -32768L, 32767L);
        Put16(b, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(v))));
    }
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    {
        // The block closes the stream before the rename.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        if (!out) return false;
    }
    std::error_code ec;
    // With an error code, a failed rename is reported as false instead of thrown.
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

}  // namespace sfx
