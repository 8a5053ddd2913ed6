#pragma once
// Sound for the game: short clips on mixer voices plus one streamed music track,
// over SDL_mixer. Without a device (tests, headless runs, a phone that refused the
// device) the same calls run "silent": clips still load, voices and music are
// still tracked on a clock and logged, nothing is heard.
//
// Before Init, and after Shutdown, every call behaves as in silent mode.
// Every voice and the music are mixed at the limiter's headroom (soft_limiter.h),
// and the limiter gives the level back on the final output: stacked sounds bend
// softly below full scale instead of clipping.
//
// Every function here is for the game thread only. Voice state is polled from
// here (no finished-callbacks); what runs on the mixer's own thread is sample
// work only: the limiter, the fade-out of a stopped voice, and a test's output
// tap. The one helper thread closes the device after BeginShutdown(), once
// nothing plays any more.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace eng {

/// A loaded sound: its name, path and length, and its decoded samples while a device is open.
class AudioClip {
public:
    /// A clip known by path and length only; the backend decodes the file when it is played.
    AudioClip(std::string path, float durationSeconds);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// File name without folder and extension: "Sound/hit1.wav" gives "hit1".
    const std::string& Name() const { return m_name; }
    /// The path it was loaded from.
    const std::string& Path() const { return m_path; }
    /// Length in seconds.
    float Duration() const { return m_duration; }
    /// Decoded samples; nullptr while no device is open (silent mode, or before first play).
    Mix_Chunk* Chunk() const { return m_chunk; }

private:
    friend struct AudioClipAccess;
    std::string m_path;
    std::string m_name;
    float m_duration = 0.f;
    Mix_Chunk* m_chunk = nullptr;
    bool m_decodeFailed = false;  // reported once; later plays give no voice
};

namespace Audio {

/// Voices that can sound at once; a further Play cuts the oldest one-shot.
inline constexpr int kMaxVoices = 32;

/// Opens the device when `wantDevice` (44100 Hz, or 22050 if refused; stereo, 16-bit); else,
/// or on failure, runs silent. Logs one info line. Returns HasDevice(). Re-init shuts down first.
bool Init(bool wantDevice);
/// Runs silent at first, as Init(false), but a device is wanted: the app calls
/// OpenDeferredDevice() once its first frame is on screen, so opening the device (tens of
/// milliseconds on some phones) and decoding the first sounds stay off that frame. A run that
/// ends before then never opens the device, nor waits for it to close.
void InitDeferred();
/// Opens the device InitDeferred() asked for: short clips loaded meanwhile are decoded, and the
/// voices and music still sounding on the silent clock start on the device from their beginning
/// (a frame or two late). Returns HasDevice(); when nothing is deferred, just returns it.
bool OpenDeferredDevice();
/// Stops every voice and the music, frees decoded samples of live clips (they decode again when
/// played after the next Init), closes the device and resets the music volume and pause.
void Shutdown();
/// Shutdown() without waiting for the device: SDL's audio thread drains two buffers (about
/// 50 ms) before a device closes, so at quit that wait runs on a helper thread alongside the
/// rest of the teardown. Every call behaves as after Shutdown(); the next Init() or Shutdown()
/// waits for the close to finish, and one of them must run before SDL_Quit().
void BeginShutdown();
/// True while a real device is open; false before Init and in silent mode.
bool HasDevice();

/// Clips up to this long are decoded by LoadClip while a device is open, so their first Play
/// costs nothing; longer ones (music, ambience) are decoded at their first Play, if ever: they
/// are usually streamed with PlayMusic, and decoding them would take tens of milliseconds and
/// megabytes for nothing.
inline constexpr double kDecodeOnLoadSeconds = 10.0;

/// Loads a WAV or OGG through SDL_RWops (so it reads from an Android APK too). Returns nullptr
/// and logs one error line naming the path when the file is missing or not a sound.
std::shared_ptr<AudioClip> LoadClip(const std::string& filePath);

using VoiceId = int;  // 0 = none

/// Starts `clip` at `volume` (0..1, clamped) on a free voice, looping until stopped when `loop`.
/// Returns its id; 0 for a null clip or one the device cannot decode. Started while paused, it
/// waits for PauseAll(false).
VoiceId Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop);
/// Changes a sounding voice's volume (0..1). Stale or 0 ids are ignored.
void SetVolume(VoiceId voice, float volume);
/// The voice's volume as the mixer holds it (steps of 1/64); 0 for a stale id.
float GetVolume(VoiceId voice);
/// Stops the voice at once. Stale or 0 ids are ignored.
void Stop(VoiceId voice);
/// Stops the voice without a click: on the device it fades to silence over `seconds` (a few
/// milliseconds are enough) and its slot frees once the fade has run; silent, while paused or
/// for `seconds` <= 0, as Stop. Either way the id is stale at once (IsPlaying false).
void FadeOut(VoiceId voice, double seconds);
/// Stops every voice (not the music).
void StopAll();
/// True while the voice sounds or is paused. A one-shot ends with its clip (in silent mode: once
/// Duration() has passed on the clock, not counting paused time); a loop runs until stopped.
bool IsPlaying(VoiceId voice);

/// Streams one music file (WAV or OGG), replacing the current track; the track already playing
/// only takes the new volume. It rises from silence over `fadeInSeconds`; while the previous
/// track is still fading out (FadeOutMusic) it waits for that, counting as playing meanwhile.
/// On a bad file logs one error, keeps the old track, returns false.
bool PlayMusic(const std::string& filePath, float volume, bool loop, double fadeInSeconds = 0.0);
/// Sets the music volume (0..1), kept for later tracks too.
void SetMusicVolume(float volume);
/// The music volume as the mixer holds it (steps of 1/64).
float GetMusicVolume();
/// Stops the music at once.
void StopMusic();
/// Lets the music fade to silence over `seconds` on the device; to the caller it has stopped at
/// once (IsMusicPlaying false), and a track asked for meanwhile starts when the fade has run.
/// Silent (where it is recorded as a fade), while paused or for `seconds` <= 0, as StopMusic.
void FadeOutMusic(double seconds);
/// Once a frame: starts a track that waited for a fade-out.
void Update();
/// True while a track plays or is paused; a non-looping track ends with its file.
bool IsMusicPlaying();
/// Pauses (true) or resumes (false) every voice and the music, e.g. when the app goes to the
/// background. The silent clock stands still while paused.
void PauseAll(bool paused);
/// True between PauseAll(true) and PauseAll(false).
bool IsPaused();

/// One started clip or track, for tests and the debug overlay.
struct PlayRecord {
    std::string clipName;  // AudioClip::Name(), or the music file's name
    float volume = 0.f;    // as asked, clamped to 0..1
    bool music = false;
};
/// What was started since the last ClearPlayLog(), oldest first; keeps the latest 4096 or more.
const std::vector<PlayRecord>& PlayLog();
/// Empties the play log.
void ClearPlayLog();

/// Replaces the clock (seconds) that silent voices and music age by; nullptr restores the
/// steady clock. Sounds already running carry on from where they were.
void SetClock(std::function<double()> nowSeconds);

/// The mixer's volume step (0..128) for `volume` mixed at `headroom`: what the device is given.
int MixerVolume(float volume, float headroom);

/// Receives the final output (interleaved 16-bit samples, after the limiter) on the mixer's
/// thread; for tests and measuring tools. It must only read the samples, quickly.
using OutputTap = void (*)(void* user, const int16_t* samples, int count);
/// Sets (or with nullptr removes) the output tap. Device only; waits for a mixer pass under way.
void SetOutputTap(OutputTap tap, void* user);

/// One change to what the mixer plays, stamped on the playhead (seconds): enough to render the
/// mix again offline (mix_render.h). Volumes are as asked (0..1), before the headroom.
struct MixEvent {
    enum class Kind {
        Start,
        Volume,
        FadeOut,
        Stop,
        MusicStart,
        MusicVolume,
        MusicFadeOut,
        MusicStop
    };
    Kind kind = Kind::Start;
    double time = 0.0;
    VoiceId voice = 0;     // voice events
    std::string path;      // Start, MusicStart: the file
    float volume = 0.f;    // Start, Volume, MusicStart, MusicVolume
    bool loop = false;     // Start, MusicStart
    double seconds = 0.0;  // FadeOut, MusicFadeOut: the fade; MusicStart: its fade-in
};
/// Starts (true) or stops recording MixEvents; either way empties the record.
void RecordMixEvents(bool on);
/// What was recorded since RecordMixEvents(true), oldest first.
const std::vector<MixEvent>& MixEvents();

}  // namespace Audio
}  // namespace eng
