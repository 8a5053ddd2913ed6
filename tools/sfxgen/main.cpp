// sfxgen: synthesises every sound effect and music loop of the game as WAV files.
//
//   sfxgen <outdir> [name...]
//
// Writes <outdir>/<name>.wav (16-bit mono, 22050 Hz) for every sound, or only for
// the names given, and prints each file with its length. Nothing is sampled or
// loaded: every sound is built here from oscillators (sine, square, saw, triangle,
// noise), ADSR envelopes, pitch sweeps, filters, an FM bell, a plucked string and a
// small step sequencer for the music. The only noise is a fixed-seed generator, so
// every run writes the same bytes.
//
// The recipes are described in README.md beside this file.

#include "tools/sfxgen/dsp.h"
#include "tools/sfxgen/effects.h"
#include "tools/sfxgen/level.h"
#include "tools/sfxgen/songs.h"
#include "tools/sfxgen/wav.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using namespace sfx;

struct Sound {
    const char* name;
    Buffer (*make)();
    double maxSeconds;  // effects only; 0 marks a music loop
    double lufs;        // the loudness it is levelled to
};

// Loudness by family: rewards stand out; the sounds heard many times a minute
// (hits, booms, coins, the draw's loss) sit lower; refusals and losses lower
// still. The shot and the draw's tick are mostly heard in quick trains, which
// read louder than one of them alone: the shot's (every 100 ms) some 6 dB, the
// tick's (every 20-50 ms) 9-13 dB. Music is levelled once for all four tracks;
// the scenes play it under the effects.
constexpr double kReward = -14.0;
constexpr double kFrequent = -17.0;
constexpr double kRefusal = -18.0;
constexpr double kShot = -24.0;
constexpr double kTick = -27.0;
constexpr double kMusic = -19.0;

constexpr Sound kSounds[] = {
    {"hit1", Hit1, 0.25, kFrequent},
    {"hit2", Hit2, 0.25, kFrequent},
    {"levelup", LevelUp, 1.3, kReward},
    {"getprop", GetProp, 0.35, kReward},
    {"hprestore", HpRestore, 1.3, kReward},
    {"coin", Coin, 0.7, kFrequent},
    {"boom", Boom, 0.5, kFrequent},
    {"boomreward", BoomReward, 1.1, kReward},
    {"losetime", LoseTime, 0.75, kRefusal},
    {"l2reward", L2Reward, 1.2, kReward},
    {"click", Click, 0.06, kShot},
    {"title", Title, 2.1, kReward},
    {"error", Error, 0.3, kRefusal},
    {"spin_tick", SpinTick, 0.06, kTick},
    {"fanfare", Fanfare, 1.3, kReward},
    {"groan", Groan, 1.1, kFrequent},
    {"petsummon", PetSummon, 2.4, kReward},
    {"petreveal", PetReveal, 1.4, kReward},
    {"bgm_game", BgmGame, 0.0, kMusic},
    {"bgm_shoot", BgmShoot, 0.0, kMusic},
    {"bgm_collect", BgmCollect, 0.0, kMusic},
    {"bgm_title", BgmTitle, 0.0, kMusic},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string_view(argv[1]) == "--help") {
        std::fprintf(stderr, "usage: sfxgen <outdir> [name...]\n");
        return argc < 2 ? 2 : 0;
    }
    const std::filesystem::path dir = argv[1];
    std::vector<const Sound*> wanted;
    for (int i = 2; i < argc; ++i) {
        const auto it = std::find_if(std::begin(kSounds), std::end(kSounds), [&](const Sound& s) {
            return std::string_view(s.name) == argv[i];
        });
        if (it == std::end(kSounds)) Die(std::string("no sound named ") + argv[i]);
        wanted.push_back(it);
    }
    if (wanted.empty())
        for (const Sound& s : kSounds) wanted.push_back(&s);

    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) Die("cannot create " + dir.string() + ": " + ec.message());

    // Each sound is independent; render them side by side.
    std::vector<Buffer> rendered(wanted.size());
    std::vector<LevelReport> levels(wanted.size());
    std::vector<std::thread> workers;
    for (size_t i = 0; i < wanted.size(); ++i)
        workers.emplace_back([&, i] {
            const Sound& sound = *wanted[i];
            rendered[i] = sound.maxSeconds > 0
                              ? LevelEffect(FinishEffect(sound.make(), sound.maxSeconds),
                                            sound.lufs, &levels[i])
                              : LevelLoop(sound.make(), sound.lufs, &levels[i]);
        });
    for (auto& w : workers) w.join();

    int failures = 0;
    for (size_t i = 0; i < wanted.size(); ++i) {
        const std::filesystem::path path = dir / (std::string(wanted[i]->name) + ".wav");
        if (!WriteWav(path, rendered[i])) {
            std::fprintf(stderr, "sfxgen: cannot write %s\n", path.string().c_str());
            ++failures;
            continue;
        }
        const LevelReport& l = levels[i];
        std::printf("%-12s %7.3f s %6.1f LUFS %5.1f dB peak", wanted[i]->name,
                    static_cast<double>(rendered[i].size()) / kRate, l.lufs, l.truePeakDb);
        if (l.limitDb > 0.05) std::printf(", peaks held %.1f dB", l.limitDb);
        if (l.lufs < wanted[i]->lufs - 0.3)
            std::printf(", %.1f dB under its %.0f LUFS", wanted[i]->lufs - l.lufs, wanted[i]->lufs);
        std::printf("%s\n", wanted[i]->maxSeconds > 0 ? "" : "  loop");
    }
    return failures ? 1 : 0;
}
