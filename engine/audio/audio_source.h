#pragma once
// A player of one clip on a game object: volume, loop, play restarts. A
// source marked as music streams its clip's file instead (one at a time).

#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"

namespace eng {

class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;
    /// Streams the clip as music (Mix_Music) rather than as an effect.
    bool streamAsMusic = false;

    float volume() const { return m_volume; }
    /// Sets the volume (0..1); a playing sound follows at once.
    void SetVolume(float v);
    /// Plays the clip from its start, stopping this source's earlier play.
    void Play();
    void Stop();
    bool isPlaying() const;

    void Start() override;
    void OnDestroy() override;

private:
    float m_volume = 1.f;
    Audio::VoiceId m_voice = 0;
    bool m_musicPlaying = false;
};

}  // namespace eng
