// sfxgen: Voices built from the building blocks: the synth patch, the FM bell, the
// plucked string, the drum kit and the instruments of the game's music.
#pragma once

#include <cstdint>
#include <functional>
#include "tools/sfxgen/dsp.h"

namespace sfx {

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

Buffer Synth(const Patch& p, double freq, double gate, float vel, uint32_t seed);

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

Buffer RenderBell(const Bell& b, double freq, float vel);

// Karplus-Strong plucked string: a noise burst circulating in a tuned, damped delay.
Buffer Pluck(double freq, double seconds, float brightness, float feedback, uint32_t seed);

// --- drums -----------------------------------------------------------------

Buffer Kick(float vel, double body = 0.22, double startHz = 170.0, double endHz = 48.0);

Buffer Snare(float vel, double decay = 0.11, double toneHz = 185.0);

// Hi-hat: high-passed noise with a few clashing squares for metal.
Buffer Hat(float vel, double decay, uint32_t seed);

Buffer Crash(float vel, double decay = 0.7);

Buffer Tom(float vel, double hz, double decay = 0.25);

Buffer Shaker(float vel, uint32_t seed);

using Instrument = std::function<Buffer(double freq, double gate, float vel, uint32_t seed)>;

Patch LeadPatch();

Patch FlutePatch();

Patch BassPatch();

Patch DriveBassPatch();

Patch PadPatch();

Patch ArpPatch();

Patch BrassPatch();

Instrument FromPatch(Patch p);

Instrument Glock();

Instrument Marimba();

Instrument Harp();

enum class Drum { Kick, Snare, Hat, OpenHat, Crash, TomHi, TomLo, Shaker };

Instrument DrumKit(Drum d);

}  // namespace sfx
