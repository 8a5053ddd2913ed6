#pragma once
// One frame of the game, in the order every behaviour relies on:
//  1. input (pointer, keys, text) and UI pointer dispatch, then the ad
//     service's queued callbacks;
//  2. pending Starts;  3. Updates in creation order;  4. tweens;
//  5. physics step, then trigger-enter callbacks;
//  6. timers and delayed destroys, then deferred destruction;
//  7. a pending scene load switches scenes;
//  8. (the caller renders) and the store commits this frame's writes.
// The app and the headless test runner both run frames through here.

#include <vector>

#include "engine/input/input.h"

namespace eng {

/// Runs steps 1-7 and the store commit for the active scene with frame time
/// `dt`. Rendering is left to the caller, between this and the next frame.
void RunFrame(float dt, const std::vector<Input::InputEvent>& events);

}  // namespace eng
