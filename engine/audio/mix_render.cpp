/*
 * Replays a time-sorted list of mixer events one stereo frame at a time. For each frame Render
 * applies the events that have come due, pulls one frame from the music slots and from every live
 * voice, and adds them up with a clamp after each. Frames before the window advance the same state
 * but are not stored. Voices and music hold bare pointers into the Clips cache, so the cache has
 * to outlive them. The limiter and the peak counts run over the finished samples at the end.
 */
#include "engine/audio/mix_render.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>

#include "engine/audio/fade_ramp.h"
#include "engine/audio/soft_limiter.h"
#include "engine/core/log.h"
#include "engine/resources/regular_file.h"

namespace eng::MixRender {
namespace {

using Pcm = std::vector<int16_t>;  // interleaved stereo at the render rate

// The mixer fills buffers of this many frames; music fades step once a buffer.
constexpr int kBufferFrames = 1024;
constexpr int kMixMax = 128;
constexpr float kOneDbDown = 0.891251f;  // 10^(-1/20)

// Loads a WAV and converts it as the mixer converts a loaded sound for its device.
std::optional<Pcm> Decode(const std::string& path, int rate) {
    std::string refusal;
    SDL_RWops* rw = Resources::OpenRegularFile(path, refusal);
    if (!rw) return std::nullopt;
    SDL_AudioSpec spec{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    // The 1 hands rw over to SDL, which closes it on failure too, so no path here closes it again.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) return std::nullopt;
    SDL_AudioCVT cvt{};
    const int built =
        SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 2, rate);
    if (built < 0) {
        SDL_FreeWAV(buf);
        return std::nullopt;
    }
    // SDL_ConvertAudio works in place and may grow the data on the way, so the buffer needs len *
    // len_mult bytes, not just len.
    std::vector<Uint8> work(static_cast<size_t>(len) *
                            static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(work.data(), buf, len);
    SDL_FreeWAV(buf);
    size_t bytes = len;
    // Zero means the file already has the target format; the copied bytes are then used as they
    // are.
    if (built > 0) {
        cvt.buf = work.data();
        cvt.len = static_cast<int>(len);
        if (SDL_ConvertAudio(&cvt) != 0) return std::nullopt;
        bytes = static_cast<size_t>(cvt.len_cvt);
    }
    // Rounds down to whole stereo frames, so 2 * frame + 1 is a valid index for every frame: 10
    // bytes are 5 samples, of which 4 are kept.
    Pcm pcm(bytes / sizeof(int16_t) / 2 * 2);
    std::memcpy(pcm.data(), work.data(), pcm.size() * sizeof(int16_t));
    return pcm;
}

// Decodes each path once and keeps failures as empty entries, so a bad file is logged and reported
// a single time however often it is started. Map nodes do not move on insertion, which keeps the
// pointers from Get valid while more clips load.
class Clips {
public:
    Clips(int rate, std::vector<std::string>* missing) : m_rate(rate), m_missing(missing) {}
    const Pcm* Get(const std::string& path) {
        auto it = m_cache.find(path);
        if (it == m_cache.end()) {
            auto pcm = Decode(path, m_rate);
            if (!pcm) {
                Log::Error("mix render: cannot read '{}'", path);
                if (m_missing) m_missing->push_back(path);
            }
            it = m_cache.emplace(path, std::move(pcm)).first;
        }
        return it->second ? &*it->second : nullptr;
    }

private:
    int m_rate;
    std::vector<std::string>* m_missing;
    std::map<std::string, std::optional<Pcm>> m_cache;
};

// Render fills this by position, so the order of the fields matters.
struct Voice {
    Audio::VoiceId id = 0;
    const Pcm* pcm = nullptr;
    size_t frame = 0;
    int volume = 0;  // mixer step
    bool loop = false;
    std::optional<FadeRamp::State> fade;
    bool done = false;

    // The next frame of this voice, volume and fade applied; advances it.
    void Next(int16_t out[2]) {
        const size_t frames = pcm->size() / 2;
        // The wrap happens on the read after the last frame. A clip that does not loop, or an
        // empty one, gives one silent frame here and is marked done.
        if (frame >= frames) {
            if (!loop || frames == 0) {
                done = true;
                out[0] = out[1] = 0;
                return;
            }
            frame = 0;
        }
        int16_t s[2] = {(*pcm)[2 * frame], (*pcm)[2 * frame + 1]};
        ++frame;
        if (fade) {
            FadeRamp::Apply(*fade, s, 1, 2);
            // The frame that ends the fade is still handed out; Render removes the voice only
            // after adding it.
            if (fade->framesLeft <= 0) done = true;
        }
        // Integer division drops the fraction towards zero: at step 64 a sample of -3 becomes -1.
        for (int c = 0; c < 2; ++c) out[c] = static_cast<int16_t>(s[c] * volume / kMixMax);
    }
};

// A music track: its volume steps once a buffer while it fades, as the mixer's does.
struct Music {
    const Pcm* pcm = nullptr;
    size_t frame = 0;
    int volume = 0;
    bool loop = false;
    int fadeInSteps = 0;
    int fadeOutSteps = 0;
    long framesFading = 0;  // since the current fade began
    bool done = false;

    // Rounds a fade up to whole buffers, counting whole milliseconds. At 44100 a buffer is 1024000
    // / 44100 = 23 ms, so half a second takes (500 + 22) / 23 = 22 steps.
    static int Steps(double seconds, int rate) {
        const int msPerStep = kBufferFrames * 1000 / rate;
        const int ms = static_cast<int>(std::lround(seconds * 1000));
        return ms > 0 ? (ms + msPerStep - 1) / msPerStep : 0;
    }

    int Level() const {
        // Steps count from 1, so a fade has already moved in its first buffer: with volume 64 and
        // 22 steps, a fade-out starts at 64 * 21 / 22 = 61 and a fade-in at 64 / 22 = 2. The
        // fade-out is tested first, so a leftover fade-in count has no effect on it.
        const long step = framesFading / kBufferFrames + 1;
        if (fadeOutSteps > 0)
            return step >= fadeOutSteps ? 0 : volume * (fadeOutSteps - step) / fadeOutSteps;
        if (fadeInSteps > 0 && step < fadeInSteps) return volume * step / fadeInSteps;
        return volume;
    }

    void Next(int16_t out[2]) {
        const size_t frames = pcm->size() / 2;
        if (frame >= frames && loop && frames > 0) frame = 0;
        // A fade-out ends when its last step begins, as that step's level is zero. With a single
        // step this is true at once, and the track ends without another audible frame.
        if (frame >= frames ||
            (fadeOutSteps > 0 && framesFading / kBufferFrames + 1 >= fadeOutSteps)) {
            done = true;
            out[0] = out[1] = 0;
            return;
        }
        const int level = Level();
        for (int c = 0; c < 2; ++c)
            out[c] =
                static_cast<int16_t>((*pcm)[2 * frame + static_cast<size_t>(c)] * level / kMixMax);
        ++frame;
        ++framesFading;
    }
};

int16_t Clamp16(int v) {
    return static_cast<int16_t>(std::clamp(v, -32768, 32767));
}

}  // namespace

// Half of full scale, 16384, gives about -6 dB; silence gives minus infinity, as zero has no
// logarithm.
double Result::PeakDbfs() const {
    return peak > 0 ? 20.0 * std::log10(peak / 32768.0) : -INFINITY;
}

double Result::SumPeakDbfs() const {
    return sumPeak > 0 ? 20.0 * std::log10(sumPeak) : -INFINITY;
}

double Result::LimitedPercent() const {
    return samples.empty()
               ? 0.0
               : 100.0 * static_cast<double>(limited) / static_cast<double>(samples.size());
}

double Result::ClippedPercent() const {
    return samples.empty()
               ? 0.0
               : 100.0 * static_cast<double>(clipped) / static_cast<double>(samples.size());
}

Result Render(const std::vector<Audio::MixEvent>& events, const Options& options,
              std::vector<std::string>* missing) {
    using Kind = Audio::MixEvent::Kind;
    const int rate = std::max(options.rate, 8000);
    Clips clips(rate, missing);
    // Frame 0 is the earlier of the window's start and the first event, so no event lands on a
    // negative frame.
    const double origin =
        std::min(options.fromSec, events.empty() ? options.fromSec : events.front().time);
    auto frameAt = [&](double t) { return static_cast<long>(std::lround((t - origin) * rate)); };
    const long from = frameAt(options.fromSec);
    // A window that ends before it starts becomes empty, which also keeps the reserve below from
    // going negative.
    const long to = std::max(from, frameAt(options.toSec));

    std::vector<Voice> voices;
    std::optional<Music> music, fadingMusic, waitingMusic;
    Result result;
    result.samples.reserve(static_cast<size_t>(to - from) * 2);
    size_t next = 0;
    for (long f = 0; f < to; ++f) {
        // Events take effect before their frame is mixed. One out of order would wait behind the
        // later one ahead of it.
        for (; next < events.size() && frameAt(events[next].time) <= f; ++next) {
            const Audio::MixEvent& e = events[next];
            auto voice = std::find_if(voices.begin(), voices.end(),
                                      [&](const Voice& v) { return v.id == e.voice; });
            switch (e.kind) {
                case Kind::Start:
                    // An unreadable clip adds no voice; later events with its id find nothing and
                    // are skipped.
                    if (const Pcm* pcm = clips.Get(e.path))
                        voices.push_back({e.voice,
                                          pcm,
                                          0,
                                          Audio::MixerVolume(e.volume, options.headroom),
                                          e.loop,
                                          {},
                                          false});
                    break;
                case Kind::Volume:
                    if (voice != voices.end())
                        voice->volume = Audio::MixerVolume(e.volume, options.headroom);
                    break;
                case Kind::FadeOut:
                    if (voice != voices.end()) voice->fade = FadeRamp::Make(e.seconds, rate);
                    break;
                case Kind::Stop:
                    if (voice != voices.end()) voices.erase(voice);
                    break;
                case Kind::MusicStart:
                    // While a track fades out the new one waits, replacing any that waited before;
                    // otherwise it replaces the current track at once. So music and fadingMusic
                    // are never both set.
                    if (const Pcm* pcm = clips.Get(e.path)) {
                        Music m{pcm, 0, Audio::MixerVolume(e.volume, options.headroom), e.loop,
                                Music::Steps(e.seconds, rate)};
                        (fadingMusic ? waitingMusic : music) = m;
                    }
                    break;
                case Kind::MusicVolume:
                    for (auto* m : {&music, &fadingMusic, &waitingMusic})
                        if (*m) (*m)->volume = Audio::MixerVolume(e.volume, options.headroom);
                    break;
                case Kind::MusicFadeOut:
                    if (music) {
                        // At least one step, since zero would mean no fade-out and the track would
                        // play on. The frame count restarts because it may hold time from the
                        // fade-in.
                        music->fadeOutSteps = std::max(1, Music::Steps(e.seconds, rate));
                        music->framesFading = 0;
                        fadingMusic = music;
                        music.reset();
                    }
                    break;
                case Kind::MusicStop:
                    // A waiting track is the newest one, so it is dropped first; a track already
                    // fading out runs to its end.
                    if (waitingMusic)
                        waitingMusic.reset();
                    else
                        music.reset();
                    break;
            }
        }
        int acc[2] = {0, 0};
        long sum[2] = {0, 0};
        int16_t s[2];
        const auto add = [&] {
            for (int c = 0; c < 2; ++c) {
                // Clamping after each addition makes the order count: 30000 + 10000 - 10000 ends
                // at 22767, not 30000. The plain sum is kept apart for sumPeak.
                acc[c] = Clamp16(acc[c] + s[c]);
                sum[c] += s[c];
            }
        };
        for (auto* m : {&fadingMusic, &music}) {
            if (!*m) continue;
            (*m)->Next(s);
            add();
            if ((*m)->done) m->reset();
        }
        // Runs after the music was mixed, so the waiting track is first heard on the frame after
        // the fade ends.
        if (!fadingMusic && waitingMusic) {
            music = waitingMusic;
            waitingMusic.reset();
        }
        for (Voice& v : voices) {
            v.Next(s);
            add();
        }
        std::erase_if(voices, [](const Voice& v) { return v.done; });
        if (f < from) continue;
        // The sum is scaled back by the headroom: two voices at 16384 with headroom 0.5 give 2.0,
        // or about +6 dB. The small floor avoids dividing by zero.
        for (int c = 0; c < 2; ++c) {
            result.samples.push_back(static_cast<int16_t>(acc[c]));
            const double level =
                std::abs(static_cast<double>(sum[c])) / 32768.0 / std::max(options.headroom, 1e-3f);
            result.sumPeak = std::max(result.sumPeak, level);
        }
    }
    if (options.limiter) {
        // Samples the limiter turns down by more than 1 dB: where it starts to be heard.
        const float headroom = std::max(options.headroom, 1e-3f);
        // Counted before Process overwrites the samples. At headroom 0.5 a sample of 20000 is
        // level 1.22 and the curve gives about 0.97, below 1.22 * 0.891 = 1.09, so it counts.
        for (int16_t v : result.samples) {
            const float level = std::abs(static_cast<float>(v)) / 32768.f / headroom;
            if (SoftLimiter::Curve(level) < level * kOneDbDown) ++result.limited;
        }
        SoftLimiter::Process(result.samples.data(), result.samples.size());
    }
    // Measures the final output. With the limiter on, its ceiling keeps every sample under 32767
    // and clipped stays zero.
    for (int16_t v : result.samples) {
        const int mag = std::abs(static_cast<int>(v));
        result.peak = std::max(result.peak, mag);
        if (mag >= 32767) ++result.clipped;
    }
    return result;
}

}  // namespace eng::MixRender
