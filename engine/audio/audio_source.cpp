/*
 * Turns one object's play, stop and volume requests into Audio calls, on either the single music
 * stream or mixer voices. m_voice holds the newest effect play and m_tails the earlier ones; both
 * hold plain ids, so an ended voice is noticed only by polling Audio::IsPlaying. A replay moves
 * the current voice into the tails, trims them, then starts the new one.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

namespace eng {

float AudioSource::Heard() const {
    return std::clamp(level, 0.f, 1.f) * m_volume;
}

float AudioSource::HeardTail() const {
    return Heard() * std::clamp(tailLevel, 0.f, 1.f);
}

void AudioSource::SetVolume(float v) {
    m_volume = std::clamp(v, 0.f, 1.f);
    if (m_musicPlaying) {
        Audio::SetMusicVolume(Heard());
        return;
    }
    if (m_voice) Audio::SetVolume(m_voice, Heard());
    // A switched-off source goes quiet entirely, tails included.
    for (Audio::VoiceId tail : m_tails) Audio::SetVolume(tail, HeardTail());
}

void AudioSource::TrimTails(size_t keep) {
    std::erase_if(m_tails, [](Audio::VoiceId v) { return !Audio::IsPlaying(v); });
    // Ended voices are already gone, so they don't count towards keep; Play appends, which makes
    // the front the oldest.
    while (m_tails.size() > keep) {
        Audio::FadeOut(m_tails.front(), restartFadeSec);
        m_tails.erase(m_tails.begin());
    }
}

void AudioSource::Play() {
    if (streamAsMusic || !clip) {
        Stop();
        if (!clip) return;
        m_musicPlaying = Audio::PlayMusic(clip->Path(), Heard(), loop, musicFadeInSec);
        return;
    }
    if (m_voice && Audio::IsPlaying(m_voice)) {
        m_tails.push_back(m_voice);
        Audio::SetVolume(m_voice, HeardTail());
    }
    m_voice = 0;
    // The new play takes one of maxVoices: 3 keeps two tails, while 1 or less keeps none and fades
    // the previous voice out.
    TrimTails(static_cast<size_t>(std::max(maxVoices, 1) - 1));
    m_voice = Audio::Play(clip, Heard(), loop);
}

void AudioSource::Stop() {
    if (m_musicPlaying) {
        Audio::FadeOutMusic(musicFadeOutSec);
        m_musicPlaying = false;
    }
    if (m_voice) {
        Audio::FadeOut(m_voice, restartFadeSec);
        m_voice = 0;
    }
    TrimTails(0);
}

bool AudioSource::isPlaying() const {
    if (m_musicPlaying) return Audio::IsMusicPlaying();
    return m_voice && Audio::IsPlaying(m_voice);
}

void AudioSource::Start() {
    if (playOnAwake) Play();
}

// A scene's sounds end with it; a looping effect must not outlive its object.
void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace eng
