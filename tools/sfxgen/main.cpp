// sfxgen: synthesises every sound effect and music loop of the game as WAV files.
//
//   sfxgen <outdir> [name...]
//
// Writes <outdir>/<name>.wav (16-bit mono, 22050 Hz) for every sound, or only for
// the names given, and prints each file with its length. Nothing is sampled or
// loaded: every sound is built here from oscillators (sine, square, saw, triangle,
// noise), ADSR envelopes, pitch sweeps, filters, an FM bell, a plucked string and a
// small step sequencer for the music. The only noise is a fixed-seed generator, so
// every run writes the same bytes.
//
// The recipes are described in README.md beside this file.

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kPeak = 0.8912509;  // -1 dBFS

using Buffer = std::vector<float>;

[[noreturn]] void Die(const std::string& why) {
    std::fprintf(stderr, "sfxgen: %s\n", why.c_str());
    std::exit(2);
}

size_t Samples(double seconds) {
    return static_cast<size_t>(std::max(0.0, std::round(seconds * kRate)));
}
double Hz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}
double Semis(double semitones) {
    return std::pow(2.0, semitones / 12.0);
}
float Decay(double t, double tau) {
    return static_cast<float>(std::exp(-t / tau));
}

// Generators stop an exponential decay at some length; fading the end to
// zero keeps that stop from clicking.
Buffer FadeTail(Buffer b, double fraction = 0.3) {
    const auto n = static_cast<size_t>(static_cast<double>(b.size()) * fraction);
    for (size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(n);
        b[b.size() - 1 - i] *= static_cast<float>(x * x);
    }
    return b;
}

// ---------------------------------------------------------------------------
// Building blocks
// ---------------------------------------------------------------------------

// xorshift32: the one source of noise, always from a fixed seed.
struct Noise {
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }
};

uint32_t Mix32(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    return h ? h : 1u;
}

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// Band-limited step correction, so squares and saws do not alias at 22 kHz.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

struct Osc {
    Wave wave = Wave::Sine;
    double duty = 0.5;
    double phase = 0.0;
    Noise noise{1};
    float held = 0.f;

    float Next(double freq) {
        const double dt = std::min(freq / kRate, 0.5);
        const double t = phase;
        double out = 0.0;
        switch (wave) {
            case Wave::Sine:
                out = std::sin(kTwoPi * t);
                break;
            case Wave::Saw:
                out = 2.0 * t - 1.0 - PolyBlep(t, dt);
                break;
            case Wave::Square: {
                out = t < duty ? 1.0 : -1.0;
                out += PolyBlep(t, dt);
                out -= PolyBlep(std::fmod(t + 1.0 - duty, 1.0), dt);
                out -= 2.0 * duty - 1.0;  // no DC at any duty
                break;
            }
            case Wave::Triangle:
                out = 1.0 - 4.0 * std::fabs(t - 0.5);
                break;
            case Wave::Noise:
                break;
        }
        if (wave == Wave::Noise) {
            // Sample-and-hold at the oscillator's rate: pitched, chip-style noise.
            phase += freq / kRate;
            while (phase >= 1.0) {
                phase -= 1.0;
                held = noise.Next();
            }
            return held;
        }
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
        return static_cast<float>(out);
    }
};

struct Adsr {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 1.f;
    float release = 0.05f;

    // Level while held: linear rise, then a curve down to the sustain level.
    double Held(double t) const {
        if (t < attack) return t / attack;
        t -= attack;
        if (t < decay) {
            const double x = 1.0 - t / decay;
            return sustain + (1.0 - sustain) * x * x;
        }
        return sustain;
    }
    double Level(double t, double gate) const {
        if (t < gate) return Held(t);
        const double x = (t - gate) / release;
        if (x >= 1.0) return 0.0;
        return Held(gate) * (1.0 - x) * (1.0 - x);
    }
};

// Zero-delay state-variable filter: low, band and high pass at once, stable when swept.
struct Svf {
    double ic1 = 0.0;
    double ic2 = 0.0;
    struct Out {
        float lp, bp, hp;
    };
    Out Run(double x, double cutoff, double q) {
        cutoff = std::clamp(cutoff, 20.0, kRate * 0.45);
        const double g = std::tan(kPi * cutoff / kRate);
        const double k = 1.0 / q;
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = x - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        return {static_cast<float>(v2), static_cast<float>(v1),
                static_cast<float>(x - k * v1 - v2)};
    }
};

struct OnePole {
    double y = 0.0;
    float Lp(double x, double cutoff) {
        y += (1.0 - std::exp(-kTwoPi * cutoff / kRate)) * (x - y);
        return static_cast<float>(y);
    }
};

struct DcBlock {
    double x1 = 0.0;
    double y1 = 0.0;
    float Run(double x) {
        const double y = x - x1 + 0.9943 * y1;  // about 20 Hz
        x1 = x;
        y1 = y;
        return static_cast<float>(y);
    }
};

float SoftClip(double x, double drive) {
    if (drive <= 0.0) return static_cast<float>(x);
    return static_cast<float>(std::tanh(x * (1.0 + drive)) / std::tanh(1.0 + drive));
}

// Small mono room: parallel damped combs into allpasses.
class Reverb {
public:
    explicit Reverb(float room = 0.8f, float damp = 0.3f) {
        for (size_t len : {557u, 593u, 641u, 677u, 709u, 743u})
            m_combs.push_back({Buffer(len), 0, room, damp, 0.0});
        for (size_t len : {277u, 211u, 163u, 113u}) m_passes.push_back({Buffer(len), 0});
    }
    float Run(float x) {
        double sum = 0.0;
        for (auto& c : m_combs) {
            const float y = c.buf[c.pos];
            c.store = y * (1.0 - c.damp) + c.store * c.damp;
            c.buf[c.pos] = static_cast<float>(x * 0.2 + c.store * c.feedback);
            c.pos = (c.pos + 1) % c.buf.size();
            sum += y;
        }
        auto out = static_cast<float>(sum);
        for (auto& a : m_passes) {
            const float b = a.buf[a.pos];
            a.buf[a.pos] = out + b * 0.5f;
            a.pos = (a.pos + 1) % a.buf.size();
            out = b - out;
        }
        return out;
    }

private:
    struct Comb {
        Buffer buf;
        size_t pos;
        float feedback;
        float damp;
        double store;
    };
    struct Pass {
        Buffer buf;
        size_t pos;
    };
    std::vector<Comb> m_combs;
    std::vector<Pass> m_passes;
};

// Feedback delay with darkening repeats.
class Echo {
public:
    Echo(size_t delay, float feedback, float tone)
        : m_buf(std::max<size_t>(delay, 1)), m_feedback(feedback), m_tone(tone) {}
    float Run(float x) {
        const float y = m_buf[m_pos];
        m_buf[m_pos] = x + m_lp.Lp(y, m_tone) * m_feedback;
        m_pos = (m_pos + 1) % m_buf.size();
        return y;
    }

private:
    Buffer m_buf;
    size_t m_pos = 0;
    float m_feedback;
    float m_tone;
    OnePole m_lp;
};

// ---------------------------------------------------------------------------
// Buffers
// ---------------------------------------------------------------------------

void Add(Buffer& dst, const Buffer& src, double atSeconds, float gain = 1.f) {
    const size_t at = Samples(atSeconds);
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.f);
    for (size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

Buffer WithReverb(const Buffer& dry, float wet, float room = 0.8f, float damp = 0.3f,
                  double tail = 0.6) {
    Buffer out = dry;
    out.resize(dry.size() + Samples(tail), 0.f);
    Reverb rv(room, damp);
    for (float& s : out) s += wet * rv.Run(s);
    return out;
}

Buffer WithEcho(const Buffer& dry, double delaySeconds, float feedback, float wet,
                double tail = 0.5) {
    Buffer out = dry;
    out.resize(dry.size() + Samples(tail), 0.f);
    Echo echo(Samples(delaySeconds), feedback, 3500.f);
    for (float& s : out) s += wet * echo.Run(s);
    return out;
}

float PeakOf(const Buffer& b) {
    float p = 0.f;
    for (float s : b) p = std::max(p, std::fabs(s));
    return p;
}

void Normalise(Buffer& b) {
    const float peak = PeakOf(b);
    if (peak <= 0.f) return;
    const auto k = static_cast<float>(kPeak / peak);
    for (float& s : b) s *= k;
}

// Effects: no DC, no silent tail, at most `maxSeconds` long, short fades so
// nothing clicks, peak at -1 dBFS. A tail cut for length fades out over its last
// quarter, like a room closing.
Buffer FinishEffect(Buffer b, double maxSeconds) {
    DcBlock dc;
    for (float& s : b) s = dc.Run(s);
    const float floor = PeakOf(b) * 0.001f;  // 60 dB below the peak counts as silence
    size_t end = b.size();
    while (end > 0 && std::fabs(b[end - 1]) < floor) --end;
    end = std::min(b.size(), end + Samples(0.005));
    const bool cut = end > Samples(maxSeconds);
    b.resize(std::min(end, Samples(maxSeconds)));
    const size_t in = std::min(b.size(), Samples(0.0015));
    for (size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(in);
    const double outFraction =
        cut ? 0.25 : std::min(1.0, 0.012 * kRate / static_cast<double>(b.size()));
    b = FadeTail(std::move(b), outFraction);
    Normalise(b);  // last, so the fades cannot pull the peak down
    return b;
}

// ---------------------------------------------------------------------------
// Voices
// ---------------------------------------------------------------------------

struct OscSettings {
    Wave wave = Wave::Square;
    float level = 0.f;  // 0 = off
    float duty = 0.5f;
    float ratio = 1.f;  // of the note's frequency
    float cents = 0.f;
};

struct Patch {
    std::array<OscSettings, 3> osc{};
    float noise = 0.f;  // breath, filtered with the rest
    Adsr amp;
    float cutoff = 0.f;     // Hz, 0 = no filter
    float cutoffKey = 0.f;  // times the note's frequency, added
    float cutoffEnv = 0.f;  // Hz added at the start, fading over filterDecay
    float filterDecay = 0.15f;
    float q = 0.707f;
    float vibDepth = 0.f;  // semitones
    float vibRate = 5.5f;
    float vibDelay = 0.15f;
    float glide = 0.f;  // semitones the note starts away from its pitch
    float glideTime = 0.03f;
    float slide = 0.f;  // semitones per second, steady
    float tremDepth = 0.f;
    float tremRate = 6.f;
    float drive = 0.f;
    float gain = 1.f;
};

Buffer Synth(const Patch& p, double freq, double gate, float vel, uint32_t seed) {
    Buffer out(Samples(gate + p.amp.release + 0.002));
    std::array<Osc, 3> osc;
    for (size_t i = 0; i < osc.size(); ++i) {
        osc[i].wave = p.osc[i].wave;
        osc[i].duty = p.osc[i].duty;
        osc[i].noise = Noise(Mix32(seed, static_cast<uint32_t>(i)));
    }
    Noise breath(Mix32(seed, 99));
    Svf filter;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / kRate;
        double semis = p.glide * std::exp(-t / p.glideTime) + p.slide * t;
        if (p.vibDepth > 0.f && t > p.vibDelay) {
            const double ramp = std::min(1.0, (t - p.vibDelay) / 0.25);
            semis += p.vibDepth * ramp * std::sin(kTwoPi * p.vibRate * (t - p.vibDelay));
        }
        const double f = freq * Semis(semis);
        double s = 0.0;
        for (size_t i = 0; i < osc.size(); ++i) {
            const OscSettings& o = p.osc[i];
            if (o.level != 0.f) s += o.level * osc[i].Next(f * o.ratio * Semis(o.cents / 100.0));
        }
        if (p.noise > 0.f) s += p.noise * breath.Next();
        if (p.cutoff > 0.f) {
            const double fc =
                p.cutoff + p.cutoffKey * f + p.cutoffEnv * std::exp(-t / p.filterDecay);
            s = filter.Run(s, fc, p.q).lp;
        }
        double env = p.amp.Level(t, gate);
        if (p.tremDepth > 0.f)
            env *= 1.0 - p.tremDepth * 0.5 * (1.0 - std::cos(kTwoPi * p.tremRate * t));
        out[n] = SoftClip(s * env * vel, p.drive) * p.gain;
    }
    return out;
}

// Two-operator FM: a sine carrier bent by a sine modulator whose depth fades, the
// classic bell, glockenspiel and chime.
struct Bell {
    float ratio = 3.5f;  // modulator / carrier
    float index = 2.f;   // modulation depth at the strike
    float indexDecay = 0.25f;
    float decay = 0.6f;
    float attack = 0.002f;
    float gain = 1.f;
};

Buffer RenderBell(const Bell& b, double freq, float vel) {
    Buffer out(Samples(b.decay * 5.0 + b.attack));
    double pc = 0.0;
    double pm = 0.0;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / kRate;
        const double index = b.index * std::exp(-t / b.indexDecay);
        const double env = std::min(1.0, t / b.attack) * std::exp(-t / b.decay);
        out[n] = static_cast<float>(std::sin(kTwoPi * pc + index * std::sin(kTwoPi * pm)) * env *
                                    vel * b.gain);
        pc += freq / kRate;
        pm += freq * b.ratio / kRate;
        pc -= std::floor(pc);
        pm -= std::floor(pm);
    }
    return FadeTail(std::move(out));
}

// Karplus-Strong plucked string: a noise burst circulating in a tuned, damped delay.
Buffer Pluck(double freq, double seconds, float brightness, float feedback, uint32_t seed) {
    Buffer out(Samples(seconds));
    const double period = kRate / freq - 0.5;  // the averaging adds half a sample
    const auto burst = static_cast<size_t>(std::ceil(period));
    Buffer excite(burst);
    Noise noise(seed);
    OnePole tone;
    double mean = 0.0;
    for (float& e : excite) {
        e = tone.Lp(noise.Next(), 800.0 + 7000.0 * brightness);
        mean += e;
    }
    mean /= static_cast<double>(burst);
    for (float& e : excite) e -= static_cast<float>(mean);  // a DC offset would ring forever
    auto at = [&](double idx) -> double {
        if (idx < 0.0) return 0.0;
        const auto i = static_cast<size_t>(idx);
        const double frac = idx - static_cast<double>(i);
        return out[i] * (1.0 - frac) + out[i + 1] * frac;
    };
    for (size_t n = 0; n < out.size(); ++n) {
        const double x = n < burst ? excite[n] : 0.0;
        const double d = static_cast<double>(n) - period;
        out[n] = static_cast<float>(x + feedback * 0.5 * (at(d) + at(d - 1.0)));
    }
    const size_t fade = std::min(out.size(), Samples(0.08));
    for (size_t i = 0; i < fade; ++i)
        out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    return out;
}

// --- drums -----------------------------------------------------------------

Buffer Kick(float vel, double body = 0.22, double startHz = 170.0, double endHz = 48.0) {
    Buffer out(Samples(body * 4.5));
    Noise noise(11);
    double phase = 0.0;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / kRate;
        const double f = endHz + (startHz - endHz) * std::exp(-t / 0.03);
        phase += f / kRate;
        const double tone = std::sin(kTwoPi * phase) * std::exp(-t / body);
        const double click = noise.Next() * std::exp(-t / 0.002) * 0.35;
        out[n] = SoftClip((tone + click) * vel, 0.8);
    }
    return FadeTail(std::move(out));
}

Buffer Snare(float vel, double decay = 0.11, double toneHz = 185.0) {
    Buffer out(Samples(decay * 4.0));
    Noise noise(23);
    Svf band;
    Osc body;
    body.wave = Wave::Triangle;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / kRate;
        const double rattle = band.Run(noise.Next(), 3200.0, 0.6).bp * 1.6 * std::exp(-t / decay);
        const double tone =
            body.Next(toneHz * (1.0 + 0.3 * std::exp(-t / 0.01))) * std::exp(-t / 0.045) * 0.7;
        out[n] = static_cast<float>((rattle + tone) * vel);
    }
    return FadeTail(std::move(out));
}

// Hi-hat: high-passed noise with a few clashing squares for metal.
Buffer Hat(float vel, double decay, uint32_t seed) {
    Buffer out(Samples(decay * 5.0 + 0.005));
    Noise noise(seed);
    Svf hp;
    std::array<Osc, 3> metal;
    const std::array<double, 3> hz = {3140.0, 4190.0, 5370.0};
    for (auto& m : metal) m.wave = Wave::Square;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / kRate;
        double s = noise.Next() * 0.8;
        for (size_t i = 0; i < metal.size(); ++i) s += metal[i].Next(hz[i]) * 0.15;
        s = hp.Run(s, 6500.0, 0.8).hp;
        out[n] = static_cast<float>(s * std::exp(-t / decay) * std::min(1.0, t / 0.0008) * vel);
    }
    return FadeTail(std::move(out));
}

Buffer Crash(float vel, double decay = 0.7) {
    Buffer out(Samples(decay * 4.0));
    Noise noise(31);
    Svf hp;
    Svf shimmer;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / kRate;
        const double x = noise.Next();
        const double s = hp.Run(x, 4500.0, 0.7).hp * 0.7 + shimmer.Run(x, 7200.0, 3.0).bp * 0.5;
        out[n] = static_cast<float>(s * std::exp(-t / decay) * std::min(1.0, t / 0.003) * vel);
    }
    return FadeTail(std::move(out));
}

Buffer Tom(float vel, double hz, double decay = 0.25) {
    Buffer out(Samples(decay * 4.0));
    Noise noise(41);
    double phase = 0.0;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / kRate;
        phase += hz * (1.0 + 0.6 * std::exp(-t / 0.04)) / kRate;
        const double s = std::sin(kTwoPi * phase) + noise.Next() * 0.3 * std::exp(-t / 0.01);
        out[n] = static_cast<float>(s * std::exp(-t / decay) * vel);
    }
    return FadeTail(std::move(out));
}

Buffer Shaker(float vel, uint32_t seed) {
    Buffer out(Samples(0.09));
    Noise noise(seed);
    Svf band;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / kRate;
        const double env = std::min(1.0, t / 0.012) * std::exp(-t / 0.025);
        out[n] = static_cast<float>(band.Run(noise.Next(), 6500.0, 1.2).bp * env * vel * 1.5);
    }
    return FadeTail(std::move(out));
}

// ---------------------------------------------------------------------------
// The instruments of the game's music (and some effects), one sound family
// ---------------------------------------------------------------------------

using Instrument = std::function<Buffer(double freq, double gate, float vel, uint32_t seed)>;

Patch LeadPatch() {  // soft pulse lead with a chorus partner and late vibrato
    Patch p;
    p.osc[0] = {Wave::Square, 0.6f, 0.25f};
    p.osc[1] = {Wave::Square, 0.35f, 0.5f, 1.f, 7.f};
    p.osc[2] = {Wave::Triangle, 0.4f, 0.5f, 0.5f};
    p.amp = {0.008f, 0.18f, 0.7f, 0.12f};
    p.cutoff = 1400.f;
    p.cutoffKey = 2.5f;
    p.cutoffEnv = 2500.f;
    p.filterDecay = 0.12f;
    p.vibDepth = 0.18f;
    p.vibRate = 5.2f;
    p.vibDelay = 0.22f;
    return p;
}

Patch FlutePatch() {  // triangle and sine with breath, for the title theme
    Patch p;
    p.osc[0] = {Wave::Triangle, 0.7f};
    p.osc[1] = {Wave::Sine, 0.5f, 0.5f, 2.f};
    p.noise = 0.05f;
    p.amp = {0.06f, 0.2f, 0.8f, 0.25f};
    p.cutoff = 900.f;
    p.cutoffKey = 3.f;
    p.vibDepth = 0.2f;
    p.vibRate = 4.8f;
    p.vibDelay = 0.3f;
    p.glide = -0.4f;
    p.glideTime = 0.05f;
    return p;
}

Patch BassPatch() {  // round triangle bass with a little pulse bite
    Patch p;
    p.osc[0] = {Wave::Triangle, 0.9f};
    p.osc[1] = {Wave::Square, 0.25f, 0.5f};
    p.amp = {0.004f, 0.12f, 0.75f, 0.06f};
    p.cutoff = 350.f;
    p.cutoffKey = 2.f;
    p.cutoffEnv = 900.f;
    p.filterDecay = 0.06f;
    return p;
}

Patch DriveBassPatch() {  // brighter, plucked pulse bass for the fast tune
    Patch p;
    p.osc[0] = {Wave::Square, 0.6f, 0.3f};
    p.osc[1] = {Wave::Triangle, 0.7f, 0.5f, 0.5f};
    p.amp = {0.003f, 0.09f, 0.55f, 0.04f};
    p.cutoff = 300.f;
    p.cutoffKey = 2.f;
    p.cutoffEnv = 2200.f;
    p.filterDecay = 0.05f;
    p.q = 1.1f;
    p.drive = 0.4f;
    return p;
}

Patch PadPatch() {  // detuned saws through a dark filter, slow swell
    Patch p;
    p.osc[0] = {Wave::Saw, 0.5f, 0.5f, 1.f, -9.f};
    p.osc[1] = {Wave::Saw, 0.5f, 0.5f, 1.f, 9.f};
    p.osc[2] = {Wave::Triangle, 0.4f, 0.5f, 0.5f};
    p.amp = {0.35f, 0.4f, 0.8f, 0.5f};
    p.cutoff = 700.f;
    p.cutoffKey = 0.8f;
    p.tremDepth = 0.12f;
    p.tremRate = 0.7f;
    return p;
}

Patch ArpPatch() {  // thin pulse blips
    Patch p;
    p.osc[0] = {Wave::Square, 0.8f, 0.125f};
    p.amp = {0.002f, 0.09f, 0.25f, 0.05f};
    p.cutoff = 2500.f;
    p.cutoffKey = 2.f;
    return p;
}

Patch BrassPatch() {  // saw and pulse with an opening filter, for fanfares
    Patch p;
    p.osc[0] = {Wave::Saw, 0.6f, 0.5f, 1.f, -5.f};
    p.osc[1] = {Wave::Square, 0.4f, 0.4f, 1.f, 5.f};
    p.amp = {0.03f, 0.25f, 0.75f, 0.2f};
    p.cutoff = 500.f;
    p.cutoffKey = 1.5f;
    p.cutoffEnv = 3000.f;
    p.filterDecay = 0.25f;
    p.vibDepth = 0.15f;
    p.vibRate = 5.5f;
    p.vibDelay = 0.25f;
    p.glide = -1.f;
    p.glideTime = 0.02f;
    return p;
}

Instrument FromPatch(Patch p) {
    return [p](double f, double gate, float vel, uint32_t seed) {
        return Synth(p, f, gate, vel, seed);
    };
}

Instrument Glock() {
    return [](double f, double, float vel, uint32_t) {
        return RenderBell({.ratio = 3.5f, .index = 1.2f, .indexDecay = 0.08f, .decay = 0.28f}, f,
                          vel);
    };
}

Instrument Marimba() {
    return [](double f, double, float vel, uint32_t) {
        return RenderBell({.ratio = 4.f, .index = 1.6f, .indexDecay = 0.02f, .decay = 0.16f}, f,
                          vel);
    };
}

Instrument Harp() {
    return [](double f, double, float vel, uint32_t seed) {
        Buffer b = Pluck(f, 1.8, 0.35f + 0.3f * vel, 0.996f, seed);
        for (float& s : b) s *= vel;
        return b;
    };
}

enum class Drum { Kick, Snare, Hat, OpenHat, Crash, TomHi, TomLo, Shaker };

Instrument DrumKit(Drum d) {
    return [d](double, double, float vel, uint32_t seed) {
        switch (d) {
            case Drum::Kick:
                return Kick(vel);
            case Drum::Snare:
                return Snare(vel);
            case Drum::Hat:
                return Hat(vel, 0.025, seed);
            case Drum::OpenHat:
                return Hat(vel, 0.12, seed);
            case Drum::Crash:
                return Crash(vel);
            case Drum::TomHi:
                return Tom(vel, 190.0);
            case Drum::TomLo:
                return Tom(vel, 130.0);
            case Drum::Shaker:
                return Shaker(vel, seed);
        }
        return Buffer{};
    };
}

// ---------------------------------------------------------------------------
// Sequencer: steps of a sixteenth note, sixteen to a bar
// ---------------------------------------------------------------------------

constexpr int kStepsPerBar = 16;
constexpr double kSeamLead = 0.025;  // seconds of the loop's end that open the file

struct Event {
    int step;
    int len;
    int midi;
    float vel;
};

// Words split at spaces; a bar line "|" is a word of its own.
std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> out;
    auto split = [](char c) { return std::isspace(static_cast<unsigned char>(c)) || c == '|'; };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '|') out.push_back(text.substr(i++, 1));
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        const size_t start = i;
        while (i < text.size() && !split(text[i])) ++i;
        if (i > start) out.push_back(text.substr(start, i - start));
    }
    return out;
}

// "C4" = 60, "F#5", "Bb3".
int ParseNote(std::string_view s) {
    static constexpr int kLetter[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (s.empty() || s[0] < 'A' || s[0] > 'G') Die("bad note '" + std::string(s) + "'");
    int pc = kLetter[s[0] - 'A'];
    size_t i = 1;
    while (i < s.size() && (s[i] == '#' || s[i] == 'b')) pc += s[i++] == '#' ? 1 : -1;
    if (i >= s.size()) Die("note without octave '" + std::string(s) + "'");
    return 12 * (std::atoi(std::string(s.substr(i)).c_str()) + 1) + pc;
}

// A line of notes: "E5:4 G5:2 r:2 ..." where the number is a length in steps (kept
// until changed), r is a rest, ! accents, ? plays softly, and | checks a bar line.
std::vector<Event> Line(std::string_view text, int totalSteps) {
    std::vector<Event> out;
    int step = 0;
    int len = 4;
    for (std::string_view tok : Tokens(text)) {
        if (tok == "|") {
            if (step % kStepsPerBar != 0)
                Die("bar line at step " + std::to_string(step) +
                    " in: " + std::string(text.substr(0, 40)));
            continue;
        }
        float vel = 0.8f;
        if (tok.back() == '!') vel = 1.f;
        if (tok.back() == '?') vel = 0.55f;
        if (tok.back() == '!' || tok.back() == '?') tok.remove_suffix(1);
        const size_t colon = tok.find(':');
        if (colon != std::string_view::npos)
            len = std::atoi(std::string(tok.substr(colon + 1)).c_str());
        const std::string_view name = tok.substr(0, colon);
        if (name != "r") out.push_back({step, len, ParseNote(name), vel});
        step += len;
    }
    if (step != totalSteps)
        Die("line lasts " + std::to_string(step) + " steps, not " + std::to_string(totalSteps) +
            ": " + std::string(text.substr(0, 40)));
    return out;
}

struct Chord {
    int step;
    int len;
    int root;  // pitch class
    std::vector<int> intervals;
};

// "Dm:16 Bb:16 C7:8 ..." with lengths in steps; kinds: major, m, 7, m7, maj7, sus4, sus2, add9.
std::vector<Chord> Chords(std::string_view text, int totalSteps) {
    std::vector<Chord> out;
    int step = 0;
    for (std::string_view tok : Tokens(text)) {
        const size_t colon = tok.find(':');
        if (colon == std::string_view::npos) Die("chord without length '" + std::string(tok) + "'");
        const int len = std::atoi(std::string(tok.substr(colon + 1)).c_str());
        std::string_view name = tok.substr(0, colon);
        size_t q = 1;
        while (q < name.size() && (name[q] == '#' || name[q] == 'b')) ++q;
        const int root = ((ParseNote(std::string(name.substr(0, q)) + "4") % 12) + 12) % 12;
        const std::string_view kind = name.substr(q);
        std::vector<int> iv;
        if (kind == "")
            iv = {0, 4, 7};
        else if (kind == "m")
            iv = {0, 3, 7};
        else if (kind == "7")
            iv = {0, 4, 7, 10};
        else if (kind == "m7")
            iv = {0, 3, 7, 10};
        else if (kind == "maj7")
            iv = {0, 4, 7, 11};
        else if (kind == "sus4")
            iv = {0, 5, 7};
        else if (kind == "sus2")
            iv = {0, 2, 7};
        else if (kind == "add9")
            iv = {0, 4, 7, 14};
        else
            Die("unknown chord '" + std::string(name) + "'");
        out.push_back({step, len, root, iv});
        step += len;
    }
    if (step != totalSteps)
        Die("chords last " + std::to_string(step) + " steps, not " + std::to_string(totalSteps));
    return out;
}

const Chord& ChordAt(const std::vector<Chord>& chords, int step) {
    for (const auto& c : chords)
        if (step >= c.step && step < c.step + c.len) return c;
    return chords.back();
}

// The chord's tones voiced close around `centre`, lowest first: neighbouring
// chords then share or step between notes instead of jumping.
std::vector<int> Voicing(const Chord& c, int centre) {
    std::vector<int> v;
    for (int iv : c.intervals) {
        const int pc = (c.root + iv) % 12;
        int best = pc;
        for (int m = pc; m < 128; m += 12)
            if (std::abs(m - centre) < std::abs(best - centre)) best = m;
        v.push_back(best);
    }
    std::sort(v.begin(), v.end());
    return v;
}

// A repeating pattern over the chords, one character a step (spaces ignored):
//   R root, 3 third, 5 fifth, 8 octave, 7 the chord's fourth tone (else the octave),
//   0-9 the n-th voiced chord tone counting upwards, x every voiced tone at once,
//   - holds the previous note, . rests. X is an accented x.
std::vector<Event> Pattern(const std::vector<Chord>& chords, std::string_view pattern, int bassLow,
                           int centre, int totalSteps, float vel = 0.8f) {
    std::string p;
    for (char ch : pattern)
        if (ch != ' ') p += ch;
    std::vector<Event> out;
    std::vector<size_t> last;  // events started by the previous non-hold step
    for (int step = 0; step < totalSteps; ++step) {
        const char ch = p[static_cast<size_t>(step) % p.size()];
        if (ch == '-') {
            for (size_t i : last) out[i].len++;
            continue;
        }
        last.clear();
        if (ch == '.') continue;
        const Chord& c = ChordAt(chords, step);
        int root = bassLow + ((c.root - bassLow) % 12 + 12) % 12;
        std::vector<int> notes;
        switch (ch) {
            case 'R':
                notes = {root};
                break;
            case '3':
                notes = {root + c.intervals[1]};
                break;
            case '5':
                notes = {root + c.intervals[2]};
                break;
            case '8':
                notes = {root + 12};
                break;
            case '7':
                notes = {root + (c.intervals.size() > 3 ? c.intervals[3] : 12)};
                break;
            case 'x':
            case 'X':
                notes = Voicing(c, centre);
                break;
            default: {
                if (ch < '0' || ch > '9') Die(std::string("bad pattern character '") + ch + "'");
                const std::vector<int> v = Voicing(c, centre);
                const auto i = static_cast<size_t>(ch - '0');
                notes = {v[i % v.size()] + 12 * static_cast<int>(i / v.size())};
            }
        }
        for (int m : notes) {
            last.push_back(out.size());
            out.push_back({step, 1, m, ch == 'X' ? 1.f : vel});
        }
    }
    return out;
}

// Sustained chords, one note a voiced tone.
std::vector<Event> Held(const std::vector<Chord>& chords, int centre, float vel = 0.7f) {
    std::vector<Event> out;
    for (const auto& c : chords)
        for (int m : Voicing(c, centre)) out.push_back({c.step, c.len, m, vel});
    return out;
}

// Drum lane: x hit, X accent, o soft, . nothing; repeats to fill the loop.
std::vector<Event> Hits(std::string_view pattern, int totalSteps) {
    std::string p;
    for (char ch : pattern)
        if (ch != ' ') p += ch;
    std::vector<Event> out;
    for (int step = 0; step < totalSteps; ++step) {
        const char ch = p[static_cast<size_t>(step) % p.size()];
        if (ch == '.') continue;
        out.push_back({step, 1, 60, ch == 'X' ? 1.f : ch == 'o' ? 0.45f : 0.75f});
    }
    return out;
}

struct Track {
    Instrument play;
    std::vector<Event> events;
    float gain = 1.f;
    float reverb = 0.f;  // send levels
    float echo = 0.f;
    float legato = 0.9f;  // share of the written length that the note is held
};

struct Song {
    double bpm = 120.0;
    int bars = 8;
    double swing = 0.0;  // off-beat eighths pushed late, in steps
    double echoSteps = 3.0;
    float echoFeedback = 0.3f;
    float reverbRoom = 0.8f;
    float reverbWet = 0.35f;
    std::vector<Track> tracks;

    int Steps() const { return bars * kStepsPerBar; }
};

// Renders one loop of the song. Every note is written around a circle of exactly
// one loop, so tails that run past the end come round at the start; the echo and
// room run twice round so their state at the seam is already settled. The file
// then loops without a seam.
Buffer RenderSong(const Song& song) {
    const double stepSamples = kRate * 60.0 / song.bpm / 4.0;
    const auto loop = static_cast<size_t>(std::lround(song.Steps() * stepSamples));
    auto at = [&](int step) {
        double pos = step * stepSamples;
        if (step % 4 == 2) pos += song.swing * stepSamples;
        return static_cast<size_t>(std::lround(pos)) % loop;
    };
    Buffer dry(loop, 0.f);
    Buffer roomSend(loop, 0.f);
    Buffer echoSend(loop, 0.f);
    for (size_t t = 0; t < song.tracks.size(); ++t) {
        const Track& track = song.tracks[t];
        for (size_t e = 0; e < track.events.size(); ++e) {
            const Event& ev = track.events[e];
            const double gate = ev.len * stepSamples / kRate * track.legato;
            const Buffer note =
                track.play(Hz(ev.midi), gate, ev.vel,
                           Mix32(static_cast<uint32_t>(t + 1), static_cast<uint32_t>(e)));
            if (note.size() >= loop) Die("a note is longer than its loop");
            const size_t start = at(ev.step);
            for (size_t i = 0; i < note.size(); ++i) {
                const size_t k = (start + i) % loop;
                const float s = note[i] * track.gain;
                dry[k] += s;
                roomSend[k] += s * track.reverb;
                echoSend[k] += s * track.echo;
            }
        }
    }
    Echo echo(static_cast<size_t>(std::lround(song.echoSteps * stepSamples)), song.echoFeedback,
              3000.f);
    Reverb room(song.reverbRoom, 0.35f);
    Buffer out(loop, 0.f);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < loop; ++i) {
            const float echoed = echo.Run(echoSend[i]);
            const float wet = room.Run(roomSend[i] + echoed * 0.5f);
            out[i] = dry[i] + echoed * 0.6f + wet * song.reverbWet;
        }
    }
    DcBlock dc;
    for (float s : out) dc.Run(s);  // settle the filter on one round first
    for (float& s : out) s = dc.Run(s);
    // Start the file a moment before the downbeat: the seam then falls where only
    // tails ring, never on an attack, and the first play opens softly.
    std::rotate(out.begin(), out.end() - static_cast<std::ptrdiff_t>(Samples(kSeamLead)),
                out.end());
    Normalise(out);
    return out;
}

// ---------------------------------------------------------------------------
// Music
// ---------------------------------------------------------------------------

// Calm battle tune: D minor, 100 bpm, a steady march under a singing pulse lead.
Buffer BgmGame() {
    Song s;
    s.bpm = 100.0;
    s.bars = 8;
    s.echoSteps = 3.0;
    s.echoFeedback = 0.3f;
    s.reverbWet = 0.3f;
    const int n = s.Steps();
    const auto chords = Chords("Dm:16 Bb:16 F:16 C:16 Dm:16 Bb:16 Gm:16 A:16", n);
    const auto melody = Line(
        "A4:4 D5:4 E5:2 F5:2 E5:2 D5:2 | D5:6 C5:2 Bb4:4 D5:4 | C5:4 F5:4 A5:4 G5:2 F5:2 |"
        "E5:10 r:2 C5:2 D5:2 | F5:4 A5:4 G5:2 F5:2 E5:2 F5:2 | D5:6 F5:2 Bb5:4 A5:2 G5:2 |"
        "G5:6 F5:2 D5:4 Bb4:4 | E5:6 D5:2 C#5:4 E5:4 |",
        n);
    s.tracks.push_back({FromPatch(LeadPatch()), melody, 0.7f, 0.35f, 0.3f, 0.92f});
    s.tracks.push_back({FromPatch(BassPatch()), Pattern(chords, "R-----R-5---8---", 38, 0, n),
                        0.55f, 0.05f, 0.f, 0.85f});
    s.tracks.push_back({FromPatch(ArpPatch()), Pattern(chords, "0.1.2.3.2.1.2.1.", 0, 62, n, 0.6f),
                        0.22f, 0.4f, 0.5f, 0.6f});
    s.tracks.push_back({FromPatch(PadPatch()), Held(chords, 57, 0.6f), 0.16f, 0.6f, 0.f, 0.97f});
    s.tracks.push_back({DrumKit(Drum::Kick), Hits("x.......x.x.....", n), 0.55f, 0.05f});
    s.tracks.push_back({DrumKit(Drum::Snare),
                        Hits("....x.......x..."
                             "....x.......x..."
                             "....x.......x..."
                             "....x.......x.oo",
                             n),
                        0.32f, 0.3f});
    s.tracks.push_back({DrumKit(Drum::Hat), Hits("o.x.o.x.o.x.o.x.", n), 0.16f, 0.1f});
    s.tracks.push_back(
        {DrumKit(Drum::TomLo), Hits(std::string(7 * 16, '.') + "........x...x.x.", n), 0.3f, 0.3f});
    return RenderSong(s);
}

// Shooting tune: E minor, 150 bpm, four-on-the-floor, sixteenth arpeggios, octave bass.
Buffer BgmShoot() {
    Song s;
    s.bpm = 150.0;
    s.bars = 12;
    s.echoSteps = 3.0;
    s.echoFeedback = 0.25f;
    s.reverbWet = 0.22f;
    const int n = s.Steps();
    const auto chords =
        Chords("Em:16 C:16 D:16 Em:16 Em:16 C:16 D:16 B:16 Am:16 C:16 D:16 B:16", n);
    const auto melody = Line(
        "B4:2 E5:2 G5:3 F#5:1 E5:2 B4:2 D5:2 E5:2 | C5:2 E5:2 G5:3 F#5:1 E5:2 C5:2 D5:2 E5:2 |"
        "D5:2 F#5:2 A5:3 G5:1 F#5:2 D5:2 E5:2 F#5:2 | G5:3 F#5:1 E5:4 r:4 B4:2 D5:2 |"
        "B4:2 E5:2 G5:3 F#5:1 E5:2 B4:2 D5:2 E5:2 | C5:2 E5:2 G5:3 F#5:1 E5:2 C5:2 D5:2 E5:2 |"
        "D5:2 F#5:2 A5:3 G5:1 F#5:2 D5:2 E5:2 F#5:2 | D#5:4 F#5:4 B5:6 A5:2 |"
        "A5:4 E5:2 A5:2 C6:4 B5:2 A5:2 | G5:4 E5:2 G5:2 C6:4 B5:2 G5:2 |"
        "F#5:4 D5:2 F#5:2 A5:4 G5:2 F#5:2 | D#5:2 F#5:2 B5:4 A5:2 F#5:2 D#5:2 B4:2 |",
        n);
    Patch lead = LeadPatch();
    lead.cutoff = 2000.f;
    lead.vibDelay = 0.18f;
    std::vector<Event> low = melody;
    for (auto& e : low) e.midi -= 12;
    s.tracks.push_back({FromPatch(lead), melody, 0.65f, 0.25f, 0.3f, 0.85f});
    s.tracks.push_back({FromPatch(FlutePatch()), low, 0.25f, 0.1f, 0.f, 0.85f});
    s.tracks.push_back({FromPatch(DriveBassPatch()), Pattern(chords, "R-R-8-R-R-R-8-5-", 40, 0, n),
                        0.48f, 0.f, 0.f, 0.7f});
    s.tracks.push_back({FromPatch(ArpPatch()), Pattern(chords, "0123012301230123", 0, 67, n, 0.55f),
                        0.2f, 0.3f, 0.3f, 0.7f});
    s.tracks.push_back({FromPatch(PadPatch()), Held(chords, 59, 0.5f), 0.1f, 0.5f, 0.f, 0.97f});
    s.tracks.push_back({DrumKit(Drum::Kick), Hits("X...x...x...x...", n), 0.6f});
    s.tracks.push_back({DrumKit(Drum::Snare),
                        Hits(std::string("....X.......X..."
                                         "....X.......X..."
                                         "....X.......X..."
                                         "....X.......X.o."
                                         "....X.......X..."
                                         "....X.......X..."
                                         "....X.......X..."
                                         "....X.......XoXX"
                                         "....X.......X..."
                                         "....X.......X..."
                                         "....X.......X..."
                                         "....X...XoXoXXXX"),
                             n),
                        0.36f, 0.2f});
    s.tracks.push_back({DrumKit(Drum::Hat), Hits("oxXxoxXxoxXxoxXx", n), 0.13f, 0.05f});
    s.tracks.push_back({DrumKit(Drum::OpenHat), Hits("..............x.", n), 0.12f, 0.1f});
    s.tracks.push_back(
        {DrumKit(Drum::Crash), Hits("x" + std::string(12 * 16 - 1, '.'), n), 0.2f, 0.3f});
    return RenderSong(s);
}

// Collecting tune: C major, 136 bpm with a swing, oom-pah bass and off-beat chord stabs.
Buffer BgmCollect() {
    Song s;
    s.bpm = 136.0;
    s.bars = 12;
    s.swing = 0.45;
    s.echoSteps = 4.0;
    s.echoFeedback = 0.2f;
    s.reverbWet = 0.28f;
    const int n = s.Steps();
    const auto chords =
        Chords("C:16 Am:16 F:16 G:16 C:16 Am:16 Dm:8 G:8 C:16 F:16 G:16 Em:8 Am:8 Dm:8 G:8", n);
    const auto melody = Line(
        "E5:2 G5:2 C6:2 G5:2 E5:2 G5:2 A5:2 G5:2 | C6:2 A5:2 E5:2 A5:2 C6:4 B5:2 A5:2 |"
        "A5:2 F5:2 A5:2 C6:2 D6:4 C6:2 A5:2 | G5:6 r:2 D5:2 E5:2 F5:2 G5:2 |"
        "E5:2 G5:2 C6:2 G5:2 E5:2 G5:2 A5:2 G5:2 | C6:2 A5:2 E5:2 A5:2 C6:4 E6:4 |"
        "D6:2 C6:2 A5:2 F5:2 G5:2 B5:2 D6:2 B5:2 | C6:6 G5:2 E5:4 r:4 |"
        "F5:2 A5:2 C6:2 A5:2 F5:2 A5:2 C6:2 D6:2 | D6:2 B5:2 G5:2 B5:2 D6:4 r:2 D6:2 |"
        "E6:2 D6:2 B5:2 G5:2 A5:2 C6:2 E6:4 | D6:4 C6:2 A5:2 B5:2 G5:2 F5:2 D5:2 |",
        n);
    Patch lead = LeadPatch();
    lead.osc[0].duty = 0.5f;
    lead.amp = {0.005f, 0.12f, 0.6f, 0.08f};
    lead.vibDepth = 0.1f;
    std::vector<Event> sparkle = melody;
    for (auto& e : sparkle) e.midi += 12;
    s.tracks.push_back({FromPatch(lead), melody, 0.75f, 0.25f, 0.25f, 0.8f});
    s.tracks.push_back({Glock(), sparkle, 0.2f, 0.4f, 0.3f});
    s.tracks.push_back({FromPatch(BassPatch()), Pattern(chords, "R-..5-..8-..5-..", 36, 0, n), 0.5f,
                        0.f, 0.f, 0.8f});
    s.tracks.push_back(
        {Marimba(), Pattern(chords, "..x...x...x...x.", 0, 64, n, 0.7f), 0.28f, 0.3f, 0.f});
    s.tracks.push_back({DrumKit(Drum::Kick), Hits("x.......x.x.....", n), 0.5f});
    s.tracks.push_back({DrumKit(Drum::Snare), Hits("....x.......x...", n), 0.28f, 0.25f});
    s.tracks.push_back({DrumKit(Drum::Shaker), Hits("x.o.x.o.x.o.x.oo", n), 0.22f, 0.1f});
    s.tracks.push_back({DrumKit(Drum::TomHi),
                        Hits(std::string(11 * 16, '.') + "........x.x.x...", n), 0.22f, 0.2f});
    return RenderSong(s);
}

// Title theme: G major, 84 bpm, harp arpeggios, a breathy flute, soft strings; no drums.
Buffer BgmTitle() {
    Song s;
    s.bpm = 84.0;
    s.bars = 8;
    s.echoSteps = 6.0;
    s.echoFeedback = 0.35f;
    s.reverbRoom = 0.85f;
    s.reverbWet = 0.45f;
    const int n = s.Steps();
    const auto chords = Chords("G:16 Em:16 C:16 D:16 G:16 Bm:16 C:16 Dsus4:8 D:8", n);
    const auto melody = Line(
        "D5:4 G5:4 F#5:2 E5:2 D5:4 | B4:6 C5:2 D5:4 E5:4 | G5:6 E5:2 C5:4 E5:4 |"
        "F#5:4 E5:4 D5:8 | D5:4 G5:4 A5:2 B5:2 D6:4 | B5:6 A5:2 F#5:4 D5:4 |"
        "E5:4 G5:4 C6:4 B5:2 A5:2 | A5:8 G5:2 F#5:2 r:4 |",
        n);
    s.tracks.push_back({FromPatch(FlutePatch()), melody, 0.5f, 0.5f, 0.35f, 0.95f});
    s.tracks.push_back(
        {Harp(), Pattern(chords, "0-1-2-3-4-3-2-1-", 0, 60, n, 0.7f), 0.4f, 0.5f, 0.f});
    s.tracks.push_back({FromPatch(PadPatch()), Held(chords, 57, 0.55f), 0.14f, 0.7f, 0.f, 0.98f});
    Patch bass = BassPatch();
    bass.amp = {0.02f, 0.3f, 0.6f, 0.3f};
    bass.osc[1].level = 0.f;
    s.tracks.push_back(
        {FromPatch(bass), Pattern(chords, "R-------5-------", 36, 0, n), 0.55f, 0.2f, 0.f, 0.95f});
    s.tracks.push_back(
        {Glock(), Pattern(chords, "4...............", 0, 79, n, 0.5f), 0.18f, 0.6f, 0.5f});
    return RenderSong(s);
}

// ---------------------------------------------------------------------------
// Effects
// ---------------------------------------------------------------------------

// A punchy hit: falling sine thump, a noise crack closing down, a square bite.
Buffer Hit(double thumpFrom, double thumpTo, double crackCutoff, double crackQ, Wave biteWave,
           uint32_t seed) {
    Buffer out(Samples(0.22));
    Noise noise(seed);
    Svf crackFilter;
    Osc bite;
    bite.wave = biteWave;
    double phase = 0.0;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / kRate;
        phase += (thumpTo + (thumpFrom - thumpTo) * std::exp(-t / 0.035)) / kRate;
        const double thump = std::sin(kTwoPi * phase) * std::exp(-t / 0.06);
        const double fc = 700.0 + crackCutoff * std::exp(-t / 0.025);
        const double crack = crackFilter.Run(noise.Next(), fc, crackQ).lp * std::exp(-t / 0.04);
        const double b =
            bite.Next(thumpFrom * 0.6 * std::exp(-t / 0.05) + 60.0) * std::exp(-t / 0.02);
        out[n] = SoftClip(thump * 0.9 + crack * 0.9 + b * 0.25, 0.6);
    }
    return FadeTail(std::move(out));
}

Buffer Hit1() {
    return Hit(230.0, 65.0, 6000.0, 0.7, Wave::Square, 101);
}
Buffer Hit2() {
    return Hit(300.0, 85.0, 3500.0, 1.4, Wave::Triangle, 202);
}

// Critical hit: a doubled crack, deeper thump, crushed noise and a metal ring.
Buffer Crit() {
    Buffer out = Hit(200.0, 45.0, 7000.0, 0.8, Wave::Square, 303);
    Add(out, Hit(260.0, 70.0, 5000.0, 1.0, Wave::Square, 304), 0.028, 0.7f);
    Buffer crunch(Samples(0.3));
    Osc crushed;
    crushed.wave = Wave::Noise;
    crushed.noise = Noise(305);
    for (size_t n = 0; n < crunch.size(); ++n) {
        const double t = static_cast<double>(n) / kRate;
        crunch[n] = crushed.Next(2600.0 * std::exp(-t / 0.15) + 400.0) * Decay(t, 0.07);
    }
    Add(out, crunch, 0.0, 0.45f);
    Add(out,
        RenderBell({.ratio = 1.41f, .index = 3.f, .indexDecay = 0.1f, .decay = 0.18f}, 1250.0, 1.f),
        0.01, 0.22f);
    for (float& s : out) s = SoftClip(s, 1.5);
    return WithReverb(out, 0.12f, 0.7f, 0.4f, 0.3);
}

// Whoosh: band-passed noise swept up and back, swelling and fading.
Buffer Whoosh(double seconds, double lowHz, double highHz, double q, uint32_t seed, bool rising) {
    Buffer out(Samples(seconds));
    Noise noise(seed);
    Svf band;
    for (size_t n = 0; n < out.size(); ++n) {
        const double x = static_cast<double>(n) / static_cast<double>(out.size());
        const double shape = rising ? x : std::sin(kPi * x);
        const double fc = lowHz * std::pow(highHz / lowHz, shape);
        const double env =
            rising ? std::pow(x, 0.7) * (1.0 - std::pow(x, 6.0)) : std::pow(std::sin(kPi * x), 1.5);
        out[n] = static_cast<float>(band.Run(noise.Next(), fc, q).bp * env);
    }
    return out;
}

Buffer Miss() {
    Buffer out = Whoosh(0.3, 500.0, 3200.0, 1.6, 404, false);
    Add(out, Whoosh(0.26, 300.0, 1400.0, 0.9, 405, false), 0.03, 0.5f);
    return out;
}

// Rising arpeggio ending on a shimmering held chord.
Buffer LevelUp() {
    Patch p = LeadPatch();
    p.amp = {0.004f, 0.08f, 0.6f, 0.06f};
    p.cutoff = 3000.f;
    Buffer out;
    const int notes[] = {67, 72, 76, 79, 84};
    double t = 0.0;
    for (int m : notes) {
        Add(out, Synth(p, Hz(m), 0.055, 0.85f, static_cast<uint32_t>(m)), t);
        Add(out, RenderBell({.ratio = 2.f, .index = 1.f, .decay = 0.2f}, Hz(m + 12), 0.5f), t,
            0.3f);
        t += 0.065;
    }
    Patch held = p;
    held.amp = {0.01f, 0.2f, 0.7f, 0.35f};
    held.vibDepth = 0.35f;
    held.vibRate = 7.f;
    held.vibDelay = 0.05f;
    for (int m : {84, 88, 91})
        Add(out, Synth(held, Hz(m), 0.45, 0.6f, static_cast<uint32_t>(m)), t);
    Add(out, RenderBell({.ratio = 3.5f, .index = 1.5f, .decay = 0.4f}, Hz(96), 0.6f), t, 0.35f);
    out = WithEcho(out, 0.09, 0.3f, 0.35f, 0.3);
    return WithReverb(out, 0.3f, 0.8f, 0.3f, 0.5);
}

// Pick-up blip: two quick notes up, the second sliding into place.
Buffer GetProp() {
    Patch p;
    p.osc[0] = {Wave::Square, 0.7f, 0.5f};
    p.osc[1] = {Wave::Triangle, 0.5f, 0.5f, 0.5f};
    p.amp = {0.002f, 0.05f, 0.6f, 0.05f};
    p.cutoff = 4000.f;
    Buffer out = Synth(p, Hz(81), 0.04, 0.9f, 1);
    p.glide = -3.f;
    p.glideTime = 0.02f;
    Add(out, Synth(p, Hz(88), 0.09, 1.f, 2), 0.05);
    return WithEcho(out, 0.07, 0.2f, 0.25f, 0.15);
}

// Healing: a soft swelling chord with tremolo and bells climbing a pentatonic scale.
Buffer HpRestore() {
    Patch pad;
    pad.osc[0] = {Wave::Triangle, 0.7f};
    pad.osc[1] = {Wave::Sine, 0.5f, 0.5f, 2.f, 4.f};
    pad.amp = {0.18f, 0.3f, 0.7f, 0.4f};
    pad.tremDepth = 0.35f;
    pad.tremRate = 9.f;
    pad.cutoff = 2500.f;
    Buffer out;
    for (int m : {72, 76, 79})
        Add(out, Synth(pad, Hz(m), 0.45, 0.5f, static_cast<uint32_t>(m)), 0.0);
    const int climb[] = {84, 86, 88, 91, 93, 96};
    for (size_t i = 0; i < std::size(climb); ++i)
        Add(out,
            RenderBell({.ratio = 2.f, .index = 0.8f, .decay = 0.25f, .attack = 0.01f}, Hz(climb[i]),
                       0.6f),
            0.05 + 0.085 * static_cast<double>(i), 0.5f);
    return WithReverb(out, 0.45f, 0.85f, 0.3f, 0.6);
}

// Coin: a short low chime then a ringing fifth above.
Buffer Coin() {
    Patch p;
    p.osc[0] = {Wave::Square, 0.6f, 0.5f};
    p.amp = {0.001f, 0.04f, 0.7f, 0.03f};
    p.cutoff = 5000.f;
    Buffer out = Synth(p, Hz(81), 0.055, 0.8f, 1);
    Add(out,
        RenderBell({.ratio = 2.f, .index = 1.2f, .indexDecay = 0.05f, .decay = 0.09f}, Hz(81),
                   0.6f),
        0.0, 0.6f);
    p.amp = {0.001f, 0.3f, 0.0f, 0.05f};
    Add(out, Synth(p, Hz(88), 0.32, 0.8f, 2), 0.06);
    Add(out,
        RenderBell({.ratio = 2.f, .index = 1.5f, .indexDecay = 0.06f, .decay = 0.22f}, Hz(88),
                   0.8f),
        0.06, 0.7f);
    return WithReverb(out, 0.15f, 0.7f, 0.3f, 0.3);
}

// Explosion: noise closing down, a falling thump and chip-style crackle.
Buffer Explosion(double size, uint32_t seed) {
    Buffer out(Samples(0.35 * size + 0.1));
    Noise noise(seed);
    Svf body;
    Osc crackle;
    crackle.wave = Wave::Noise;
    crackle.noise = Noise(seed + 1);
    double phase = 0.0;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / kRate;
        const double fc = 250.0 + 4500.0 * std::exp(-t / (0.05 * size));
        const double roar = body.Run(noise.Next(), fc, 0.9).lp * std::exp(-t / (0.09 * size));
        phase += (38.0 + 90.0 * std::exp(-t / (0.05 * size))) / kRate;
        const double thump = std::sin(kTwoPi * phase) * std::exp(-t / (0.1 * size));
        const double cr =
            crackle.Next(900.0 * std::exp(-t / 0.2)) * std::exp(-t / (0.06 * size)) * 0.3;
        out[n] = SoftClip(roar * 1.3 + thump * 0.9 + cr, 1.0);
    }
    return FadeTail(std::move(out));
}

Buffer Boom() {
    return Explosion(1.0, 501);
}

// Enemy down: a bigger blast and a reward sparkle rising out of it.
Buffer BoomReward() {
    Buffer out = Explosion(2.0, 601);
    const int notes[] = {88, 91, 96, 100};
    for (size_t i = 0; i < std::size(notes); ++i)
        Add(out, RenderBell({.ratio = 2.f, .index = 1.2f, .decay = 0.22f}, Hz(notes[i]), 0.8f),
            0.1 + 0.055 * static_cast<double>(i), 0.32f);
    return WithReverb(out, 0.2f, 0.8f, 0.35f, 0.4);
}

// Time lost: a buzzy detuned saw sliding down over an octave with a wobble.
Buffer LoseTime() {
    Patch p;
    p.osc[0] = {Wave::Saw, 0.6f, 0.5f, 1.f, -12.f};
    p.osc[1] = {Wave::Square, 0.5f, 0.35f, 1.f, 12.f};
    p.amp = {0.01f, 0.1f, 0.85f, 0.12f};
    p.cutoff = 1800.f;
    p.q = 1.3f;
    p.slide = -22.f;
    p.vibDepth = 0.7f;
    p.vibRate = 11.f;
    p.vibDelay = 0.f;
    return Synth(p, Hz(72), 0.55, 1.f, 7);
}

// Diamond caught: a glassy bell run upwards and a scatter of glitter.
Buffer L2Reward() {
    Buffer out;
    const int notes[] = {88, 92, 95, 100};
    for (size_t i = 0; i < std::size(notes); ++i)
        Add(out,
            RenderBell({.ratio = 3.f, .index = 1.4f, .indexDecay = 0.05f, .decay = 0.3f},
                       Hz(notes[i]), 0.9f),
            0.045 * static_cast<double>(i), 0.45f);
    Noise pick(77);
    const int glitter[] = {100, 102, 104, 107, 109, 112};
    for (int i = 0; i < 14; ++i) {
        const double when = 0.12 + 0.035 * i + 0.01 * pick.Next();
        const int m = glitter[static_cast<size_t>((pick.Next() + 1.f) * 2.999f)];
        Add(out, RenderBell({.ratio = 1.f, .index = 0.3f, .decay = 0.04f}, Hz(m), 0.6f - 0.03f * i),
            when, 0.35f);
    }
    return WithReverb(out, 0.35f, 0.85f, 0.25f, 0.5);
}

// UI tap: a tiny falling sine tick with a breath of noise.
Buffer Click() {
    Buffer out(Samples(0.04));
    Noise noise(9);
    Svf hp;
    double phase = 0.0;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / kRate;
        phase += (1200.0 + 900.0 * std::exp(-t / 0.004)) / kRate;
        const double tick = std::sin(kTwoPi * phase) * std::exp(-t / 0.007);
        const double air = hp.Run(noise.Next(), 4000.0, 0.7).hp * std::exp(-t / 0.0015) * 0.4;
        out[n] = static_cast<float>(tick + air);
    }
    return FadeTail(std::move(out));
}

// Title splash: three brass pickups into a held C major chord with timpani, a
// cymbal and bells on top.
Buffer Title() {
    Patch brass = BrassPatch();
    Buffer out;
    const int pickup[] = {67, 72, 76};
    for (size_t i = 0; i < std::size(pickup); ++i) {
        const double t = 0.11 * static_cast<double>(i);
        Add(out, Synth(brass, Hz(pickup[i]), 0.08, 0.8f, static_cast<uint32_t>(i)), t, 0.5f);
        Add(out, Tom(0.6f, 98.0, 0.12), t, 0.25f);
    }
    const double hold = 0.36;
    brass.amp = {0.04f, 0.3f, 0.8f, 0.45f};
    for (int m : {60, 64, 67, 72, 79})
        Add(out, Synth(brass, Hz(m), 1.05, 0.75f, static_cast<uint32_t>(m)), hold, 0.38f);
    Add(out, Tom(1.f, 65.0, 0.5), hold, 0.5f);
    Add(out, Kick(0.9f, 0.3, 120.0, 40.0), hold, 0.5f);
    Add(out, Crash(0.8f, 0.45), hold, 0.2f);
    const int bells[] = {84, 88, 91, 96};
    for (size_t i = 0; i < std::size(bells); ++i)
        Add(out, RenderBell({.ratio = 3.5f, .index = 1.2f, .decay = 0.35f}, Hz(bells[i]), 0.7f),
            hold + 0.12 + 0.08 * static_cast<double>(i), 0.22f);
    return WithReverb(out, 0.35f, 0.85f, 0.3f, 0.4);
}

// Panel opening: noise swept upwards with a soft rising tone beneath.
Buffer Open() {
    Buffer out = Whoosh(0.24, 350.0, 3000.0, 1.3, 808, true);
    Patch tone;
    tone.osc[0] = {Wave::Sine, 1.f};
    tone.amp = {0.05f, 0.05f, 0.8f, 0.08f};
    tone.slide = 14.f;
    Add(out, Synth(tone, 330.0, 0.14, 1.f, 1), 0.03, 0.25f);
    return out;
}

// Refusal: two soft notes going down.
Buffer Error() {
    Patch p;
    p.osc[0] = {Wave::Triangle, 0.8f};
    p.osc[1] = {Wave::Square, 0.3f, 0.5f};
    p.amp = {0.006f, 0.05f, 0.8f, 0.05f};
    p.cutoff = 1200.f;
    Buffer out = Synth(p, Hz(64), 0.07, 0.9f, 1);
    Add(out, Synth(p, Hz(60), 0.13, 0.9f, 2), 0.095);
    return out;
}

// Summoning a guardian: a soul hum swelling under a slow rising shimmer of
// bells, the pet answering from far away.
Buffer PetSummon() {
    Patch hum;
    hum.osc[0] = {Wave::Saw, 0.5f};
    hum.osc[1] = {Wave::Sine, 0.8f, 0.5f, 0.5f};
    hum.amp = {0.6f, 0.3f, 0.8f, 0.5f};
    hum.cutoff = 600.f;
    hum.slide = 3.f;
    hum.tremDepth = 0.3f;
    hum.tremRate = 7.f;
    Buffer out = Synth(hum, Hz(45), 1.4, 0.6f, 1);
    Add(out, Whoosh(1.6, 300.0, 2600.0, 1.2, 606, true), 0.1, 0.35f);
    const int notes[] = {69, 72, 76, 79, 81, 84, 88};
    for (size_t i = 0; i < std::size(notes); ++i)
        Add(out, RenderBell({.ratio = 3.5f, .index = 1.1f, .decay = 0.3f}, Hz(notes[i]), 0.5f),
            0.25 + 0.18 * static_cast<double>(i), 0.22f);
    return WithReverb(out, 0.4f, 0.85f, 0.3f, 0.6);
}

// The reveal: a bright major chord struck at once with a bell on top and a
// soft sparkle of noise, like a door of light opening.
Buffer PetReveal() {
    Patch p = LeadPatch();
    p.amp = {0.005f, 0.25f, 0.6f, 0.4f};
    p.cutoff = 3500.f;
    p.vibDepth = 0.25f;
    p.vibRate = 6.f;
    Buffer out;
    for (int m : {72, 76, 79, 84})
        Add(out, Synth(p, Hz(m), 0.5, 0.7f, static_cast<uint32_t>(m)), 0.0, 0.4f);
    Add(out, RenderBell({.ratio = 2.f, .index = 1.4f, .decay = 0.45f}, Hz(96), 0.7f), 0.0, 0.4f);
    Add(out, Whoosh(0.35, 2000.0, 7000.0, 1.5, 707, false), 0.0, 0.2f);
    return WithReverb(out, 0.35f, 0.8f, 0.3f, 0.5);
}

// Prize wheel step: a short woody clack with a bright ping on top, like a
// pointer flicking past a peg.
Buffer SpinTick() {
    Buffer out(Samples(0.05));
    Noise noise(31);
    Svf bp;
    double phase = 0.0;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / kRate;
        const double clack = bp.Run(noise.Next(), 2400.0, 2.5).bp * std::exp(-t / 0.004);
        phase += (1800.0 + 600.0 * std::exp(-t / 0.003)) / kRate;
        const double ping = std::sin(kTwoPi * phase) * std::exp(-t / 0.009) * 0.5;
        out[n] = static_cast<float>(clack * 1.4 + ping);
    }
    return FadeTail(std::move(out));
}

// A prize: brass pickups into a held major chord, bells and glitter on top.
Buffer Fanfare() {
    Patch brass = BrassPatch();
    Buffer out;
    const int pickup[] = {72, 76, 79};
    for (size_t i = 0; i < std::size(pickup); ++i)
        Add(out, Synth(brass, Hz(pickup[i]), 0.07, 0.8f, static_cast<uint32_t>(i + 1)),
            0.09 * static_cast<double>(i), 0.45f);
    brass.amp = {0.02f, 0.25f, 0.75f, 0.35f};
    for (int m : {72, 76, 79, 84})
        Add(out, Synth(brass, Hz(m), 0.55, 0.75f, static_cast<uint32_t>(m)), 0.27, 0.32f);
    Add(out, Crash(0.6f, 0.4), 0.27, 0.12f);
    const int bells[] = {88, 91, 96, 100};
    for (size_t i = 0; i < std::size(bells); ++i)
        Add(out, RenderBell({.ratio = 2.f, .index = 1.2f, .decay = 0.25f}, Hz(bells[i]), 0.7f),
            0.3 + 0.06 * static_cast<double>(i), 0.25f);
    return WithReverb(out, 0.3f, 0.8f, 0.3f, 0.4);
}

// A loss: a droopy trombone sliding down twice, "wah-wah", with a wobble.
Buffer Groan() {
    Patch p = BrassPatch();
    p.amp = {0.03f, 0.1f, 0.8f, 0.12f};
    p.cutoff = 1400.f;
    p.slide = -5.f;
    p.vibDepth = 0.5f;
    p.vibRate = 7.f;
    p.vibDelay = 0.05f;
    Buffer out = Synth(p, Hz(58), 0.26, 0.8f, 3);
    p.slide = -9.f;
    Add(out, Synth(p, Hz(55), 0.5, 0.8f, 4), 0.32);
    return WithReverb(out, 0.2f, 0.7f, 0.4f, 0.3);
}

// ---------------------------------------------------------------------------
// Output
// ---------------------------------------------------------------------------

struct Sound {
    const char* name;
    Buffer (*make)();
    double maxSeconds;  // effects only; 0 marks a music loop
};

constexpr Sound kSounds[] = {
    {"hit1", Hit1, 0.25},          {"hit2", Hit2, 0.25},
    {"crit", Crit, 0.55},          {"miss", Miss, 0.35},
    {"levelup", LevelUp, 1.3},     {"getprop", GetProp, 0.35},
    {"hprestore", HpRestore, 1.3}, {"coin", Coin, 0.7},
    {"boom", Boom, 0.5},           {"boomreward", BoomReward, 1.1},
    {"losetime", LoseTime, 0.75},  {"l2reward", L2Reward, 1.2},
    {"click", Click, 0.06},        {"title", Title, 2.1},
    {"open", Open, 0.3},           {"error", Error, 0.3},
    {"spin_tick", SpinTick, 0.06}, {"fanfare", Fanfare, 1.3},
    {"groan", Groan, 1.1},         {"petsummon", PetSummon, 2.4},
    {"petreveal", PetReveal, 1.4}, {"bgm_game", BgmGame, 0.0},
    {"bgm_shoot", BgmShoot, 0.0},  {"bgm_collect", BgmCollect, 0.0},
    {"bgm_title", BgmTitle, 0.0},
};

void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFFu);
    Put16(b, v >> 16);
}

// 16-bit mono PCM; written beside the target and renamed, so a stopped build
// never leaves half a file.
bool WriteWav(const std::filesystem::path& path, const Buffer& samples) {
    std::vector<uint8_t> b;
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    b.reserve(44 + dataBytes);
    for (char c : std::string_view("RIFF")) b.push_back(static_cast<uint8_t>(c));
    Put32(b, 36 + dataBytes);
    for (char c : std::string_view("WAVEfmt ")) b.push_back(static_cast<uint8_t>(c));
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, 1);
    Put32(b, kRate);
    Put32(b, kRate * 2);
    Put16(b, 2);
    Put16(b, 16);
    for (char c : std::string_view("data")) b.push_back(static_cast<uint8_t>(c));
    Put32(b, dataBytes);
    for (float s : samples) {
        const long v = std::clamp(std::lround(static_cast<double>(s) * 32767.0), -32768L, 32767L);
        Put16(b, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(v))));
    }
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string_view(argv[1]) == "--help") {
        std::fprintf(stderr, "usage: sfxgen <outdir> [name...]\n");
        return argc < 2 ? 2 : 0;
    }
    const std::filesystem::path dir = argv[1];
    std::vector<const Sound*> wanted;
    for (int i = 2; i < argc; ++i) {
        const auto it = std::find_if(std::begin(kSounds), std::end(kSounds), [&](const Sound& s) {
            return std::string_view(s.name) == argv[i];
        });
        if (it == std::end(kSounds)) Die(std::string("no sound named ") + argv[i]);
        wanted.push_back(it);
    }
    if (wanted.empty())
        for (const Sound& s : kSounds) wanted.push_back(&s);

    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) Die("cannot create " + dir.string() + ": " + ec.message());

    // Each sound is independent; render them side by side.
    std::vector<Buffer> rendered(wanted.size());
    std::vector<std::thread> workers;
    for (size_t i = 0; i < wanted.size(); ++i)
        workers.emplace_back([&, i] {
            const Sound& sound = *wanted[i];
            rendered[i] =
                sound.maxSeconds > 0 ? FinishEffect(sound.make(), sound.maxSeconds) : sound.make();
        });
    for (auto& w : workers) w.join();

    int failures = 0;
    for (size_t i = 0; i < wanted.size(); ++i) {
        const std::filesystem::path path = dir / (std::string(wanted[i]->name) + ".wav");
        if (!WriteWav(path, rendered[i])) {
            std::fprintf(stderr, "sfxgen: cannot write %s\n", path.string().c_str());
            ++failures;
            continue;
        }
        std::printf("%-12s %7.3f s%s\n", wanted[i]->name,
                    static_cast<double>(rendered[i].size()) / kRate,
                    wanted[i]->maxSeconds > 0 ? "" : "  loop");
    }
    return failures ? 1 : 0;
}
