// sfxgen: Sample buffers and the signal-processing building blocks: oscillators,
// envelopes, filters, room and echo, and the finishing pass of an effect.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sfx {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Buffer = std::vector<float>;

[[noreturn]] void Die(const std::string& why);

size_t Samples(double seconds);
double Hz(int midi);
double Semis(double semitones);
float Decay(double t, double tau);

// Generators stop an exponential decay at some length; fading the end to
// zero keeps that stop from clicking.
Buffer FadeTail(Buffer b, double fraction = 0.3);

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

uint32_t Mix32(uint32_t a, uint32_t b);

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// Band-limited step correction, so squares and saws do not alias at 22 kHz.
double PolyBlep(double t, double dt);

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

float SoftClip(double x, double drive);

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

void Add(Buffer& dst, const Buffer& src, double atSeconds, float gain = 1.f);

Buffer WithReverb(const Buffer& dry, float wet, float room = 0.8f, float damp = 0.3f,
                  double tail = 0.6);

Buffer WithEcho(const Buffer& dry, double delaySeconds, float feedback, float wet,
                double tail = 0.5);

float PeakOf(const Buffer& b);

// A gentle (12 dB an octave) high-pass: takes away the sub-bass a phone's
// speaker cannot play, which would only eat headroom.
Buffer LowCut(Buffer b, double hz);

// Effects: no DC, no silent tail, at most `maxSeconds` long, short fades so
// nothing clicks. A tail cut for length fades out over its last quarter, like a
// room closing. The level is set afterwards (level.h).
Buffer FinishEffect(Buffer b, double maxSeconds);

}  // namespace sfx
