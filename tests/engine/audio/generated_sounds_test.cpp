// The sounds tools/sfxgen writes at build time, read back: every clip the game
// asks for is there and loads with and without a device; each sits at its
// family's loudness with its peaks under the ceiling; the thumps carry on a
// phone's speaker; effects start and end at silence; music loops are long
// enough, start on a near-zero sample and carry on over their seam.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "tools/sfxgen/loudness.h"

namespace {

using namespace eng;

const std::filesystem::path kDir = std::filesystem::path(IDLE_BINARY_DIR) / "assets" / "Sound";

// Loudness families (LUFS): rewards, the frequent sounds, refusals and losses,
// the shot and the tick (heard in quick trains), music.
constexpr double kReward = -14, kFrequent = -17, kRefusal = -18, kShot = -24, kTick = -27,
                 kMusic = -19;

struct Expected {
    const char* name;
    double minSeconds;
    double maxSeconds;
    bool loop;
    double lufs;
};

constexpr Expected kClips[] = {
    {"hit1", 0.1, 0.3, false, kFrequent},    {"hit2", 0.1, 0.3, false, kFrequent},
    {"levelup", 0.6, 1.5, false, kReward},   {"getprop", 0.1, 0.4, false, kReward},
    {"hprestore", 0.6, 1.5, false, kReward}, {"coin", 0.25, 0.8, false, kFrequent},
    {"boom", 0.15, 0.3, false, kFrequent},   {"boomreward", 0.5, 1.3, false, kReward},
    {"losetime", 0.4, 0.9, false, kRefusal}, {"l2reward", 0.5, 1.4, false, kReward},
    {"click", 0.02, 0.08, false, kShot},     {"title", 1.5, 2.5, false, kReward},
    {"error", 0.15, 0.4, false, kRefusal},   {"bgm_game", 60, 90, true, kMusic},
    {"bgm_shoot", 16, 24, true, kMusic},     {"bgm_collect", 16, 24, true, kMusic},
    {"bgm_title", 16, 24, true, kMusic},     {"spin_tick", 0.02, 0.15, false, kTick},
    {"fanfare", 0.8, 1.8, false, kReward},   {"groan", 0.6, 1.5, false, kFrequent},
    {"petsummon", 1.5, 3.0, false, kReward}, {"petreveal", 0.8, 2.0, false, kReward},
};

const Expected& Clip(std::string_view name) {
    for (const auto& e : kClips)
        if (name == e.name) return e;
    ADD_FAILURE() << "no clip " << name;
    return kClips[0];
}

std::string PathOf(const Expected& e) {
    return (kDir / (std::string(e.name) + ".wav")).string();
}

// The tool writes one exact layout: 44-byte header, 16-bit mono PCM at 22050 Hz.
std::vector<float> ReadPcm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u16 = [&](size_t at) { return static_cast<unsigned>(b[at] | (b[at + 1] << 8)); };
    auto u32 = [&](size_t at) { return u16(at) | (u16(at + 2) << 16); };
    EXPECT_GE(b.size(), 44u);
    if (b.size() < 44) return {};
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(u16(20), 1u);      // PCM
    EXPECT_EQ(u16(22), 1u);      // mono
    EXPECT_EQ(u32(24), 22050u);  // Hz
    EXPECT_EQ(u16(34), 16u);     // bits
    EXPECT_EQ(u32(40), b.size() - 44);
    std::vector<float> x((b.size() - 44) / 2);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = static_cast<float>(static_cast<int16_t>(u16(44 + 2 * i))) / 32768.f;
    return x;
}

double Energy(const std::vector<float>& x, size_t from, size_t count) {
    double sum = 0.0;
    for (size_t i = from; i < from + count; ++i) sum += double(x[i]) * x[i];
    return sum;
}

double Rms(const std::vector<float>& x, size_t from, size_t count) {
    return std::sqrt(Energy(x, from, count) / static_cast<double>(count));
}

double Db(double v) {
    return 20.0 * std::log10(std::max(v, 1e-9));
}

class GeneratedSounds : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kDir)) GTEST_SKIP() << "no generated sounds in " << kDir;
        Log::SetQuiet(true);
    }
    void TearDown() override {
        Audio::Shutdown();
        Log::SetQuiet(false);
    }
};

TEST_F(GeneratedSounds, EveryClipLoadsWithAndWithoutADevice) {
    std::vector<float> silentSeconds;
    Audio::Init(false);
    for (const auto& e : kClips) {
        SCOPED_TRACE(e.name);
        auto clip = Audio::LoadClip(PathOf(e));
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Name(), e.name);
        EXPECT_GE(clip->Duration(), e.minSeconds);
        EXPECT_LE(clip->Duration(), e.maxSeconds);
        silentSeconds.push_back(clip->Duration());
    }
    ASSERT_TRUE(Audio::Init(true));
    for (size_t i = 0; i < std::size(kClips); ++i) {
        SCOPED_TRACE(kClips[i].name);
        auto clip = Audio::LoadClip(PathOf(kClips[i]));
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->Duration(), silentSeconds[i], 0.002);
        if (kClips[i].loop) {
            EXPECT_TRUE(Audio::PlayMusic(PathOf(kClips[i]), 1.f, true));
        }
    }
}

TEST_F(GeneratedSounds, EachSitsAtItsLoudnessUnderThePeakCeiling) {
    for (const auto& e : kClips) {
        SCOPED_TRACE(e.name);
        const auto x = ReadPcm(PathOf(e));
        ASSERT_FALSE(x.empty());
        double sum = 0.0;
        for (float s : x) sum += s;
        EXPECT_LT(std::fabs(sum / static_cast<double>(x.size())), 0.005);
        EXPECT_LE(sfx::TruePeakDb(x), -3.0);
        EXPECT_NEAR(sfx::IntegratedLufs(x, 22050), e.lufs, 1.0);
    }
}

// A phone's speaker plays little below 400 Hz: the thumps keep their weight in
// the body and the attack instead of the sub-bass, and through the high-pass the
// effects heard one at a time stay within 6 dB of each other.
TEST_F(GeneratedSounds, ThumpsCarryOnAPhoneSpeaker) {
    for (const char* name : {"hit1", "hit2", "boom", "boomreward", "petsummon", "title"}) {
        SCOPED_TRACE(name);
        const sfx::LoudnessReport r = sfx::Measure(ReadPcm(PathOf(Clip(name))), 22050);
        EXPECT_LT(r.lowSharePercent, 15.0);
        EXPECT_GT(r.bodySharePercent + r.snapSharePercent, 35.0);
    }
    double quietest = 0.0, loudest = -100.0;
    for (const auto& e : kClips) {
        if (e.loop || e.lufs == kShot || e.lufs == kTick) continue;
        const double phone = sfx::Measure(ReadPcm(PathOf(e)), 22050).phoneLufs;
        quietest = std::min(quietest, phone);
        loudest = std::max(loudest, phone);
    }
    EXPECT_LE(loudest - quietest, 6.0);
}

// Sounds restarted or stacked many times a second speak at once and are nearly
// over in 150 ms, so each restart still reads.
TEST_F(GeneratedSounds, BurstsSpeakAtOnce) {
    for (const char* name : {"hit1", "hit2", "boom", "coin"}) {
        SCOPED_TRACE(name);
        const auto x = ReadPcm(PathOf(Clip(name)));
        const size_t w = 220;  // 10 ms
        ASSERT_GT(x.size(), 4 * w);
        size_t loudestAt = 0;
        double loudest = 0.0;
        for (size_t i = 0; i + w <= x.size(); i += 22)
            if (Rms(x, i, w) > loudest) {
                loudest = Rms(x, i, w);
                loudestAt = i;
            }
        EXPECT_LT(loudestAt, 441u);                             // within 20 ms
        const size_t early = std::min(x.size(), size_t{3308});  // 150 ms
        EXPECT_GT(Energy(x, 0, early), 0.9 * Energy(x, 0, x.size()));
    }
}

TEST_F(GeneratedSounds, EffectsStartAndEndAtSilence) {
    for (const auto& e : kClips) {
        if (e.loop) continue;
        SCOPED_TRACE(e.name);
        const auto x = ReadPcm(PathOf(e));
        ASSERT_GT(x.size(), 4u);
        EXPECT_LT(std::fabs(x.front()), 0.01f);
        EXPECT_LT(std::fabs(x.back()), 0.01f);
        // The last millisecond is already near silence: the sound was faded, not cut.
        EXPECT_LT(Db(Rms(x, x.size() - 22, 22)), -30.0);
    }
}

// A loop is rendered round a circle of exactly its length, so it is seamless by
// construction; what can still go wrong is the file being cut, faded or padded
// afterwards. The tool starts each file a moment before the downbeat, so the seam
// sits among ringing tails, where any break stands out from its neighbours.
TEST_F(GeneratedSounds, LoopsRunOverTheirSeam) {
    for (const auto& e : kClips) {
        if (!e.loop) continue;
        SCOPED_TRACE(e.name);
        const auto x = ReadPcm(PathOf(e));
        ASSERT_GT(x.size(), 22050u);
        const size_t edge = 441;  // 20 ms
        EXPECT_GT(Db(Rms(x, 0, edge)), -40.0);
        EXPECT_GT(Db(Rms(x, x.size() - edge, edge)), -40.0);
        // Music that starts cold (no fade) starts without a click.
        EXPECT_LT(std::fabs(x.front()), 0.01f);
        EXPECT_LT(std::fabs(x.back()), 0.01f);

        // Curvature (second difference) across the seam against the 5 ms either side.
        const size_t w = 110;
        std::vector<float> around(x.end() - static_cast<std::ptrdiff_t>(w), x.end());
        around.insert(around.end(), x.begin(), x.begin() + static_cast<std::ptrdiff_t>(w));
        auto bend = [&](size_t i) {
            return std::fabs(around[i] - 2 * around[i - 1] + around[i - 2]);
        };
        float seam = 0.f;
        float nearby = 0.f;
        for (size_t i = 2; i < around.size(); ++i) {
            const bool atSeam = i == w || i == w + 1;  // the bends that use both ends
            float& worst = atSeam ? seam : nearby;
            worst = std::max(worst, bend(i));
        }
        EXPECT_LE(seam, nearby);
    }
}

}  // namespace
