// sfxmeter: prints the loudness and peaks of sound files, one row a file.
//
//   sfxmeter [--markdown] [--apart name,name...] <file.wav | folder>...
//
// For each 16-bit mono PCM WAV (a folder gives all of its .wav files, sorted):
// its length, its integrated loudness (LUFS), the loudest 400 ms (LUFS), the
// loudness through a 400 Hz high-pass, as a phone's speaker plays it, the true
// and sample peaks (dBFS) and the share of its energy below 150 Hz. Files of 10 s
// or more count as music; under the table, the spread of the effects' loudness
// through the high-pass, leaving out the sounds named by --apart (the tick and
// the shot, heard only in quick trains). It also prints each sound's share of
// energy in its body (200-500 Hz) and attack (1-3 kHz) range. The measures are
// described in tools/sfxgen/loudness.h.

#include "tools/sfxgen/loudness.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: sfxmeter [--markdown] [--apart name,...] <file.wav | folder>...\n";

struct Clip {
    std::string name;
    int rate = 0;
    std::vector<float> samples;
};

// Reads a plain 16-bit mono PCM WAV, walking its chunks; any other layout is
// refused with the reason in `why`.
bool ReadWav(const std::filesystem::path& path, Clip& clip, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot open";
        return false;
    }
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
    auto u16 = [&](size_t at) { return static_cast<uint32_t>(b[at] | (b[at + 1] << 8)); };
    auto u32 = [&](size_t at) { return u16(at) | (u16(at + 2) << 16); };
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        why = "not a RIFF WAVE file";
        return false;
    }
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + static_cast<std::ptrdiff_t>(at),
                             b.begin() + static_cast<std::ptrdiff_t>(at + 4));
        const size_t size = u32(at + 4);
        const size_t body = at + 8;
        if (size > b.size() - body) {
            why = "chunk '" + id + "' runs past the end of the file";
            return false;
        }
        if (id == "fmt ") {
            if (size < 16 || u16(body) != 1 || u16(body + 2) != 1 || u16(body + 14) != 16) {
                why = "not 16-bit mono PCM";
                return false;
            }
            clip.rate = static_cast<int>(u32(body + 4));
            haveFormat = clip.rate > 0;
        } else if (id == "data") {
            if (!haveFormat) {
                why = "no usable format before the data";
                return false;
            }
            clip.samples.resize(size / 2);
            for (size_t i = 0; i < clip.samples.size(); ++i)
                clip.samples[i] =
                    static_cast<float>(static_cast<int16_t>(u16(body + 2 * i))) / 32768.f;
            clip.name = path.stem().string();
            return true;
        }
        at = body + size + (size & 1);
    }
    why = "no data chunk";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    bool markdown = false;
    std::string apart;
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--markdown") {
            markdown = true;
            continue;
        }
        if (arg == "--apart" && i + 1 < argc) {
            apart = "," + std::string(argv[++i]) + ",";
            continue;
        }
        if (arg == "--help" || arg.rfind("--", 0) == 0) {
            std::fprintf(
                stderr, "usage: sfxmeter [--markdown] [--apart name,...] <file.wav | folder>...\n");
            return arg == "--help" ? 0 : 2;
        }
        std::error_code ec;
        if (std::filesystem::is_directory(arg, ec)) {
            std::vector<std::filesystem::path> found;
            for (const auto& e : std::filesystem::directory_iterator(arg, ec))
                if (e.path().extension() == ".wav") found.push_back(e.path());
            std::sort(found.begin(), found.end());
            files.insert(files.end(), found.begin(), found.end());
        } else {
            files.emplace_back(arg);
        }
    }
    if (files.empty()) {
        std::fprintf(stderr,
                     "usage: sfxmeter [--markdown] [--apart name,...] <file.wav | folder>...\n");
        return 2;
    }

    if (markdown) {
        std::printf(
            "| Sound | Length s | LUFS | Loudest 400 ms | Phone LUFS | True peak dBFS | "
            "Sample peak dBFS | Below 150 Hz | 200-500 Hz | 1-3 kHz |\n"
            "|---|---|---|---|---|---|---|---|---|---|\n");
    } else {
        std::printf("%-12s %8s %7s %7s %7s %7s %7s %6s %6s %6s\n", "sound", "length", "LUFS",
                    "M max", "phone", "TP dB", "peak dB", "<150Hz", "body", "1-3k");
    }
    int bad = 0;
    double phoneLow = 1e9, phoneHigh = -1e9;
    std::string quietest, loudest;
    for (const auto& path : files) {
        Clip clip;
        std::string why;
        if (!ReadWav(path, clip, why)) {
            std::fprintf(stderr, "sfxmeter: %s: %s\n", path.string().c_str(), why.c_str());
            ++bad;
            continue;
        }
        const sfx::LoudnessReport r = sfx::Measure(clip.samples, clip.rate);
        const char* fmt =
            markdown ? "| `%s` | %.2f | %.1f | %.1f | %.1f | %.1f | %.1f | %.0f %% | %.0f %% | "
                       "%.0f %% |\n"
                     : "%-12s %8.2f %7.1f %7.1f %7.1f %7.1f %7.1f %5.0f%% %5.0f%% %5.0f%%\n";
        std::printf(fmt, clip.name.c_str(), r.seconds, r.lufs, r.momentaryMaxLufs, r.phoneLufs,
                    r.truePeakDb, r.samplePeakDb, r.lowSharePercent, r.bodySharePercent,
                    r.snapSharePercent);
        if (r.seconds < 10.0 && apart.find("," + clip.name + ",") == std::string::npos) {
            if (r.phoneLufs < phoneLow) quietest = clip.name;
            if (r.phoneLufs > phoneHigh) loudest = clip.name;
            phoneLow = std::min(phoneLow, r.phoneLufs);
            phoneHigh = std::max(phoneHigh, r.phoneLufs);
        }
    }
    if (!quietest.empty())
        std::printf(
            "\nEffects%s through the phone high-pass: %.1f (%s) to %.1f LUFS (%s), %.1f dB "
            "apart\n",
            apart.empty() ? "" : " (but those apart)", phoneLow, quietest.c_str(), phoneHigh,
            loudest.c_str(), phoneHigh - phoneLow);
    return bad ? 1 : 0;
}
