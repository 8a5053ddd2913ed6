#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/audio/fade_ramp.h"
#include "engine/audio/soft_limiter.h"
#include "engine/audio/sound_file.h"
#include "engine/core/log.h"
#include "engine/resources/regular_file.h"

namespace eng {

// The backend's way into a clip's samples; nothing else changes them.
struct AudioClipAccess {
    static void SetChunk(AudioClip& clip, Mix_Chunk* chunk) { clip.m_chunk = chunk; }
    static void FreeChunk(AudioClip& clip) {
        if (clip.m_chunk) Mix_FreeChunk(clip.m_chunk);
        clip.m_chunk = nullptr;
        clip.m_decodeFailed = false;
    }
    static bool DecodeFailed(const AudioClip& clip) { return clip.m_decodeFailed; }
    static void MarkDecodeFailed(AudioClip& clip) { clip.m_decodeFailed = true; }
};

namespace {
std::string StemOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = file.find_last_of('.');
    if (dot != std::string::npos && dot > 0) file.resize(dot);
    return file;
}
}  // namespace

AudioClip::AudioClip(std::string path, float durationSeconds)
    : m_path(std::move(path)), m_name(StemOf(m_path)), m_duration(durationSeconds) {}

AudioClip::~AudioClip() {
    // Chunks exist only while the device is open: Shutdown frees those of live clips.
    if (m_chunk) Mix_FreeChunk(m_chunk);
}

namespace Audio {
namespace {

constexpr size_t kPlayLogKeep = 4096;

struct Voice {
    VoiceId id = 0;
    std::shared_ptr<AudioClip> clip;  // kept alive while its samples may be mixed
    float volume = 0.f;
    bool loop = false;
    double start = 0.0;   // silent playhead when started
    uint64_t order = 0;   // start order, for cutting the oldest
    bool fading = false;  // on its way out: no longer the caller's, the slot not yet free
};

// A voice's fade-out as the mixer thread sees it: written before its effect is registered (the
// mixer holds its lock meanwhile), then only touched from the mixer thread until the voice ends.
struct Ramp {
    FadeRamp::State state;
    int channels = 2;
};

// What the post-mix stage hands the final output to; swapped only while the stage is off.
struct Tap {
    OutputTap fn = nullptr;
    void* user = nullptr;
};

struct Music {
    bool active = false;
    std::string path;
    Mix_Music* mix = nullptr;
    double duration = 0.0;
    bool loop = false;
    double start = 0.0;
    bool waiting = false;        // device: waits for the previous track's fade-out to end
    double fadeInSeconds = 0.0;  // for a waiting track
};

struct State {
    bool initialised = false;
    bool device = false;
    int deviceRate = 0;
    int deviceChannels = 0;
    int deviceSampleBytes = 2;
    std::array<Voice, kMaxVoices> voices;
    int serial = 0;
    uint64_t order = 0;
    std::vector<std::weak_ptr<AudioClip>> decoded;  // clips that hold samples
    Music music;
    Mix_Music* fadingOut = nullptr;  // the previous track while it fades out
    float musicVolume = 1.f;
    bool paused = false;
    double pauseStarted = 0.0;
    double pausedTotal = 0.0;
    std::function<double()> clock;
    std::vector<PlayRecord> log;
    SDL_Thread* closer = nullptr;  // closing the device after BeginShutdown()
    bool deferred = false;         // InitDeferred(): silent until OpenDeferredDevice()
    std::vector<std::weak_ptr<AudioClip>> awaitingDecode;  // short clips loaded meanwhile
    Uint16 deviceFormat = 0;
    std::array<Ramp, kMaxVoices> ramps;
    Tap tap;
    bool recordMix = false;
    std::vector<MixEvent> mixEvents;
};

// Never destroyed: clips may outlive main() in static caches.
State& S() {
    static State* state = new State;
    return *state;
}

double SteadySeconds() {
    static const auto origin = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin).count();
}

double Now() {
    return S().clock ? S().clock() : SteadySeconds();
}

// Time as silent sounds hear it: stands still while paused.
double Playhead() {
    State& s = S();
    return (s.paused ? s.pauseStarted : Now()) - s.pausedTotal;
}

float Clamp01(float v) {
    return v > 0.f ? std::min(v, 1.f) : 0.f;
}  // NaN gives 0

// Everything is mixed at the limiter's headroom, which hands the level back at the end.
int ToMix(float v) {
    return MixerVolume(v, SoftLimiter::kMixHeadroom);
}

float FromMix(int v) {
    return static_cast<float>(v) / (MIX_MAX_VOLUME * SoftLimiter::kMixHeadroom);
}

void Note(MixEvent::Kind kind, VoiceId voice, std::string path, float volume, bool loop,
          double seconds) {
    State& s = S();
    if (!s.recordMix) return;
    s.mixEvents.push_back({kind, Playhead(), voice, std::move(path), volume, loop, seconds});
}

void Record(std::string name, float volume, bool music) {
    auto& log = S().log;
    if (log.size() >= 2 * kPlayLogKeep) log.erase(log.begin(), log.end() - kPlayLogKeep);
    log.push_back({std::move(name), volume, music});
}

bool Sounding(int slot) {
    const State& s = S();
    const Voice& v = s.voices[static_cast<size_t>(slot)];
    if (v.id == 0) return false;
    if (s.device) return Mix_Playing(slot) != 0;
    return v.loop || Playhead() - v.start < v.clip->Duration();
}

void Release(int slot) {
    S().voices[static_cast<size_t>(slot)] = Voice{};
}

void ReapFinished() {
    for (int i = 0; i < kMaxVoices; ++i)
        if (S().voices[static_cast<size_t>(i)].id != 0 && !Sounding(i)) Release(i);
}

// The slot that `id` still owns, or -1 when the id is stale.
int SlotOf(VoiceId id) {
    if (id <= 0) return -1;
    const int slot = (id - 1) % kMaxVoices;
    return S().voices[static_cast<size_t>(slot)].id == id ? slot : -1;
}

// The slot of a voice still the caller's: sounding and not fading out.
int LiveSlotOf(VoiceId id) {
    const int slot = SlotOf(id);
    if (slot < 0) return -1;
    if (!Sounding(slot)) {
        Release(slot);
        return -1;
    }
    return S().voices[static_cast<size_t>(slot)].fading ? -1 : slot;
}

// How a voice ranks for being cut when every slot is taken: fading ones first (they are on
// their way out), then one-shots, then loops; the oldest first within each.
int CutRank(const Voice& v) {
    return v.fading ? 0 : v.loop ? 2 : 1;
}

// A free slot, else the one whose voice matters least (CutRank).
int PickSlot() {
    State& s = S();
    int best = -1;
    for (int i = 0; i < kMaxVoices; ++i) {
        const Voice& v = s.voices[static_cast<size_t>(i)];
        if (v.id == 0) return i;
        if (best < 0) {
            best = i;
            continue;
        }
        const Voice& b = s.voices[static_cast<size_t>(best)];
        if (CutRank(v) < CutRank(b) || (CutRank(v) == CutRank(b) && v.order < b.order)) best = i;
    }
    if (s.device) Mix_HaltChannel(best);
    Note(MixEvent::Kind::Stop, s.voices[static_cast<size_t>(best)].id, "", 0.f, false, 0.0);
    Release(best);
    return best;
}

void ForgetExpiredClips() {
    auto& d = S().decoded;
    d.erase(std::remove_if(d.begin(), d.end(), [](const auto& w) { return w.expired(); }), d.end());
}

float ChunkSeconds(const Mix_Chunk* chunk) {
    const State& s = S();
    const double bytesPerSecond =
        static_cast<double>(s.deviceRate) * s.deviceChannels * s.deviceSampleBytes;
    return bytesPerSecond > 0 ? static_cast<float>(chunk->alen / bytesPerSecond) : 0.f;
}

// Every load goes through our own header check first, in both modes: a file is
// accepted or refused the same way with or without a device, and the mixer's
// decoders never see a header that lies about its layout.
std::optional<SoundFileInfo> CheckFile(const std::string& path, const char* what) {
    std::string why;
    auto info = ReadSoundFileInfo(path, &why);
    if (!info) Log::Error("audio: cannot load {}'{}': {}", what, path, why);
    return info;
}

Mix_Chunk* DecodeFile(const std::string& path) {
    std::string refusal;
    SDL_RWops* rw = Resources::OpenRegularFile(path, refusal);
    if (!rw) {
        Log::Error("audio: cannot open '{}': {}", path,
                   refusal.empty() ? std::string(SDL_GetError()) : refusal);
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) {
        Log::Error("audio: cannot load '{}': {}", path, Mix_GetError());
        return nullptr;
    }
    // The mixer converts into a buffer sized for the conversion's widest step (several
    // times the samples it keeps) and holds on to all of it; the clip keeps only its own.
    if (chunk->allocated && chunk->abuf && chunk->alen > 0)
        if (void* tight = SDL_realloc(chunk->abuf, chunk->alen))
            chunk->abuf = static_cast<Uint8*>(tight);
    return chunk;
}

// Gives a clip loaded while silent (or before a re-init) its samples.
bool EnsureDecoded(const std::shared_ptr<AudioClip>& clip) {
    if (clip->Chunk()) return true;
    if (AudioClipAccess::DecodeFailed(*clip)) return false;
    Mix_Chunk* chunk = DecodeFile(clip->Path());
    if (!chunk) {
        AudioClipAccess::MarkDecodeFailed(*clip);
        return false;
    }
    AudioClipAccess::SetChunk(*clip, chunk);
    ForgetExpiredClips();
    S().decoded.push_back(clip);
    return true;
}

int CloseDevice(void*) {
    Mix_CloseAudio();
    return 0;
}

// Waits for a device closing on the helper thread, then lets go of the mixer and SDL audio.
void FinishClose() {
    State& s = S();
    if (!s.closer) return;
    SDL_WaitThread(s.closer, nullptr);
    s.closer = nullptr;
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Halting first matters: the mixer's own free waits, sleeping, for a fade-out to end.
void FreeMusic() {
    State& s = S();
    if (s.music.mix || s.fadingOut) Mix_HaltMusic();
    if (s.music.mix) Mix_FreeMusic(s.music.mix);
    if (s.fadingOut) Mix_FreeMusic(s.fadingOut);
    s.fadingOut = nullptr;
    s.music = Music{};
}

Mix_Music* LoadMusic(const std::string& filePath) {
    std::string refusal;
    SDL_RWops* rw = Resources::OpenRegularFile(filePath, refusal);
    if (!rw) {
        Log::Error("audio: cannot open music '{}': {}", filePath,
                   refusal.empty() ? std::string(SDL_GetError()) : refusal);
        return nullptr;
    }
    Mix_Music* mix = Mix_LoadMUS_RW(rw, 1);
    if (!mix) Log::Error("audio: cannot load music '{}': {}", filePath, Mix_GetError());
    return mix;
}

// Starts loaded music at the current music volume, rising from silence over `fadeInSeconds`,
// held while paused. False, with `mix` freed and one error line, when the mixer refuses. Never
// called while another track still sounds: the mixer would sleep until that one has ended.
bool StartMusic(Mix_Music* mix, const std::string& filePath, bool loop, double fadeInSeconds) {
    State& s = S();
    Mix_VolumeMusic(s.paused ? 0 : ToMix(s.musicVolume));
    const int fadeMs = static_cast<int>(std::lround(std::clamp(fadeInSeconds, 0.0, 60.0) * 1000));
    const int loops = loop ? -1 : 1;
    if ((fadeMs > 0 ? Mix_FadeInMusic(mix, loops, fadeMs) : Mix_PlayMusic(mix, loops)) < 0) {
        Log::Error("audio: cannot play music '{}': {}", filePath, Mix_GetError());
        Mix_FreeMusic(mix);
        Mix_VolumeMusic(ToMix(s.musicVolume));
        return false;
    }
    if (s.paused) {
        Mix_PauseMusic();
        Mix_VolumeMusic(ToMix(s.musicVolume));
    }
    return true;
}

// Puts a decoded clip on mixer channel `slot`, held while paused. False, with one error line,
// when the mixer refuses.
bool StartChannel(int slot, const AudioClip& clip, float volume, bool loop) {
    State& s = S();
    // A fade-out effect left on the slot by its previous voice must not reach this one.
    Mix_UnregisterAllEffects(slot);
    // While paused, start muted so not one buffer leaks out before the pause lands.
    Mix_Volume(slot, s.paused ? 0 : ToMix(volume));
    if (Mix_PlayChannel(slot, clip.Chunk(), loop ? -1 : 0) < 0) {
        Log::Error("audio: cannot play '{}': {}", clip.Name(), Mix_GetError());
        return false;
    }
    if (s.paused) {
        Mix_Pause(slot);
        Mix_Volume(slot, ToMix(volume));
    }
    return true;
}

// The mixer thread's end of the mix: the limiter on the final output, then the tap, if any.
void PostMix(void* udata, Uint8* stream, int len) {
    auto* samples = reinterpret_cast<int16_t*>(stream);
    const size_t count = static_cast<size_t>(std::max(len, 0)) / sizeof(int16_t);
    SoftLimiter::Process(samples, count);
    if (const Tap* tap = static_cast<const Tap*>(udata); tap && tap->fn)
        tap->fn(tap->user, samples, static_cast<int>(count));
}

void RampEffect(int, void* stream, int len, void* udata) {
    auto* ramp = static_cast<Ramp*>(udata);
    const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(ramp->channels);
    FadeRamp::Apply(ramp->state, static_cast<int16_t*>(stream),
                    static_cast<size_t>(std::max(len, 0)) / frameBytes, ramp->channels);
}

void InstallPostMix() {
    State& s = S();
    // The limiter reads 16-bit samples; the device is asked for them, and any other format
    // only goes without it (mixed at the headroom, so quieter, never clipped harder).
    if (s.deviceFormat == AUDIO_S16SYS) {
        SoftLimiter::Prepare();
        Mix_SetPostMix(PostMix, &s.tap);
    } else
        Log::Info("audio: no limiter for sample format {:#x}", s.deviceFormat);
}

bool OpenDevice() {
    State& s = S();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("audio: silent, SDL audio failed: {}", SDL_GetError());
        return false;
    }
    // WAV needs no decoder library; OGG does, and the game can do without it.
    const bool ogg = (Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) != 0;
    const bool open = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0 ||
                      Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) == 0;
    if (!open) {
        const std::string why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        Log::Info("audio: silent, no device: {}", why);
        return false;
    }
    Mix_AllocateChannels(kMaxVoices);
    Uint16 format = 0;
    Mix_QuerySpec(&s.deviceRate, &format, &s.deviceChannels);
    s.deviceSampleBytes = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8);
    s.deviceFormat = format;
    Mix_VolumeMusic(ToMix(s.musicVolume));
    s.device = true;
    InstallPostMix();
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info("audio: device open ({}), {} Hz, {} channels, {} voices{}", driver ? driver : "?",
              s.deviceRate, s.deviceChannels, kMaxVoices, ogg ? "" : ", no OGG decoder");
    return true;
}

// After a deferred open: what the silent clock still has sounding goes on the device.
void MoveOntoDevice(bool musicSounding) {
    State& s = S();
    for (auto& weak : s.awaitingDecode)
        if (auto clip = weak.lock()) EnsureDecoded(clip);
    s.awaitingDecode.clear();
    for (int i = 0; i < kMaxVoices; ++i) {
        const Voice& v = s.voices[static_cast<size_t>(i)];
        if (v.id == 0) continue;
        if (!EnsureDecoded(v.clip) || !StartChannel(i, *v.clip, v.volume, v.loop)) Release(i);
    }
    Music& m = s.music;
    if (!m.active) return;
    if (!musicSounding) {
        m = Music{};
        return;
    }
    m.mix = LoadMusic(m.path);
    if (!m.mix || !StartMusic(m.mix, m.path, m.loop, m.fadeInSeconds)) m = Music{};
}

// Once the previous track has faded out: frees it and starts the one that waited for it.
void PollMusicFade() {
    State& s = S();
    if (!s.fadingOut || Mix_PlayingMusic()) return;
    Mix_FreeMusic(s.fadingOut);
    s.fadingOut = nullptr;
    Music& m = s.music;
    if (!m.waiting) return;
    m.waiting = false;
    if (!StartMusic(m.mix, m.path, m.loop, m.fadeInSeconds)) m = Music{};
}

}  // namespace

int MixerVolume(float volume, float headroom) {
    return static_cast<int>(std::lround(Clamp01(volume) * Clamp01(headroom) * MIX_MAX_VOLUME));
}

bool Init(bool wantDevice) {
    State& s = S();
    if (s.initialised || s.closer) Shutdown();
    s.initialised = true;
    if (!wantDevice) {
        Log::Info("audio: silent (no device asked for)");
        return false;
    }
    return OpenDevice();
}

void InitDeferred() {
    State& s = S();
    if (s.initialised || s.closer) Shutdown();
    s.initialised = true;
    s.deferred = true;
}

bool OpenDeferredDevice() {
    State& s = S();
    if (!s.deferred) return s.device;
    s.deferred = false;
    // The silent clock decides what is still sounding, before the device takes over.
    ReapFinished();
    const bool musicSounding = IsMusicPlaying();
    if (!OpenDevice()) {
        s.awaitingDecode.clear();
        return false;
    }
    MoveOntoDevice(musicSounding);
    return true;
}

void Shutdown() {
    BeginShutdown();
    FinishClose();
}

void BeginShutdown() {
    State& s = S();
    if (s.device) {
        Mix_HaltChannel(-1);
        FreeMusic();
        for (auto& weak : s.decoded)
            if (auto clip = weak.lock()) AudioClipAccess::FreeChunk(*clip);
    }
    s.voices = {};
    s.music = Music{};
    s.fadingOut = nullptr;
    s.decoded.clear();
    if (s.device) {
        // Nothing plays any more and no samples are left, so the mixer thread touches none of
        // our data while it drains. SDL's own threads (not std::thread) are attached to the
        // Java VM on Android, which the audio backend there needs.
        s.closer = SDL_CreateThread(CloseDevice, "audio-close", nullptr);
        if (!s.closer) {
            Mix_CloseAudio();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    s.device = false;
    s.deferred = false;
    s.awaitingDecode.clear();
    s.initialised = false;
    s.musicVolume = 1.f;
    s.paused = false;
    s.pausedTotal = 0.0;
}

bool HasDevice() {
    return S().device;
}

std::shared_ptr<AudioClip> LoadClip(const std::string& filePath) {
    State& s = S();
    const auto info = CheckFile(filePath, "");
    if (!info) return nullptr;
    const bool shortClip = info->duration <= kDecodeOnLoadSeconds;
    if (!s.device || !shortClip) {
        auto clip = std::make_shared<AudioClip>(filePath, static_cast<float>(info->duration));
        if (s.deferred && shortClip) {
            auto& waiting = s.awaitingDecode;
            waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                         [](const auto& w) { return w.expired(); }),
                          waiting.end());
            waiting.push_back(clip);
        }
        return clip;
    }
    Mix_Chunk* chunk = DecodeFile(filePath);
    if (!chunk) return nullptr;
    auto clip = std::make_shared<AudioClip>(filePath, ChunkSeconds(chunk));
    AudioClipAccess::SetChunk(*clip, chunk);
    ForgetExpiredClips();
    s.decoded.push_back(clip);
    return clip;
}

VoiceId Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (!clip) return 0;
    State& s = S();
    ReapFinished();
    if (s.device && !EnsureDecoded(clip)) return 0;
    const float vol = Clamp01(volume);
    const int slot = PickSlot();
    if (s.device && !StartChannel(slot, *clip, vol, loop)) return 0;
    if (++s.serial >= INT_MAX / kMaxVoices) s.serial = 1;
    Voice& v = s.voices[static_cast<size_t>(slot)];
    v.id = s.serial * kMaxVoices + slot + 1;
    v.clip = clip;
    v.volume = vol;
    v.loop = loop;
    v.start = Playhead();
    v.order = ++s.order;
    Record(clip->Name(), vol, false);
    Note(MixEvent::Kind::Start, v.id, clip->Path(), vol, loop, 0.0);
    return v.id;
}

void SetVolume(VoiceId voice, float volume) {
    const int slot = LiveSlotOf(voice);
    if (slot < 0) return;
    S().voices[static_cast<size_t>(slot)].volume = Clamp01(volume);
    if (S().device) Mix_Volume(slot, ToMix(volume));
    Note(MixEvent::Kind::Volume, voice, "", Clamp01(volume), false, 0.0);
}

float GetVolume(VoiceId voice) {
    const int slot = LiveSlotOf(voice);
    if (slot < 0) return 0.f;
    if (S().device) return FromMix(Mix_Volume(slot, -1));
    return FromMix(ToMix(S().voices[static_cast<size_t>(slot)].volume));
}

void Stop(VoiceId voice) {
    const int slot = SlotOf(voice);
    if (slot < 0) return;
    if (S().device) Mix_HaltChannel(slot);
    Note(MixEvent::Kind::Stop, voice, "", 0.f, false, 0.0);
    Release(slot);
}

void FadeOut(VoiceId voice, double seconds) {
    State& s = S();
    const int slot = LiveSlotOf(voice);
    if (slot < 0) return;
    if (!(seconds > 0.0) || (s.device && s.paused)) {
        Stop(voice);
        return;
    }
    // Recorded as a fade in silent mode too: a render of the record hears what a device would.
    Note(MixEvent::Kind::FadeOut, voice, "", 0.f, false, seconds);
    if (!s.device) {
        Release(slot);
        return;
    }
    Ramp& ramp = s.ramps[static_cast<size_t>(slot)];
    ramp.state = FadeRamp::Make(seconds, s.deviceRate);
    ramp.channels = s.deviceChannels;
    if (Mix_RegisterEffect(slot, RampEffect, nullptr, &ramp) == 0) {
        Stop(voice);
        return;
    }
    // The fade starts with the next buffer the mixer fills; the voice is halted once it has run
    // (two buffers of slack: the mixer checks expiry only between buffers).
    const double bufferSec = 2.0 * 1024 / std::max(s.deviceRate, 1);
    Mix_ExpireChannel(slot, static_cast<int>(std::ceil((seconds + bufferSec) * 1000)));
    s.voices[static_cast<size_t>(slot)].fading = true;
}

void StopAll() {
    if (S().device) Mix_HaltChannel(-1);
    for (const Voice& v : S().voices)
        if (v.id != 0) Note(MixEvent::Kind::Stop, v.id, "", 0.f, false, 0.0);
    S().voices = {};
}

bool IsPlaying(VoiceId voice) {
    return LiveSlotOf(voice) >= 0;
}

bool PlayMusic(const std::string& filePath, float volume, bool loop, double fadeInSeconds) {
    State& s = S();
    const float vol = Clamp01(volume);
    if (s.device) PollMusicFade();
    if (s.music.active && s.music.path == filePath && s.music.loop == loop && IsMusicPlaying()) {
        SetMusicVolume(vol);
        return true;
    }
    const auto info = CheckFile(filePath, "music ");
    if (!info) return false;
    Music next;
    next.active = true;
    next.path = filePath;
    next.loop = loop;
    next.duration = info->duration;
    next.fadeInSeconds = fadeInSeconds;
    if (s.device) {
        next.mix = LoadMusic(filePath);
        if (!next.mix) return false;
        if (s.fadingOut) {
            // The mixer would sleep until the fade ends; this track waits for it instead.
            if (s.music.mix) Mix_FreeMusic(s.music.mix);
            next.waiting = true;
            s.musicVolume = vol;
        } else {
            FreeMusic();
            s.musicVolume = vol;
            if (!StartMusic(next.mix, filePath, loop, fadeInSeconds)) return false;
        }
    } else {
        next.start = Playhead();
        s.musicVolume = vol;
    }
    s.music = std::move(next);
    Record(StemOf(filePath), vol, true);
    Note(MixEvent::Kind::MusicStart, 0, filePath, vol, loop, fadeInSeconds);
    return true;
}

void SetMusicVolume(float volume) {
    S().musicVolume = Clamp01(volume);
    if (S().device) Mix_VolumeMusic(ToMix(volume));
    Note(MixEvent::Kind::MusicVolume, 0, "", Clamp01(volume), false, 0.0);
}

float GetMusicVolume() {
    if (S().device) return FromMix(Mix_VolumeMusic(-1));
    return FromMix(ToMix(S().musicVolume));
}

void StopMusic() {
    if (S().music.active) Note(MixEvent::Kind::MusicStop, 0, "", 0.f, false, 0.0);
    if (S().device) FreeMusic();
    S().music = Music{};
}

void FadeOutMusic(double seconds) {
    State& s = S();
    if (!IsMusicPlaying()) return;
    const int ms = static_cast<int>(std::lround(std::clamp(seconds, 0.0, 60.0) * 1000));
    if (s.device && s.music.waiting) {
        // Never started: dropped, while the track before it goes on fading.
        Note(MixEvent::Kind::MusicStop, 0, "", 0.f, false, 0.0);
        Mix_FreeMusic(s.music.mix);
        s.music = Music{};
        return;
    }
    if (ms <= 0 || (s.device && (s.paused || !s.music.mix))) {
        StopMusic();
        return;
    }
    Note(MixEvent::Kind::MusicFadeOut, 0, "", 0.f, false, seconds);
    if (!s.device) {
        s.music = Music{};
        return;
    }
    if (Mix_FadeOutMusic(ms) == 1) {
        s.fadingOut = s.music.mix;
        s.music = Music{};
    } else {
        StopMusic();
    }
}

void Update() {
    if (S().device) PollMusicFade();
}

bool IsMusicPlaying() {
    const State& s = S();
    if (!s.music.active) return false;
    if (s.device) return s.music.waiting || Mix_PlayingMusic() != 0;
    return s.music.loop || Playhead() - s.music.start < s.music.duration;
}

void PauseAll(bool paused) {
    State& s = S();
    if (paused == s.paused) return;
    if (paused) {
        s.pauseStarted = Now();
        s.paused = true;
        if (s.device) {
            Mix_Pause(-1);
            Mix_PauseMusic();
        }
    } else {
        s.pausedTotal += Now() - s.pauseStarted;
        s.paused = false;
        if (s.device) {
            Mix_Resume(-1);
            Mix_ResumeMusic();
        }
    }
}

bool IsPaused() {
    return S().paused;
}

void SetOutputTap(OutputTap tap, void* user) {
    State& s = S();
    // Taking the post-mix stage off waits for a mixer pass in progress, so the tap is never
    // changed under it.
    if (s.device) Mix_SetPostMix(nullptr, nullptr);
    s.tap = {tap, user};
    if (s.device) InstallPostMix();
}

void RecordMixEvents(bool on) {
    S().recordMix = on;
    S().mixEvents.clear();
}

const std::vector<MixEvent>& MixEvents() {
    return S().mixEvents;
}

const std::vector<PlayRecord>& PlayLog() {
    return S().log;
}

void ClearPlayLog() {
    S().log.clear();
}

void SetClock(std::function<double()> nowSeconds) {
    State& s = S();
    const double before = Now();
    s.clock = std::move(nowSeconds);
    // Re-anchor so the silent playhead carries on from where it was.
    const double after = Now();
    s.pausedTotal += after - before;
    if (s.paused) s.pauseStarted += after - before;
}

}  // namespace Audio
}  // namespace eng
