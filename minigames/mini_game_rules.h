#pragma once
// The rules both mini-games share: the 30-second clock with its red last ten
// seconds, the rising time-change effect, the coins a kill or a catch pays,
// the diamonds of a special reward and the collecting game's weighted pick.

#include <string>

#include "engine/core/transform.h"
#include "engine/render/animator.h"
#include "engine/ui/text.h"

namespace minigames {

/// Template of the time-change effect (child 0 an image, child 1 a text).
inline constexpr const char* kTimeEffect = "Effect/TimeEffct";
/// Where a time-change effect appears under its parent and where it rises to.
inline constexpr eng::Vec2 kTimeEffectStart{30.3f, -28.6f};
inline constexpr eng::Vec2 kTimeEffectEnd{30.3f, 33.2f};
/// Seconds the time-change effect fades over, and the seconds it lives.
inline constexpr float kTimeEffectFadeSec = 2.f;
inline constexpr float kTimeEffectLifeSec = 1.f;
/// Playback speed of the clock's animation before and in the last ten seconds.
inline constexpr float kCalmAnimSpeed = 0.2f;
inline constexpr float kHurryAnimSpeed = 1.f;
/// From this many seconds left the clock turns red on every tick.
inline constexpr int kHurrySeconds = 10;
/// Seconds of each half of the clock's red flash.
inline constexpr float kFlashHalfSec = 0.5f;
/// The scene both games return to, and the fade before leaving.
inline constexpr const char* kReturnScene = "Game";
inline constexpr float kLeaveFadeSec = 2.f;

/// One frame of a mini-game clock. Adds `dtSec` to `timer`; when it reaches
/// 1 s, either reports the end (true, nothing else changes) when `secondsLeft`
/// is 0 or less, or counts one second down, shows it as "<n>s" in `clock`,
/// flashes it red and speeds up `anim` from 10 s left, and drops the rest of
/// the frame beyond the second. `clock` and `anim` may be absent.
bool TickClock(float dtSec, float& timer, int& secondsLeft, eng::Text* clock, eng::Animator* anim);

/// The text of a time change: "时间-1" for a loss, "时间+2" for a gain.
std::string TimeChangeText(int time);

/// Creates the rising, fading time-change effect under `parent` (absent: no
/// effect) and removes it after kTimeEffectLifeSec.
void ShowTimeEffect(eng::Transform* parent, int time);

/// Coins of a mini-game kill or catch: `killReward` x `magnification` x R,
/// truncated, R drawn from the hero level's kill-coin range.
int MiniGameCoins(int heroLevel, float killReward, float magnification);

/// Diamonds of a special enemy or a caught diamond: 1 or 2, evenly.
int RewardDiamonds();

/// The collecting game's template index for a draw `a` in [0, 100): 0 up to
/// 85, 1 from 86 to 95, 2 from 96 (86, 10 and 4 chances in 100).
int PickIndexForDraw(int a);
/// Draws `a` and returns PickIndexForDraw(a).
int PickIndex();

}  // namespace minigames
