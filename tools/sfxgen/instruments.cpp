/*
 * Renders single notes and drum hits into buffers, each from nothing but its arguments, so equal
 * arguments give equal samples. Synth plays a Patch through oscillators, a swept low-pass, an
 * envelope and soft clipping; RenderBell, Pluck and the drum functions are separate generators.
 * The patch functions only fill in settings for Synth. The Instrument functions at the end wrap
 * all of these in one call signature of frequency, gate, velocity and seed, so a caller can play a
 * harp or a drum the same way.
 */
#include "tools/sfxgen/instruments.h"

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

Buffer Synth(const Patch& p, double freq, double gate, float vel, uint32_t seed) {
    // The release begins at the gate, so the buffer needs both lengths; the extra 2 ms (44
    // samples) leaves room for the envelope to reach zero.
    Buffer out(Samples(gate + p.amp.release + 0.002));
    std::array<Osc, 3> osc;
    for (size_t i = 0; i < osc.size(); ++i) {
        osc[i].wave = p.osc[i].wave;
        osc[i].duty = p.osc[i].duty;
        // Mixing in the index gives each oscillator its own noise sequence; 99 keeps the breath
        // noise apart from indices 0 to 2.
        osc[i].noise = Noise(Mix32(seed, static_cast<uint32_t>(i)));
    }
    Noise breath(Mix32(seed, 99));
    Svf filter;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / kRate;
        // Glide is an offset in semitones that dies away, while slide keeps moving at a steady
        // rate in semitones per second. With glide -1 and glideTime 0.02 a note starts a semitone
        // flat and is about 0.37 flat after 20 ms.
        double semis = p.glide * std::exp(-t / p.glideTime) + p.slide * t;
        if (p.vibDepth > 0.f && t > p.vibDelay) {
            // Vibrato deepens over 250 ms and its sine starts at zero, so the pitch does not jump
            // when the delay ends.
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
            // The cutoff follows the bent pitch f as well as time. LeadPatch at 440 Hz opens at
            // 1400 + 1100 + 2500 = 5000 Hz and settles towards 2500 Hz.
            const double fc =
                p.cutoff + p.cutoffKey * f + p.cutoffEnv * std::exp(-t / p.filterDecay);
            s = filter.Run(s, fc, p.q).lp;
        }
        double env = p.amp.Level(t, gate);
        // The factor starts at 1 and dips to 1 - tremDepth, so tremolo only ever takes level away:
        // a depth of 0.12 swings between 1 and 0.88.
        if (p.tremDepth > 0.f)
            env *= 1.0 - p.tremDepth * 0.5 * (1.0 - std::cos(kTwoPi * p.tremRate * t));
        // Velocity goes in before the clipping, so with drive above zero harder notes also distort
        // more; gain comes after it and changes loudness alone.
        out[n] = SoftClip(s * env * vel, p.drive) * p.gain;
    }
    return out;
}

Buffer RenderBell(const Bell& b, double freq, float vel) {
    // After five decay times the level is down to about 0.7 %, and FadeTail takes the rest to
    // zero.
    Buffer out(Samples(b.decay * 5.0 + b.attack));
    double pc = 0.0;
    double pm = 0.0;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / kRate;
        // The modulation index decays on its own clock, so a short indexDecay gives a bright
        // strike that mellows into a purer ring.
        const double index = b.index * std::exp(-t / b.indexDecay);
        const double env = std::min(1.0, t / b.attack) * std::exp(-t / b.decay);
        out[n] = static_cast<float>(std::sin(kTwoPi * pc + index * std::sin(kTwoPi * pm)) * env *
                                    vel * b.gain);
        pc += freq / kRate;
        pm += freq * b.ratio / kRate;
        // Dropping whole cycles leaves both sines unchanged and keeps the phases small enough to
        // stay precise.
        pc -= std::floor(pc);
        pm -= std::floor(pm);
    }
    return FadeTail(std::move(out));
}

// Karplus-Strong plucked string: a noise burst circulating in a tuned, damped delay.
Buffer Pluck(double freq, double seconds, float brightness, float feedback, uint32_t seed) {
    Buffer out(Samples(seconds));
    const double period = kRate / freq - 0.5;  // the averaging adds half a sample
    // Rounded up so the burst fills one whole trip round the delay: at 441 Hz the period is 50 -
    // 0.5 = 49.5 samples and the burst is 50.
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
    // Reads the output between two samples, since the period is rarely whole; times before the
    // start are silent. The loop below may only ask for samples already written, which holds while
    // the period is longer than one sample.
    auto at = [&](double idx) -> double {
        if (idx < 0.0) return 0.0;
        const auto i = static_cast<size_t>(idx);
        const double frac = idx - static_cast<double>(i);
        return out[i] * (1.0 - frac) + out[i + 1] * frac;
    };
    for (size_t n = 0; n < out.size(); ++n) {
        const double x = n < burst ? excite[n] : 0.0;
        const double d = static_cast<double>(n) - period;
        // Averaging two neighbours dulls the high partials a little on each trip, so they die
        // first; feedback below 1 makes the whole string fade.
        out[n] = static_cast<float>(x + feedback * 0.5 * (at(d) + at(d - 1.0)));
    }
    // A fixed 80 ms linear fade, or the whole buffer if that is shorter, because the string may
    // still be ringing when its time is up.
    const size_t fade = std::min(out.size(), Samples(0.08));
    for (size_t i = 0; i < fade; ++i)
        out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    return out;
}

// --- drums -----------------------------------------------------------------

Buffer Kick(float vel, double body, double startHz, double endHz) {
    Buffer out(Samples(body * 4.5));
    Noise noise(11);
    double phase = 0.0;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / kRate;
        // The drop in pitch makes the punch: from 220 to 90 Hz, the tone has reached about 138 Hz
        // after 30 ms.
        const double f = endHz + (startHz - endHz) * std::exp(-t / 0.03);
        phase += f / kRate;
        const double tone = std::sin(kTwoPi * phase) * std::exp(-t / body);
        const double click = noise.Next() * std::exp(-t / 0.002) * 0.35;
        out[n] = SoftClip((tone + click) * vel, 0.8);
    }
    return FadeTail(std::move(out));
}

Buffer Snare(float vel, double decay, double toneHz) {
    Buffer out(Samples(decay * 4.0));
    Noise noise(23);
    Svf band;
    Osc body;
    body.wave = Wave::Triangle;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / kRate;
        const double rattle = band.Run(noise.Next(), 3200.0, 0.6).bp * 1.6 * std::exp(-t / decay);
        // The tone starts 30 % sharp and dies in a fixed 45 ms, so the decay argument lengthens
        // only the rattle.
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
        // The filter also takes the squares, weakening their own pitches, which lie below its
        // cutoff, so that they colour the noise instead of sounding as notes.
        s = hp.Run(s, 6500.0, 0.8).hp;
        out[n] = static_cast<float>(s * std::exp(-t / decay) * std::min(1.0, t / 0.0008) * vel);
    }
    return FadeTail(std::move(out));
}

Buffer Crash(float vel, double decay) {
    Buffer out(Samples(decay * 4.0));
    Noise noise(31);
    Svf hp;
    Svf shimmer;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / kRate;
        const double x = noise.Next();
        // Both filters hear the same noise sample; the narrow band at 7200 Hz adds a ring on top
        // of the broad hiss.
        const double s = hp.Run(x, 4500.0, 0.7).hp * 0.7 + shimmer.Run(x, 7200.0, 3.0).bp * 0.5;
        out[n] = static_cast<float>(s * std::exp(-t / decay) * std::min(1.0, t / 0.003) * vel);
    }
    return FadeTail(std::move(out));
}

Buffer Tom(float vel, double hz, double decay) {
    Buffer out(Samples(decay * 4.0));
    Noise noise(41);
    double phase = 0.0;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / kRate;
        // Starts 60 % sharp and settles: a 98 Hz tom begins near 157 Hz.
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
        // The 12 ms rise is slow for a drum and gives a soft swish instead of a hit.
        const double env = std::min(1.0, t / 0.012) * std::exp(-t / 0.025);
        out[n] = static_cast<float>(band.Run(noise.Next(), 6500.0, 1.2).bp * env * vel * 1.5);
    }
    return FadeTail(std::move(out));
}

Patch LeadPatch() {  // soft pulse lead with a chorus partner and late vibrato
    Patch p;
    p.osc[0] = {Wave::Square, 0.6f, 0.25f};
    // The 7 cents of detune put this partner near 441.8 Hz against 440, a slow beat of just under
    // two a second.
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
    // At 55 Hz the filter starts at 350 + 110 + 900 = 1360 Hz and closes towards 460 Hz, so the
    // bite is heard only at the attack.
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
    // A note released during the 0.35 s attack fades from the level it had reached, so short notes
    // stay quiet: a 0.175 s gate peaks at half.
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

// The patch is captured by value, so the instrument stays valid after the caller's patch is
// changed or gone.
Instrument FromPatch(Patch p) {
    return [p](double f, double gate, float vel, uint32_t seed) {
        return Synth(p, f, gate, vel, seed);
    };
}

// Ignores the gate: a struck bar rings for its full length, here 1.4 s plus the attack. The ratio
// of 3.5 is not whole, which gives the overtones a metallic clash; Marimba's 4 keeps them
// harmonic.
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
        // Velocity brightens the pluck as well as scaling it below: 0.5 gives brightness 0.5 and a
        // 4300 Hz tone filter, 1.0 gives 5350 Hz.
        Buffer b = Pluck(f, 1.8, 0.35f + 0.3f * vel, 0.996f, seed);
        for (float& s : b) s *= vel;
        return b;
    };
}

// Pitch and gate are ignored. The seed reaches only the hats and the shaker; the other drums use
// fixed noise, so they repeat exactly at equal velocity.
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
        // Reached only by a value outside the enum, which plays as an empty buffer.
        return Buffer{};
    };
}

}  // namespace sfx
