#pragma once
// Per-frame input state. The app turns SDL's mouse, touch, keyboard and text
// events into InputEvents and hands the frame's list to BeginFrame first thing
// in the frame; everything else reads the state from here. Touch and mouse
// arrive as the same pointer events; each finger held at once (and the mouse)
// is its own pointer with a small number, so a thumb can hold one button while
// another taps a second one.

#include <string>
#include <vector>

#include "engine/core/types.h"

namespace eng::Input {

struct InputEvent {
    enum Type { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, Text };
    Type type = PointerMove;
    /// Pointer position in output pixels, origin top-left, y down (pointer events).
    Vec2 posPx{};
    /// SDL_Keycode (key events). A key repeat arrives as another KeyDown.
    int key = 0;
    /// UTF-8 text committed by the keyboard or the IME (Text events).
    std::string text;
    /// Which pointer (pointer events): 0 for the first finger down or the mouse, 1, 2 ...
    /// for further fingers held at the same time (the lowest number free at the press).
    int pointer = 0;
};

/// How many pointers are told apart at once; further fingers are ignored.
inline constexpr int kMaxPointers = 10;

/// Starts a frame with the events that arrived since the previous one, in order.
void BeginFrame(const std::vector<InputEvent>& events);

/// The key is held at the end of this frame's events.
bool GetKey(int key);
/// The key went down this frame (first press only; repeats do not count).
bool GetKeyDown(int key);
/// The key went up this frame.
bool GetKeyUp(int key);

/// Some pointer is held at the end of this frame's events.
bool GetPointer();
/// A press (of any pointer) began this frame.
bool GetPointerDown();
/// A press (of any pointer) ended this frame.
bool GetPointerUp();
/// The position of the earliest press still held (the finger that steers), or with
/// nothing held the last position of any pointer; output pixels (y down).
Vec2 pointerPositionPx();
/// Where the most recent press began, output pixels.
Vec2 pointerDownPositionPx();
/// Pointer `pointer` is held at the end of this frame's events.
bool GetPointer(int pointer);
/// The last position of pointer `pointer` (held or not; the last position of
/// any pointer when it has none), output pixels.
Vec2 pointerPositionPx(int pointer);
/// How many pointers are held at the end of this frame's events.
int pointersHeld();

/// Every Text event of this frame, concatenated.
const std::string& textThisFrame();
/// This frame's events as given to BeginFrame (repeats and order kept).
const std::vector<InputEvent>& eventsThisFrame();

/// Whether a text field has focus: the app starts SDL text input (and the
/// phone's keyboard / IME) while this is true and stops it when it turns false.
bool textInputWanted();
void SetTextInputWanted(bool wanted);
/// Screen area of the focused field, output pixels (y down), so the app can
/// place the IME candidate window next to it. Empty when nothing has focus.
Rect textInputAreaPx();
void SetTextInputArea(Rect areaPx);

/// Forgets every held key, the pointer and text input (tests; the app calls it
/// when the window loses focus so no key or press stays stuck).
void Reset();

}  // namespace eng::Input
