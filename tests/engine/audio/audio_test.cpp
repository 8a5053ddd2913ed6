// The audio backend, run both silent and on SDL's dummy device (tests/main.cpp sets
// SDL_AUDIODRIVER=dummy), so the real mixer path runs without sound hardware.

#include "engine/audio/audio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/audio/soft_limiter.h"
#include "engine/core/log.h"
#include "support/output_peak.h"
#include "test_wav.h"

namespace {

using namespace eng;
using audiotest::TempDir;
using audiotest::WavLayout;

// Silent runs without a device; Device opens the dummy driver, so SDL_mixer's own state can be
// checked as well.
enum class Mode { Silent, Device };

// Each test runs once per mode with the same expectations, which holds the silent backend to the
// behaviour of the real one. Checks on the mixer itself are kept behind Device().
class AudioTest : public ::testing::TestWithParam<Mode> {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        const bool device = GetParam() == Mode::Device;
        // Init reports whether a device is open, so false is the right answer when silent mode was
        // asked for.
        ASSERT_EQ(Audio::Init(device), device) << "the dummy audio driver should always open";
        Audio::ClearPlayLog();
        // Five seconds: long enough that a one-shot is still sounding while a test looks.
        m_long =
            Audio::LoadClip(m_dir.Write("long.wav", audiotest::MakeWav({.frames = 5 * 22050})));
        ASSERT_TRUE(m_long);
    }
    void TearDown() override {
        // Shuts the backend down while the fixture's clip is still alive, then clears what is
        // static, the clock and the play log, so the next test starts from nothing.
        Audio::Shutdown();
        Audio::SetClock(nullptr);
        Audio::ClearPlayLog();
        Log::SetQuiet(false);
    }
    bool Device() const { return GetParam() == Mode::Device; }

    TempDir m_dir;
    std::shared_ptr<AudioClip> m_long;
};

INSTANTIATE_TEST_SUITE_P(Modes, AudioTest, ::testing::Values(Mode::Silent, Mode::Device),
                         [](const auto& info) {
                             // The name ends up in the test's full name, which lets one mode be
                             // picked with a filter.
                             return info.param == Mode::Device ? "Device" : "Silent";
                         });

struct LayoutCase {
    const char* label;
    WavLayout layout;
    // Frames divided by rate, for instance 66150 / 44100 = 1.5; the channel count does not enter
    // into it.
    float seconds;
};

TEST_P(AudioTest, LoadsWavLayoutsWithNameAndLength) {
    const LayoutCase cases[] = {
        {"mono16", {.rate = 22050, .channels = 1, .bits = 16, .frames = 11025}, 0.5f},
        {"stereo16", {.rate = 44100, .channels = 2, .bits = 16, .frames = 66150}, 1.5f},
        {"mono8", {.rate = 8000, .channels = 1, .bits = 8, .frames = 2000}, 0.25f},
        {"stereoFloat", {.rate = 48000, .channels = 2, .bits = 32, .frames = 24000}, 0.5f},
        {"listChunk",
         {.rate = 22050, .channels = 1, .bits = 16, .frames = 4410, .listFirst = true},
         0.2f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path =
            m_dir.Write(std::string(c.label) + ".wav", audiotest::MakeWav(c.layout));
        Log::Capture capture;
        auto clip = Audio::LoadClip(path);
        ASSERT_TRUE(clip);
        EXPECT_EQ(capture.Count(LogLevel::Error, ""), 0);
        // The clip is named after its file without folder or extension, while Path keeps exactly
        // what was passed in.
        EXPECT_EQ(clip->Name(), c.label);
        EXPECT_EQ(clip->Path(), path);
        EXPECT_NEAR(clip->Duration(), c.seconds, 0.002f);
        // Short clips are decoded while loading if a device is open. Without one there is no
        // format to decode for, and the chunk stays null.
        EXPECT_EQ(clip->Chunk() != nullptr, Device());
#ifdef __GLIBC__
        if (const Mix_Chunk* chunk = clip->Chunk()) {
            // Decoded for the device the clip keeps its samples' bytes, not the mixer's
            // conversion buffer several times their size (a page of slack for large blocks).
            EXPECT_LE(malloc_usable_size(chunk->abuf), chunk->alen + 4096u);
        }
#endif
    }
}

TEST_P(AudioTest, BadFilesGiveNullAndOneErrorNamingThePath) {
    audiotest::Bytes noFmt;
    audiotest::Put(noFmt, "RIFF");
    // The RIFF size counts what follows it: 4 bytes of WAVE, 4 of the data tag and 4 of its
    // length, 12 in all. The file is well formed except that it has no format chunk.
    audiotest::Put32(noFmt, 12);
    audiotest::Put(noFmt, "WAVE");
    audiotest::Put(noFmt, "data");
    audiotest::Put32(noFmt, 0);
    audiotest::Bytes noChannels = audiotest::MakeWav({});
    // Bytes 22 and 23 of a plain WAV header hold the channel count, and 34 and 35 the bits per
    // sample. A zero in either leaves no frame size to work out a length from.
    noChannels[22] = noChannels[23] = 0;
    audiotest::Bytes noBits = audiotest::MakeWav({});
    noBits[34] = noBits[35] = 0;

    const std::pair<const char*, audiotest::Bytes> files[] = {
        {"empty.wav", {}},
        {"text.wav", audiotest::Text("this is not a sound, just a note left in the folder\n")},
        {"nofmt.wav", noFmt},
        {"nochannels.wav", noChannels},
        {"nobits.wav", noBits},
    };
    // This path is never written, so it covers the file that cannot be opened next to those that
    // cannot be understood.
    std::vector<std::string> paths = {m_dir.Path("missing.wav")};
    for (const auto& [name, bytes] : files) paths.push_back(m_dir.Write(name, bytes));

    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        Log::Capture capture;
        EXPECT_EQ(Audio::LoadClip(path), nullptr);
        EXPECT_EQ(capture.Count(LogLevel::Error, ""), 1);
        // Together with the line above: one error in total, and it is the one that names the file.
        EXPECT_EQ(capture.Count(LogLevel::Error, path), 1);

        Log::Capture musicCapture;
        EXPECT_FALSE(Audio::PlayMusic(path, 1.f, true));
        EXPECT_EQ(musicCapture.Count(LogLevel::Error, path), 1);
    }
    // Neither a failed load nor a failed music start may leave an entry behind.
    EXPECT_TRUE(Audio::PlayLog().empty());
}

TEST_P(AudioTest, PlayStopAndRestart) {
    const Audio::VoiceId first = Audio::Play(m_long, 0.5f, false);
    ASSERT_NE(first, 0);
    EXPECT_TRUE(Audio::IsPlaying(first));
    ASSERT_EQ(Audio::PlayLog().size(), 1u);
    EXPECT_EQ(Audio::PlayLog()[0].clipName, "long");
    EXPECT_FLOAT_EQ(Audio::PlayLog()[0].volume, 0.5f);
    EXPECT_FALSE(Audio::PlayLog()[0].music);

    Audio::Stop(first);
    EXPECT_FALSE(Audio::IsPlaying(first));
    Audio::Stop(first);  // twice is harmless

    // Restarting takes the freed voice again; the old id must not reach the new sound.
    const Audio::VoiceId second = Audio::Play(m_long, 0.5f, false);
    ASSERT_NE(second, 0);
    EXPECT_NE(second, first);
    // If ids were bare slot numbers, this call and the stop after it would hit the second sound,
    // which has taken over the slot. The volume still at 0.5 and the voice still playing show that
    // old ids are turned away.
    Audio::SetVolume(first, 0.f);
    Audio::Stop(first);
    EXPECT_FALSE(Audio::IsPlaying(first));
    EXPECT_TRUE(Audio::IsPlaying(second));
    EXPECT_FLOAT_EQ(Audio::GetVolume(second), 0.5f);
    // Two plays, two entries; stopping and setting a volume are not logged.
    EXPECT_EQ(Audio::PlayLog().size(), 2u);
}

// One clip sounds twice at once, with volume and looping kept per voice rather than per clip.
TEST_P(AudioTest, SameClipPlaysOnIndependentVoices) {
    const Audio::VoiceId a = Audio::Play(m_long, 1.f, false);
    const Audio::VoiceId b = Audio::Play(m_long, 0.25f, true);
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_FLOAT_EQ(Audio::GetVolume(a), 1.f);
    EXPECT_FLOAT_EQ(Audio::GetVolume(b), 0.25f);
    Audio::Stop(a);
    EXPECT_FALSE(Audio::IsPlaying(a));
    EXPECT_TRUE(Audio::IsPlaying(b));
    Audio::StopAll();
    EXPECT_FALSE(Audio::IsPlaying(b));
    if (Device()) {
        // Channel -1 asks SDL_mixer for the number of channels playing, so 0 means that none was
        // left over.
        EXPECT_EQ(Mix_Playing(-1), 0);
    }
}

TEST_P(AudioTest, VolumeIsClampedAndMappedToMixerSteps) {
    // The mixer has 128 volume steps, and silent mode rounds the same way: 0.7 x 128 = 89.6
    // becomes 90, read back as about 0.703. Values outside 0 to 1 are clamped, and NaN counts as
    // silence.
    const std::pair<float, float> cases[] = {
        {0.f, 0.f},   {0.5f, 0.5f},       {1.f, 1.f}, {1.7f, 1.f},
        {-0.3f, 0.f}, {0.7f, 90.f / 128}, {NAN, 0.f},
    };
    for (const auto& [asked, held] : cases) {
        SCOPED_TRACE(asked);
        Audio::ClearPlayLog();
        const Audio::VoiceId v = Audio::Play(m_long, asked, true);
        ASSERT_NE(v, 0);
        EXPECT_FLOAT_EQ(Audio::GetVolume(v), held);
        // Half a step of tolerance, so the log may hold either the clamped request or the rounded
        // step: 0.7 and 90/128 differ by about 0.003, half a step is about 0.004.
        EXPECT_NEAR(Audio::PlayLog().back().volume, held, 0.5f / 128);

        // Moves to a different volume first, so that setting the asked one again has something to
        // change.
        Audio::SetVolume(v, 0.75f);
        EXPECT_FLOAT_EQ(Audio::GetVolume(v), 96.f / 128);
        Audio::SetVolume(v, asked);
        EXPECT_FLOAT_EQ(Audio::GetVolume(v), held);

        Audio::SetMusicVolume(asked);
        EXPECT_FLOAT_EQ(Audio::GetMusicVolume(), held);
        Audio::Stop(v);
        // A stopped voice reads as silent, whatever it was last set to.
        EXPECT_FLOAT_EQ(Audio::GetVolume(v), 0.f);
    }
}

TEST_P(AudioTest, FullVoicesCutTheOldestOneShotNotTheLoop) {
    const Audio::VoiceId loop = Audio::Play(m_long, 1.f, true);
    std::vector<Audio::VoiceId> shots;
    // With the loop this asks for one voice more than there are. The last shot therefore takes the
    // place of shots[0]; the loop is older still but is passed over.
    for (int i = 0; i < Audio::kMaxVoices; ++i) shots.push_back(Audio::Play(m_long, 1.f, false));
    EXPECT_TRUE(Audio::IsPlaying(loop));
    EXPECT_FALSE(Audio::IsPlaying(shots[0]));
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_TRUE(Audio::IsPlaying(shots[i])) << i;
    if (Device()) {
        // The total stays at the limit: one sound went for the one that came.
        EXPECT_EQ(Mix_Playing(-1), Audio::kMaxVoices);
    }
}

TEST_P(AudioTest, NullClipAndNoneIdAreHarmless) {
    EXPECT_EQ(Audio::Play(nullptr, 1.f, false), 0);
    EXPECT_FALSE(Audio::IsPlaying(0));
    // Ids that were never handed out, including negative ones, are answered like a voice that has
    // ended.
    EXPECT_FALSE(Audio::IsPlaying(-5));
    Audio::SetVolume(0, 1.f);
    Audio::Stop(0);
    Audio::Stop(123456);
    EXPECT_TRUE(Audio::PlayLog().empty());
}

TEST_P(AudioTest, MusicPlaysReplacesAndStops) {
    const std::string calm = m_dir.Write("calm.wav", audiotest::MakeWav({.frames = 22050}));
    const std::string fast = m_dir.Write("fast.wav", audiotest::MakeWav({.frames = 22050}));
    ASSERT_TRUE(Audio::PlayMusic(calm, 0.5f, true));
    EXPECT_TRUE(Audio::IsMusicPlaying());
    EXPECT_FLOAT_EQ(Audio::GetMusicVolume(), 0.5f);
    ASSERT_EQ(Audio::PlayLog().size(), 1u);
    EXPECT_EQ(Audio::PlayLog()[0].clipName, "calm");
    EXPECT_TRUE(Audio::PlayLog()[0].music);

    // Asking again for the track already playing keeps it and only takes the volume.
    ASSERT_TRUE(Audio::PlayMusic(calm, 0.25f, true));
    EXPECT_FLOAT_EQ(Audio::GetMusicVolume(), 0.25f);
    // Still one entry, so the second request did not start the track again.
    EXPECT_EQ(Audio::PlayLog().size(), 1u);

    // A bad file keeps the current track.
    Log::Capture capture;
    // The new file has to prove good before the old track is let go, and the volume of 1 that came
    // with the failed request is dropped as well.
    EXPECT_FALSE(Audio::PlayMusic(m_dir.Path("gone.ogg"), 1.f, true));
    EXPECT_TRUE(capture.HasError("gone.ogg"));
    EXPECT_TRUE(Audio::IsMusicPlaying());
    EXPECT_FLOAT_EQ(Audio::GetMusicVolume(), 0.25f);

    ASSERT_TRUE(Audio::PlayMusic(fast, 0.75f, true));
    EXPECT_EQ(Audio::PlayLog().back().clipName, "fast");
    EXPECT_FLOAT_EQ(Audio::GetMusicVolume(), 0.75f);
    Audio::SetMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(Audio::GetMusicVolume(), 0.5f);

    Audio::StopMusic();
    EXPECT_FALSE(Audio::IsMusicPlaying());
    // Stopping with no music playing does nothing.
    Audio::StopMusic();
    if (Device()) {
        EXPECT_EQ(Mix_PlayingMusic(), 0);
    }
}

TEST_P(AudioTest, PauseHoldsEverythingAndNewSoundsWaitForResume) {
    const std::string tune = m_dir.Write("tune.wav", audiotest::MakeWav({.frames = 22050}));
    const Audio::VoiceId before = Audio::Play(m_long, 1.f, false);
    ASSERT_TRUE(Audio::PlayMusic(tune, 0.5f, true));
    Audio::PauseAll(true);
    // Pausing is a state, not a count: after two pauses, the single PauseAll(false) below resumes
    // everything.
    Audio::PauseAll(true);
    EXPECT_TRUE(Audio::IsPaused());
    // A sound started during the pause gets a voice and counts as playing, but its channel is held
    // too, which is why the mixer reports two paused channels below.
    const Audio::VoiceId during = Audio::Play(m_long, 0.5f, false);
    EXPECT_TRUE(Audio::IsPlaying(before));
    EXPECT_TRUE(Audio::IsPlaying(during));
    EXPECT_FLOAT_EQ(Audio::GetVolume(during), 0.5f);
    EXPECT_TRUE(Audio::IsMusicPlaying());
    if (Device()) {
        EXPECT_EQ(Mix_Paused(-1), 2);
        EXPECT_EQ(Mix_PausedMusic(), 1);
    }
    Audio::PauseAll(false);
    EXPECT_FALSE(Audio::IsPaused());
    EXPECT_TRUE(Audio::IsPlaying(during));
    if (Device()) {
        EXPECT_EQ(Mix_Paused(-1), 0);
        EXPECT_EQ(Mix_PausedMusic(), 0);
        EXPECT_FLOAT_EQ(Audio::GetMusicVolume(), 0.5f);
    }
}

// --- silent mode on a test clock ----------------------------------------------

class SilentClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Audio::Init(false);
        // The clock reads a member of this fixture, so TearDown has to take it away before the
        // fixture is gone.
        Audio::SetClock([this] { return m_now; });
        m_half = Audio::LoadClip(m_dir.Write("half.wav", audiotest::MakeWav({.frames = 11025})));
        ASSERT_TRUE(m_half);
    }
    void TearDown() override {
        Audio::Shutdown();
        Audio::SetClock(nullptr);
        Audio::ClearPlayLog();
        Log::SetQuiet(false);
    }
    // Seconds, moved forward only by the tests, so nothing here sleeps or depends on the machine's
    // speed.
    double m_now = 100.0;
    TempDir m_dir;
    std::shared_ptr<AudioClip> m_half;  // 0.5 s
};

TEST_F(SilentClockTest, OneShotEndsWithItsClipLoopDoesNot) {
    EXPECT_FALSE(Audio::HasDevice());
    const Audio::VoiceId shot = Audio::Play(m_half, 1.f, false);
    const Audio::VoiceId loop = Audio::Play(m_half, 1.f, true);
    // Just before and just after the end of the half-second clip: 0.49 s is still playing, 0.51 s
    // is not.
    m_now += 0.49;
    EXPECT_TRUE(Audio::IsPlaying(shot));
    m_now += 0.02;
    EXPECT_FALSE(Audio::IsPlaying(shot));
    EXPECT_FLOAT_EQ(Audio::GetVolume(shot), 0.f);
    m_now += 1000.0;
    EXPECT_TRUE(Audio::IsPlaying(loop));
}

// The shot plays 0.25 s, waits 60 s paused, then plays 0.24 s more: 0.49 s, still sounding.
// Another 0.02 s ends it. The one-second tune goes by the same count and ends at 1.01 s.
TEST_F(SilentClockTest, PausedTimeDoesNotCount) {
    const Audio::VoiceId shot = Audio::Play(m_half, 1.f, false);
    const std::string tune = m_dir.Write("tune.wav", audiotest::MakeWav({.frames = 22050}));  // 1 s
    ASSERT_TRUE(Audio::PlayMusic(tune, 1.f, false));
    m_now += 0.25;
    Audio::PauseAll(true);
    m_now += 60.0;
    EXPECT_TRUE(Audio::IsPlaying(shot));
    EXPECT_TRUE(Audio::IsMusicPlaying());
    Audio::PauseAll(false);
    m_now += 0.24;
    EXPECT_TRUE(Audio::IsPlaying(shot));
    m_now += 0.02;
    EXPECT_FALSE(Audio::IsPlaying(shot));
    EXPECT_TRUE(Audio::IsMusicPlaying());
    m_now += 0.5;
    EXPECT_FALSE(Audio::IsMusicPlaying());
}

TEST_F(SilentClockTest, FinishedVoicesFreeTheirSlots) {
    // Far more one-shots than voices, each finished before the next: none may cut another.
    for (int i = 0; i < 3 * Audio::kMaxVoices; ++i) {
        const Audio::VoiceId v = Audio::Play(m_half, 1.f, false);
        ASSERT_TRUE(Audio::IsPlaying(v));
        // Longer than the 0.5 s clip, so each voice has ended when the next play asks for one.
        m_now += 0.6;
    }
    std::vector<Audio::VoiceId> live;
    // Fills every voice at one moment of the clock. If a finished shot still held its slot, one of
    // these would have been cut.
    for (int i = 0; i < Audio::kMaxVoices; ++i) live.push_back(Audio::Play(m_half, 1.f, false));
    for (auto v : live) EXPECT_TRUE(Audio::IsPlaying(v));
}

// --- clips across device changes ---------------------------------------------

TEST(AudioLifetime, ClipsDecodeAgainAfterTheDeviceChanges) {
    Log::SetQuiet(true);
    TempDir dir;
    const std::string path = dir.Write("blip.wav", audiotest::MakeWav({.frames = 22050}));

    // Loaded silent, then played once a device is open.
    ASSERT_FALSE(Audio::Init(false));
    // Loading in silent mode still reads the length but decodes nothing.
    auto early = Audio::LoadClip(path);
    ASSERT_TRUE(early);
    EXPECT_EQ(early->Chunk(), nullptr);
    ASSERT_TRUE(Audio::Init(true));
    const Audio::VoiceId v = Audio::Play(early, 1.f, true);
    EXPECT_NE(v, 0);
    EXPECT_NE(early->Chunk(), nullptr);
    EXPECT_EQ(Mix_Playing(-1), 1);

    // Shutdown frees the samples of clips that stay alive; they come back on the next play.
    auto loaded = Audio::LoadClip(path);
    // Both clips are still held here, so the backend has to reach into them and drop their samples
    // as it closes; the pointers must read null, not dangle.
    Audio::Shutdown();
    EXPECT_EQ(early->Chunk(), nullptr);
    EXPECT_EQ(loaded->Chunk(), nullptr);
    EXPECT_FALSE(Audio::IsPlaying(v));
    ASSERT_TRUE(Audio::Init(true));
    EXPECT_TRUE(Audio::IsPlaying(Audio::Play(loaded, 1.f, true)));
    EXPECT_NE(loaded->Chunk(), nullptr);

    // A file that went bad after loading reports once, then plays nothing.
    auto vanished = std::make_shared<AudioClip>(dir.Path("vanished.wav"), 1.f);
    Log::Capture capture;
    EXPECT_EQ(Audio::Play(vanished, 1.f, false), 0);
    // The failure is remembered in the clip, so a sound asked for again and again does not fill
    // the log.
    EXPECT_EQ(Audio::Play(vanished, 1.f, false), 0);
    EXPECT_EQ(capture.Count(LogLevel::Error, "vanished.wav"), 1);

    Audio::Shutdown();
    Audio::ClearPlayLog();
    Log::SetQuiet(false);
}

// --- long clips, the deferred device and the quick close ----------------------

TEST(AudioLongClips, DecodeAtTheirFirstPlayNotAtLoad) {
    Log::SetQuiet(true);
    TempDir dir;
    // One second past the limit, so the clip stays on the long side if the constant changes.
    const float longSeconds = static_cast<float>(Audio::kDecodeOnLoadSeconds) + 1.f;
    const std::string longPath = dir.Write(
        "theme.wav", audiotest::MakeWav({.frames = static_cast<int>(longSeconds * 22050)}));
    ASSERT_TRUE(Audio::Init(true));
    auto theme = Audio::LoadClip(longPath);
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->Chunk(), nullptr) << "music-length files are usually streamed instead";
    EXPECT_NEAR(theme->Duration(), longSeconds, 0.002f);
    // Playing the file as music streams it by path and leaves the clip of the same file undecoded.
    EXPECT_TRUE(Audio::PlayMusic(longPath, 1.f, true));
    EXPECT_EQ(theme->Chunk(), nullptr);

    const Audio::VoiceId v = Audio::Play(theme, 1.f, false);
    EXPECT_TRUE(Audio::IsPlaying(v));
    // Playing it as an ordinary sound needs all its samples at once, so this is where the cost of
    // decoding falls.
    EXPECT_NE(theme->Chunk(), nullptr);
    EXPECT_EQ(Mix_Playing(-1), 1);
    Audio::Shutdown();
    Log::SetQuiet(false);
}

class AudioDeferredTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        // Set before the backend starts, so voices begun without a device are timed on the test
        // clock from the first one.
        Audio::SetClock([this] { return m_now; });
        Audio::InitDeferred();
        Audio::ClearPlayLog();
    }
    void TearDown() override {
        Audio::Shutdown();
        Audio::SetClock(nullptr);
        Audio::ClearPlayLog();
        Log::SetQuiet(false);
    }
    // Test files have 22050 frames a second by default, so seconds x 22050 gives the length asked
    // for.
    std::shared_ptr<AudioClip> Clip(const char* name, double seconds) {
        return Audio::LoadClip(
            m_dir.Write(name, audiotest::MakeWav({.frames = static_cast<int>(seconds * 22050)})));
    }
    TempDir m_dir;
    double m_now = 100.0;
};

TEST_F(AudioDeferredTest, WhatSoundsWhenTheDeviceOpensMovesOntoIt) {
    EXPECT_FALSE(Audio::HasDevice());
    auto loop = Clip("loop.wav", 1.0), shot = Clip("shot.wav", 2.0), blip = Clip("blip.wav", 0.5),
         idle = Clip("idle.wav", 0.5);
    const std::string music = m_dir.Write("music.wav", audiotest::MakeWav({.frames = 22050}));
    for (const auto& c : {loop, shot, blip, idle}) {
        ASSERT_TRUE(c);
        EXPECT_EQ(c->Chunk(), nullptr) << "no device yet";
    }
    const Audio::VoiceId looping = Audio::Play(loop, 0.25f, true);
    const Audio::VoiceId sounding = Audio::Play(shot, 1.f, false);
    const Audio::VoiceId ended = Audio::Play(blip, 1.f, false);
    // On the silent clock the 0.3 s fade is over well before the device opens, yet the device
    // fades the music in anew, as checked below.
    ASSERT_TRUE(Audio::PlayMusic(music, 0.5f, true, 0.3));
    m_now += 0.6;  // the blip is over on the silent clock, the two-second shot is not

    ASSERT_TRUE(Audio::OpenDeferredDevice());
    EXPECT_TRUE(Audio::HasDevice());
    EXPECT_TRUE(Audio::IsPlaying(looping));
    EXPECT_TRUE(Audio::IsPlaying(sounding));
    EXPECT_FALSE(Audio::IsPlaying(ended));
    // The loop and the two-second shot. The blip ended on the silent clock and must not sound
    // late.
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_NEAR(Audio::GetVolume(looping), 0.25f, 1.f / 128);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_IN) << "it starts from silence on the device too";
    EXPECT_NEAR(Audio::GetMusicVolume(), 0.5f, 1.f / 128);
    EXPECT_NE(idle->Chunk(), nullptr) << "short clips loaded meanwhile are decoded at the open";
    // Three sounds and one piece of music from before the open; carrying them over adds nothing.
    EXPECT_EQ(Audio::PlayLog().size(), 4u) << "moving is not starting again";

    EXPECT_TRUE(Audio::OpenDeferredDevice()) << "a second call changes nothing";
    EXPECT_EQ(Mix_Playing(-1), 2);
    auto later = Clip("later.wav", 0.5);
    EXPECT_NE(later->Chunk(), nullptr) << "with the device open, loads decode as usual";
}

TEST_F(AudioDeferredTest, PausedSoundsStayPausedOnTheDevice) {
    auto loop = Clip("loop.wav", 1.0);
    const std::string music = m_dir.Write("music.wav", audiotest::MakeWav({.frames = 22050}));
    const Audio::VoiceId v = Audio::Play(loop, 1.f, true);
    ASSERT_TRUE(Audio::PlayMusic(music, 1.f, true));
    Audio::PauseAll(true);
    // The pause was set while there was no device, so the open has to apply it to the channels and
    // the music it starts. Otherwise sound would break out in a paused game.
    ASSERT_TRUE(Audio::OpenDeferredDevice());
    EXPECT_TRUE(Audio::IsPlaying(v));
    EXPECT_EQ(Mix_Paused(-1), 1);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    Audio::PauseAll(false);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(Mix_PausedMusic(), 0);
}

TEST_F(AudioDeferredTest, ShutdownBeforeTheOpenNeverOpensADevice) {
    Audio::Play(Clip("loop.wav", 1.0), 1.f, true);
    Audio::Shutdown();
    // Shutdown also cancels the device still waiting to be opened, so a late call to open it gets
    // false.
    EXPECT_FALSE(Audio::OpenDeferredDevice());
    EXPECT_FALSE(Audio::HasDevice());
}

TEST(AudioShutdown, BeginShutdownGoesSilentAtOnceAndTheNextInitWaitsForTheClose) {
    Log::SetQuiet(true);
    TempDir dir;
    const std::string path = dir.Write("loop.wav", audiotest::MakeWav({.frames = 22050}));
    ASSERT_TRUE(Audio::Init(true));
    auto clip = Audio::LoadClip(path);
    const Audio::VoiceId v = Audio::Play(clip, 1.f, true);
    ASSERT_TRUE(Audio::IsPlaying(v));

    // Returns with the game already silent and the clips emptied, while the device itself may
    // still be closing. Plays after this get ids on the silent clock and decode nothing.
    Audio::BeginShutdown();
    EXPECT_FALSE(Audio::HasDevice());
    EXPECT_FALSE(Audio::IsPlaying(v));
    EXPECT_EQ(clip->Chunk(), nullptr) << "samples are freed before the device closes";
    EXPECT_NE(Audio::Play(clip, 1.f, false), 0) << "plays on the silent clock meanwhile";
    EXPECT_EQ(clip->Chunk(), nullptr);

    // Reopens right after each quick close, twice, so a close that follows a reopen is covered as
    // well.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(Audio::Init(true)) << "reopens once the closing device is gone";
        EXPECT_TRUE(Audio::IsPlaying(Audio::Play(clip, 1.f, true)));
        EXPECT_EQ(Mix_Playing(-1), 1);
        Audio::BeginShutdown();
    }
    Audio::Shutdown();
    Audio::Shutdown();  // twice is harmless
    Log::SetQuiet(false);
}

}  // namespace

// --- the mix on the device: limiter, faded stops, music fades ------------------

namespace {

// Real time has to pass here: the dummy device mixes on SDL's own thread, which a test clock
// cannot move.
void Wait(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace

class AudioMixTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        ASSERT_TRUE(Audio::Init(true));
        m_loud = Audio::LoadClip(
            m_dir.Write("loud.wav", audiotest::MakeWav({.frames = 22050, .amplitude = 0.9})));
        ASSERT_TRUE(m_loud);
        m_tap = std::make_unique<testsupport::OutputPeak>();
    }
    void TearDown() override {
        // The tap goes before the device it listens to, the reverse of the order in SetUp.
        m_tap.reset();
        Audio::Shutdown();
        Log::SetQuiet(false);
    }
    TempDir m_dir;
    std::unique_ptr<testsupport::OutputPeak> m_tap;
    std::shared_ptr<AudioClip> m_loud;  // 1 s at -1 dBFS
};

TEST_F(AudioMixTest, StackedLoudVoicesBendBelowFullScale) {
    // Eight voices at -1 dBFS sum to +17 dBFS; the mixer's clamp alone would flatten them at
    // full scale. What leaves the device stays loud but under the ceiling.
    for (int i = 0; i < 8; ++i) ASSERT_NE(Audio::Play(m_loud, 1.f, false), 0);
    // Long enough for several mixer buffers, and well inside the one-second clip, so all eight
    // voices still overlap.
    Wait(300);
    ASSERT_GT(m_tap->Samples(), 0) << "the dummy device runs the mixer";
    // A peak of 32767 would mean samples flattened at full scale. The lower bound below makes sure
    // the sum was bent by the limiter and not simply turned down.
    EXPECT_LT(m_tap->Peak(), 32767);
    EXPECT_GT(m_tap->Peak(), static_cast<int>(SoftLimiter::kThreshold * 32768));
}

TEST_F(AudioMixTest, FadedStopEndsTheVoiceSoonAndItsIdAtOnce) {
    const Audio::VoiceId v = Audio::Play(m_loud, 1.f, true);
    Wait(60);
    Audio::FadeOut(v, 0.005);
    EXPECT_FALSE(Audio::IsPlaying(v)) << "the caller's voice has stopped";
    EXPECT_EQ(Mix_Playing(-1), 1) << "while the mixer fades it";
    Wait(200);
    EXPECT_EQ(Mix_Playing(-1), 0) << "a looping voice too ends once faded";
    // Forgets the loud part, so the peak read below covers just the time after the fade.
    m_tap->Reset();
    Wait(100);
    EXPECT_EQ(m_tap->Peak(), 0);
    // The slot serves a new voice, without the old fade on it.
    const Audio::VoiceId next = Audio::Play(m_loud, 1.f, false);
    Wait(150);
    EXPECT_TRUE(Audio::IsPlaying(next));
    // The clip peaks near 0.9 x 32768 = 29491. A fade left over on the channel would keep the new
    // voice far below this mark.
    EXPECT_GT(m_tap->Peak(), 20000);
}

TEST_F(AudioMixTest, NextTrackWaitsForTheFadeOutWithoutBlocking) {
    const std::string first = m_dir.Write("first.wav", audiotest::MakeWav({.frames = 44100}));
    const std::string second = m_dir.Write("second.wav", audiotest::MakeWav({.frames = 44100}));
    ASSERT_TRUE(Audio::PlayMusic(first, 1.f, true));
    Wait(50);
    Audio::FadeOutMusic(0.2);
    EXPECT_FALSE(Audio::IsMusicPlaying()) << "stopped, to the caller";
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "still fading on the device";

    const auto asked = std::chrono::steady_clock::now();
    // SDL_mixer blocks a new track until the old one has faded out, here up to 200 ms. The backend
    // notes the request and returns, and already answers as if the new track were playing.
    ASSERT_TRUE(Audio::PlayMusic(second, 1.f, true, 0.3));
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(50))
        << "the mixer's own wait for a fade must not hold the game";
    EXPECT_TRUE(Audio::IsMusicPlaying());
    EXPECT_EQ(Audio::PlayLog().back().clipName, "second");
    Wait(400);
    // Starts the waiting track once the old fade is over, so the game has to keep calling it. The
    // fade-in runs from the real start: counted from the request, its 300 ms would have passed
    // during this wait.
    Audio::Update();
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "the waiting track has started";
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_IN);
    // Cuts at once, even in the middle of a fade-in.
    Audio::StopMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}
