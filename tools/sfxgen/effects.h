// sfxgen: The game's sound effects, one function a sound.
#pragma once

#include "tools/sfxgen/dsp.h"

namespace sfx {

Buffer Hit1();
Buffer Hit2();

// Rising arpeggio ending on a shimmering held chord.
Buffer LevelUp();

// Pick-up blip: two quick notes up, the second sliding into place.
Buffer GetProp();

// Healing: a soft swelling chord with tremolo and bells climbing a pentatonic scale.
Buffer HpRestore();

// Coin: a short low chime then a ringing fifth above.
Buffer Coin();

Buffer Boom();

// Enemy down: a bigger blast and a reward sparkle rising out of it.
Buffer BoomReward();

// Time lost: a buzzy detuned saw sliding down over an octave with a wobble.
Buffer LoseTime();

// Diamond caught: a glassy bell run upwards and a scatter of glitter.
Buffer L2Reward();

// The shooting game's shot: a tiny falling sine tick with a breath of noise.
Buffer Click();

// Title splash: three brass pickups into a held C major chord with timpani, a
// cymbal and bells on top.
Buffer Title();

// Refusal: two soft notes going down.
Buffer Error();

// Summoning a guardian: a soul hum swelling under a slow rising shimmer of
// bells, the pet answering from far away.
Buffer PetSummon();

// The reveal: a bright major chord struck at once with a bell on top and a
// soft sparkle of noise, like a door of light opening.
Buffer PetReveal();

// Prize wheel step: a short woody clack with a bright ping on top, like a
// pointer flicking past a peg.
Buffer SpinTick();

// A prize: brass pickups into a held major chord, bells and glitter on top.
Buffer Fanfare();

// A loss: a droopy trombone sliding down twice, "wah-wah", with a wobble.
Buffer Groan();

}  // namespace sfx
