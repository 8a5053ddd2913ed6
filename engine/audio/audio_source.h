#pragma once
// A player of one clip on a game object: volume, loop, play restarts. A
// source marked as music streams its clip's file instead (one at a time).
//
// A restart never cuts the sound under way: the earlier voice fades out over
// a few milliseconds while the new one starts. A source allowed more than one
// voice lets up to that many earlier plays ring on under the new one (a burst
// of coin catches), fading out the oldest beyond that. Either way the source
// is the new play: isPlaying, volume and Stop are about it (and its tails).

#include <memory>
#include <string>
#include <vector>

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
    /// The source's place in the scene's mix (0..1), set by the scene: what is heard is
    /// level x volume, so volume stays free for on/off switches.
    float level = 1.f;
    /// Plays that may sound at once, the newest included (1 or more).
    int maxVoices = 1;
    /// An earlier play ringing on under a newer one sounds at this fraction of the source's
    /// level, so a burst stays about as loud as one play instead of adding up.
    float tailLevel = 0.35f;
    /// How long a cut-off earlier play takes to fade out.
    float restartFadeSec = 0.006f;
    /// Music: the rise from silence when it starts, the fade when it stops or its object goes.
    float musicFadeInSec = 0.f;
    float musicFadeOutSec = 0.f;

    float volume() const { return m_volume; }
    /// Sets the volume (0..1); a playing sound follows at once.
    void SetVolume(float v);
    /// Plays the clip from its start, ending this source's earlier play (see above).
    void Play();
    /// Ends every play of this source (fading it out, as a restart does).
    void Stop();
    bool isPlaying() const;

    void Start() override;
    void OnDestroy() override;

private:
    float Heard() const;
    float HeardTail() const;
    // Lets go of the voices that have ended; fades out the oldest ones beyond `keep`.
    void TrimTails(size_t keep);

    float m_volume = 1.f;
    Audio::VoiceId m_voice = 0;
    std::vector<Audio::VoiceId> m_tails;  // earlier plays still ringing, oldest first
    bool m_musicPlaying = false;
};

}  // namespace eng
