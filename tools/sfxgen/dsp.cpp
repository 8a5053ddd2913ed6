/*
 * Converts seconds and notes to samples and frequencies, and processes whole buffers of sound at
 * the fixed rate kRate. The buffer functions hand back a new buffer, so calls can be nested; Add
 * is the exception and mixes into its destination in place. Filters, reverb and echo are built
 * afresh inside each call, so nothing rings over from one sound into the next.
 */
#include "tools/sfxgen/dsp.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace sfx {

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
Buffer FadeTail(Buffer b, double fraction) {
    const auto n = static_cast<size_t>(static_cast<double>(b.size()) * fraction);
    for (size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(n);
        // The index runs backwards from the end, so the last sample is multiplied by 0 and the
        // gain grows with the square of the distance: 0.25 halfway into the fade.
        b[b.size() - 1 - i] *= static_cast<float>(x * x);
    }
    return b;
}

uint32_t Mix32(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    // Zero is the one state a xorshift generator cannot leave, so it is swapped for 1.
    return h ? h : 1u;
}

// Band-limited step correction, so squares and saws do not alias at 22 kHz.
double PolyBlep(double t, double dt) {
    // Just after the phase wraps, the correction climbs from -1 to 0 within one step dt; the
    // second branch climbs from 0 to 1 just before the wrap.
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

float SoftClip(double x, double drive) {
    if (drive <= 0.0) return static_cast<float>(x);
    // The division keeps an input of 1 at exactly 1; louder input can pass it slightly, up to
    // about 1.06 at drive 0.8.
    return static_cast<float>(std::tanh(x * (1.0 + drive)) / std::tanh(1.0 + drive));
}

// ---------------------------------------------------------------------------
// Buffers
// ---------------------------------------------------------------------------

void Add(Buffer& dst, const Buffer& src, double atSeconds, float gain) {
    const size_t at = Samples(atSeconds);
    // Growing with zeros lets sounds be added in any order, even into an empty buffer.
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.f);
    for (size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

Buffer WithReverb(const Buffer& dry, float wet, float room, float damp, double tail) {
    Buffer out = dry;
    out.resize(dry.size() + Samples(tail), 0.f);
    Reverb rv(room, damp);
    for (float& s : out) s += wet * rv.Run(s);
    return out;
}

Buffer WithEcho(const Buffer& dry, double delaySeconds, float feedback, float wet, double tail) {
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

Buffer LowCut(Buffer b, double hz) {
    Svf f;
    for (float& s : b) s = f.Run(s, hz, 0.7071).hp;
    return b;
}

// Effects: no DC, no silent tail, at most `maxSeconds` long, short fades so
// nothing clicks. A tail cut for length fades out over its last quarter, like a
// room closing.
Buffer FinishEffect(Buffer b, double maxSeconds) {
    DcBlock dc;
    for (float& s : b) s = dc.Run(s);
    const float floor = PeakOf(b) * 0.001f;  // 60 dB below the peak counts as silence
    size_t end = b.size();
    while (end > 0 && std::fabs(b[end - 1]) < floor) --end;
    end = std::min(b.size(), end + Samples(0.005));
    // Must be read before the resize, which hides whether anything was cut.
    const bool cut = end > Samples(maxSeconds);
    b.resize(std::min(end, Samples(maxSeconds)));
    const size_t in = std::min(b.size(), Samples(0.0015));
    for (size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(in);
    const double outFraction =
        cut ? 0.25 : std::min(1.0, 0.012 * kRate / static_cast<double>(b.size()));
    return FadeTail(std::move(b), outFraction);
}

}  // namespace sfx
