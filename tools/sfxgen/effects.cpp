#include "tools/sfxgen/effects.h"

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
#include "tools/sfxgen/instruments.h"

namespace sfx {
// ---------------------------------------------------------------------------
// Effects
// ---------------------------------------------------------------------------

// A punchy hit, voiced for a phone's speaker: a short thump that falls into
// the body (a couple of hundred Hz, not the sub-bass a small speaker drops), a
// resonant knock in the same range, a 1-3 kHz snap for the attack, a noise
// crack closing down and a square bite.
namespace {
struct HitVoice {
    double thumpFrom, thumpTo;  // Hz
    double knockHz;
    double crackCutoff, crackQ;
    Wave bite;
    uint32_t seed;
};
Buffer Hit(const HitVoice& v) {
    Buffer out(Samples(0.2));
    Noise noise(v.seed);
    Svf crackFilter, knockFilter, knockTop, snapFilter;
    Osc bite;
    bite.wave = v.bite;
    double phase = 0.0;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / kRate;
        phase += (v.thumpTo + (v.thumpFrom - v.thumpTo) * std::exp(-t / 0.02)) / kRate;
        const double thump = std::sin(kTwoPi * phase) * std::exp(-t / 0.06);
        const double white = noise.Next();
        // The knock's band-pass alone has gentle skirts that leave a hiss ringing
        // as long as the knock; a low-pass above it keeps the ring in the body.
        const double knock =
            knockTop.Run(knockFilter.Run(white, v.knockHz, 3.0).bp, 1800.0, 0.7071).lp *
            std::exp(-t / 0.065);
        const double snap = snapFilter.Run(white, 1800.0, 1.0).bp * std::exp(-t / 0.016);
        const double fc = 900.0 + v.crackCutoff * std::exp(-t / 0.025);
        const double crack = crackFilter.Run(white, fc, v.crackQ).lp * std::exp(-t / 0.025);
        const double b =
            bite.Next(v.thumpFrom * 0.8 * std::exp(-t / 0.04) + 120.0) * std::exp(-t / 0.02);
        out[n] = SoftClip(thump * 0.8 + knock * 1.8 + snap * 2.4 + crack * 0.6 + b * 0.25, 1.2);
    }
    return FadeTail(LowCut(std::move(out), 120.0));
}
}  // namespace

Buffer Hit1() {
    return Hit({440.0, 170.0, 540.0, 4200.0, 0.7, Wave::Square, 101});
}
Buffer Hit2() {
    return Hit({540.0, 210.0, 600.0, 3500.0, 1.4, Wave::Triangle, 202});
}

// Whoosh: band-passed noise swept up and back, swelling and fading.
namespace {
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
}  // namespace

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

// Coin: the ringing chime strikes at once (a plucked square and an FM chime on
// E6), and a lighter fifth above answers 45 ms later. The ring is mostly over
// within 150 ms, so a coin restarted many times a second still reads as coins.
Buffer Coin() {
    Patch p;
    p.osc[0] = {Wave::Square, 0.6f, 0.5f};
    p.amp = {0.001f, 0.18f, 0.0f, 0.05f};
    p.cutoff = 5000.f;
    Buffer out = Synth(p, Hz(88), 0.2, 0.8f, 1);
    Add(out,
        RenderBell({.ratio = 2.f, .index = 1.5f, .indexDecay = 0.05f, .decay = 0.16f}, Hz(88),
                   0.8f),
        0.0, 0.8f);
    p.amp = {0.001f, 0.12f, 0.0f, 0.05f};
    Add(out, Synth(p, Hz(95), 0.14, 0.6f, 2), 0.045, 0.6f);
    Add(out,
        RenderBell({.ratio = 2.f, .index = 1.2f, .indexDecay = 0.04f, .decay = 0.14f}, Hz(95),
                   0.6f),
        0.045, 0.5f);
    return WithReverb(out, 0.12f, 0.7f, 0.3f, 0.25);
}

// Explosion, shaped as a burst: nearly all of it in the first 100 ms, so one
// that is restarted or stacked a few times a second still reads as a hit. A
// noise roar closing down, a resonant body at ~300 Hz, a 1-3 kHz snap, a short
// thump falling to 90 Hz (no sub-bass) and chip-style crackle.
namespace {
Buffer Explosion(double size, uint32_t seed) {
    Buffer out(Samples(0.2 * size + 0.06));
    Noise noise(seed);
    Svf roarFilter, bodyFilter, snapFilter;
    Osc crackle;
    crackle.wave = Wave::Noise;
    crackle.noise = Noise(seed + 1);
    double phase = 0.0;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / kRate;
        const double white = noise.Next();
        const double fc = 500.0 + 4000.0 * std::exp(-t / (0.03 * size));
        const double roar = roarFilter.Run(white, fc, 0.9).lp * std::exp(-t / (0.06 * size));
        const double body = bodyFilter.Run(white, 300.0, 2.5).bp * std::exp(-t / (0.07 * size));
        const double snap = snapFilter.Run(white, 2200.0, 1.0).bp * std::exp(-t / 0.01);
        phase += (90.0 + 170.0 * std::exp(-t / 0.02)) / kRate;
        const double thump = std::sin(kTwoPi * phase) * std::exp(-t / (0.05 * size));
        const double cr =
            crackle.Next(1400.0 * std::exp(-t / 0.15)) * std::exp(-t / (0.05 * size)) * 0.3;
        out[n] = SoftClip(roar * 1.1 + body * 1.8 + snap * 1.0 + thump * 0.6 + cr, 2.0);
    }
    return FadeTail(LowCut(std::move(out), 120.0));
}
}  // namespace

Buffer Boom() {
    return Explosion(1.0, 501);
}

// Enemy down: a bigger blast and a reward sparkle rising out of it.
Buffer BoomReward() {
    Buffer out = Explosion(2.0, 601);
    const int notes[] = {88, 91, 96, 100};
    for (size_t i = 0; i < std::size(notes); ++i)
        Add(out, RenderBell({.ratio = 2.f, .index = 1.2f, .decay = 0.22f}, Hz(notes[i]), 0.8f),
            0.1 + 0.055 * static_cast<double>(i), 0.45f);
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
    return Synth(p, Hz(76), 0.55, 1.f, 7);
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
    Buffer out(Samples(0.05));
    Noise noise(9);
    Svf hp;
    double phase = 0.0;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / kRate;
        phase += (1200.0 + 900.0 * std::exp(-t / 0.004)) / kRate;
        const double tick = std::sin(kTwoPi * phase) * std::exp(-t / 0.011);
        const double air = hp.Run(noise.Next(), 4000.0, 0.7).hp * std::exp(-t / 0.0015) * 0.4;
        out[n] = static_cast<float>(tick + air);
    }
    return FadeTail(std::move(out));
}

// Title splash, in the title theme's key (G major) so it leads into the theme:
// three brass pickups D5 G5 B5, each with a soft timpani tap, into a held G major
// chord with timpani, a kick and a cymbal, bells G6 B6 D7 G7 on top. The drums
// are tuned up into the range a phone plays.
Buffer Title() {
    Patch brass = BrassPatch();
    Buffer out;
    const int pickup[] = {74, 79, 83};
    for (size_t i = 0; i < std::size(pickup); ++i) {
        const double t = 0.11 * static_cast<double>(i);
        Add(out, Synth(brass, Hz(pickup[i]), 0.08, 0.8f, static_cast<uint32_t>(i)), t, 0.5f);
        Add(out, Tom(0.6f, 147.0, 0.12), t, 0.25f);
    }
    const double hold = 0.36;
    brass.amp = {0.04f, 0.3f, 0.8f, 0.45f};
    for (int m : {67, 71, 74, 79, 86})
        Add(out, Synth(brass, Hz(m), 1.05, 0.75f, static_cast<uint32_t>(m)), hold, 0.38f);
    Add(out, Tom(1.f, 98.0, 0.4), hold, 0.45f);
    Add(out, Kick(0.9f, 0.2, 220.0, 90.0), hold, 0.4f);
    Add(out, Crash(0.8f, 0.45), hold, 0.22f);
    const int bells[] = {91, 95, 98, 103};
    for (size_t i = 0; i < std::size(bells); ++i)
        Add(out, RenderBell({.ratio = 3.5f, .index = 1.2f, .decay = 0.35f}, Hz(bells[i]), 0.7f),
            hold + 0.12 + 0.08 * static_cast<double>(i), 0.22f);
    return LowCut(WithReverb(out, 0.35f, 0.85f, 0.3f, 0.4), 110.0);
}

// Refusal: two soft notes going down.
Buffer Error() {
    Patch p;
    p.osc[0] = {Wave::Triangle, 0.8f};
    p.osc[1] = {Wave::Square, 0.3f, 0.5f};
    p.amp = {0.006f, 0.05f, 0.8f, 0.05f};
    p.cutoff = 2400.f;
    Buffer out = Synth(p, Hz(76), 0.07, 0.9f, 1);
    Add(out, Synth(p, Hz(72), 0.13, 0.9f, 2), 0.095);
    return out;
}

// Summoning a guardian: a soul hum swelling under a slow rising shimmer of
// bells, the pet answering from far away.
Buffer PetSummon() {
    Patch hum;
    hum.osc[0] = {Wave::Saw, 0.5f};
    hum.osc[1] = {Wave::Sine, 0.6f};
    hum.osc[2] = {Wave::Saw, 0.3f, 0.5f, 2.f, 7.f};
    hum.amp = {0.6f, 0.3f, 0.8f, 0.5f};
    hum.cutoff = 1500.f;
    hum.slide = 3.f;
    hum.tremDepth = 0.3f;
    hum.tremRate = 7.f;
    // The hum sits at A3 and an octave above: a phone's speaker plays it, where
    // the old A2 with a sub-octave under it was felt rather than heard.
    Buffer out = Synth(hum, Hz(57), 1.4, 0.6f, 1);
    Add(out, Whoosh(1.6, 300.0, 2600.0, 1.2, 606, true), 0.1, 0.35f);
    const int notes[] = {69, 72, 76, 79, 81, 84, 88};
    for (size_t i = 0; i < std::size(notes); ++i)
        Add(out, RenderBell({.ratio = 3.5f, .index = 1.1f, .decay = 0.3f}, Hz(notes[i]), 0.5f),
            0.25 + 0.18 * static_cast<double>(i), 0.22f);
    return LowCut(WithReverb(out, 0.4f, 0.85f, 0.3f, 0.6), 120.0);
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
        const double ping = std::sin(kTwoPi * phase) * std::exp(-t / 0.02) * 0.6;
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
    p.cutoff = 2200.f;
    p.slide = -5.f;
    p.vibDepth = 0.5f;
    p.vibRate = 7.f;
    p.vibDelay = 0.05f;
    Buffer out = Synth(p, Hz(70), 0.26, 0.8f, 3);
    p.slide = -9.f;
    Add(out, Synth(p, Hz(69), 0.5, 0.8f, 4), 0.32);
    return WithReverb(out, 0.2f, 0.7f, 0.4f, 0.3);
}

}  // namespace sfx
