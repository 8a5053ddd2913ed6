// sfxgen: The game's four music loops.
#pragma once

#include "tools/sfxgen/dsp.h"

namespace sfx {

// Calm battle tune: D minor, 100 bpm, a steady march under a singing pulse lead.
Buffer BgmGame();

// Shooting tune: E minor, 150 bpm, four-on-the-floor, sixteenth arpeggios, octave bass.
Buffer BgmShoot();

// Collecting tune: C major, 136 bpm with a swing, oom-pah bass and off-beat chord stabs.
Buffer BgmCollect();

// Title theme: G major, 84 bpm, harp arpeggios, a breathy flute, soft strings; no drums.
Buffer BgmTitle();

}  // namespace sfx
