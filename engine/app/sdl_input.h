#pragma once
// SDL's mouse, touch, key and text events as the game's input events. Each
// finger held at once and the mouse get a pointer number of their own
// (Input::PointerSlots); the mouse events SDL makes from touches, and the
// touches it makes from a mouse (a phone's default), are dropped so that one
// press is one pointer.

#include <SDL.h>

#include <vector>

#include "engine/core/types.h"
#include "engine/input/input.h"
#include "engine/input/pointer_slots.h"

namespace eng {

/// Where the game is drawn: the window (for its size in window coordinates), the
/// output's size in pixels, and the game's view within it (a band in a portrait window).
struct SdlInputTarget {
    SDL_Window* window = nullptr;
    Vec2 outputPx{};
    Rect view{};
};

/// Appends the input event of `e` to `events`, positions in pixels from the view's corner;
/// false when `e` makes none (another button, a key repeat, a finger beyond the ones told
/// apart, a release whose press began outside the window).
bool TranslateSdlEvent(const SDL_Event& e, const SdlInputTarget& out, Input::PointerSlots& slots,
                       std::vector<Input::InputEvent>& events);

}  // namespace eng
