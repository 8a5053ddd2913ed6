// A source's restarts and voice pool, seen through what it asks of the mixer
// (the recorded mixer events, silent mode on a test clock).

#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "test_wav.h"

namespace {

using namespace eng;
using Kind = Audio::MixEvent::Kind;

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Audio::Init(false);
        Audio::SetClock([this] { return m_now; });
        m_source.clip =
            Audio::LoadClip(m_dir.Write("ring.wav", audiotest::MakeWav({.frames = 22050})));
        ASSERT_TRUE(m_source.clip);
        Audio::RecordMixEvents(true);
    }
    void TearDown() override {
        Audio::RecordMixEvents(false);
        Audio::Shutdown();
        Audio::SetClock(nullptr);
        Audio::ClearPlayLog();
        Log::SetQuiet(false);
    }
    // The recorded events of one kind, as (voice, volume) pairs.
    std::vector<std::pair<Audio::VoiceId, float>> Events(Kind kind) const {
        std::vector<std::pair<Audio::VoiceId, float>> out;
        for (const auto& e : Audio::MixEvents())
            if (e.kind == kind) out.push_back({e.voice, e.volume});
        return out;
    }
    double m_now = 10.0;
    audiotest::TempDir m_dir;
    AudioSource m_source;  // 1 s clip
};

TEST_F(AudioSourceTest, RestartFadesTheEarlierPlayAndIsTheNewOne) {
    m_source.Play();
    m_now += 0.03;
    m_source.Play();
    const auto starts = Events(Kind::Start);
    ASSERT_EQ(starts.size(), 2u);
    const auto fades = Events(Kind::FadeOut);
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_EQ(fades[0].first, starts[0].first) << "the first play fades, not cut";
    EXPECT_TRUE(Events(Kind::Stop).empty());
    EXPECT_TRUE(m_source.isPlaying());

    // Without a fade time a restart cuts, as before.
    m_source.restartFadeSec = 0.f;
    m_source.Play();
    EXPECT_EQ(Events(Kind::Stop).size(), 1u);
}

TEST_F(AudioSourceTest, PoolKeepsAtMostItsVoicesAndQuietensTheTails) {
    m_source.maxVoices = 3;
    m_source.level = 0.8f;
    for (int i = 0; i < 5; ++i) {
        m_source.Play();
        m_now += 0.03;
    }
    const auto starts = Events(Kind::Start);
    ASSERT_EQ(starts.size(), 5u);
    for (const auto& s : starts) EXPECT_FLOAT_EQ(s.second, 0.8f) << "each starts at the level";
    const auto fades = Events(Kind::FadeOut);
    ASSERT_EQ(fades.size(), 2u) << "five plays, three voices: the two oldest fade";
    EXPECT_EQ(fades[0].first, starts[0].first);
    EXPECT_EQ(fades[1].first, starts[1].first);
    // Superseded plays ring on at the tail level.
    const auto tails = Events(Kind::Volume);
    ASSERT_EQ(tails.size(), 4u);
    for (const auto& t : tails) EXPECT_FLOAT_EQ(t.second, 0.8f * m_source.tailLevel);

    // Switching the source off silences every voice it has, not just the newest.
    Audio::RecordMixEvents(true);
    m_source.SetVolume(0.f);
    const auto off = Events(Kind::Volume);
    ASSERT_EQ(off.size(), 3u);
    for (const auto& v : off) EXPECT_FLOAT_EQ(v.second, 0.f);

    // Stop ends them all; plays that rang out on their own are simply let go.
    m_now += 0.96;  // the two tails still in the pool have ended by now, the newest not
    Audio::RecordMixEvents(true);
    m_source.Stop();
    EXPECT_EQ(Events(Kind::FadeOut).size(), 1u);
    EXPECT_FALSE(m_source.isPlaying());
}

}  // namespace
