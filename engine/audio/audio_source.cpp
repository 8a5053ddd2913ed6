#include "engine/audio/audio_source.h"

#include <algorithm>

namespace eng {

void AudioSource::SetVolume(float v) {
    m_volume = std::clamp(v, 0.f, 1.f);
    if (m_musicPlaying)
        Audio::SetMusicVolume(m_volume);
    else if (m_voice)
        Audio::SetVolume(m_voice, m_volume);
}

void AudioSource::Play() {
    Stop();
    if (!clip) return;
    if (streamAsMusic) {
        m_musicPlaying = Audio::PlayMusic(clip->Path(), m_volume, loop);
        return;
    }
    m_voice = Audio::Play(clip, m_volume, loop);
}

void AudioSource::Stop() {
    if (m_musicPlaying) {
        Audio::StopMusic();
        m_musicPlaying = false;
    }
    if (m_voice) {
        Audio::Stop(m_voice);
        m_voice = 0;
    }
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
