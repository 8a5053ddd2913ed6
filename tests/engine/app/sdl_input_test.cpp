// SDL's events as the game's input: each finger held at once gets its own
// pointer number, the mouse is one more, and the copies SDL makes of one
// device's presses for the other are dropped.

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/sdl_input.h"

using namespace eng;
using E = Input::InputEvent;

namespace {
// Stands for one and the same touch device; it only has to differ from the 8 used as a second
// screen and from SDL's reserved id for mouse copies.
constexpr SDL_TouchID kScreen = 7;

// SDL gives finger positions as fractions of the window, 0 to 1, unlike the mouse's whole window
// coordinates.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = kScreen) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    // Motion and button events are different members of SDL's event union, so the type decides
    // which one to fill.
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

struct Want {
    // When false, the remaining fields keep their defaults and are not compared.
    bool made;
    E::Type type = E::PointerMove;
    int pointer = 0;
    Vec2 px{};
};
}  // namespace

// Numbers are handed out lowest free first: A gets 0 and B gets 1, A lifts, and the third finger
// takes 0 again. The same finger id on another device counts as a new finger, 2, and the mouse
// then gets 3 and keeps it from hover to release.
TEST(SdlInput, FingersHeldAtOnceAreTheirOwnPointersAndTheMouseIsOneMore) {
    const SdlInputTarget wide{nullptr, {2400, 1080}, {0, 0, 2400, 1080}};
    // Large ids, so they cannot serve as pointer numbers themselves.
    const SDL_FingerID a = 0x7f3a11, b = 0x7f3a12, c = 0x7f3a13;
    struct Step {
        const char* what;
        SDL_Event event;
        Want want;
    } steps[] = {
        {"thumb A down",
         Finger(SDL_FINGERDOWN, a, 0.9f, 0.6f),
         {true, E::PointerDown, 0, {2160, 648}}},
        {"thumb B down",
         Finger(SDL_FINGERDOWN, b, 0.9f, 0.9f),
         {true, E::PointerDown, 1, {2160, 972}}},
        {"B slides",
         Finger(SDL_FINGERMOTION, b, 0.5f, 0.5f),
         {true, E::PointerMove, 1, {1200, 540}}},
        {"SDL's mouse copy of a touch",
         Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID),
         {false}},
        {"A lifts", Finger(SDL_FINGERUP, a, 0.9f, 0.6f), {true, E::PointerUp, 0, {2160, 648}}},
        {"a third finger takes the free number",
         Finger(SDL_FINGERDOWN, c, 0.1f, 0.1f),
         {true, E::PointerDown, 0, {240, 108}}},
        {"the same finger id on another screen",
         Finger(SDL_FINGERDOWN, a, 0.f, 0.f, 8),
         {true, E::PointerDown, 2, {0, 0}}},
        {"a hovering mouse moves no held finger",
         Mouse(SDL_MOUSEMOTION, 10, 20),
         {true, E::PointerMove, 3, {10, 20}}},
        {"the mouse pressed",
         Mouse(SDL_MOUSEBUTTONDOWN, 10, 20),
         {true, E::PointerDown, 3, {10, 20}}},
        {"SDL's touch copy of the mouse",
         Finger(SDL_FINGERDOWN, 0, 0.f, 0.f, SDL_MOUSE_TOUCHID),
         {false}},
        {"the right button", Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, 0, SDL_BUTTON_RIGHT), {false}},
        {"the mouse released", Mouse(SDL_MOUSEBUTTONUP, 11, 21), {true, E::PointerUp, 3, {11, 21}}},
        {"an up whose down was never seen", Finger(SDL_FINGERUP, 0x99, 0.f, 0.f), {false}},
        {"a move of a finger not down", Finger(SDL_FINGERMOTION, 0x99, 0.f, 0.f), {false}},
    };
    // Shared by all the steps, which makes their order matter: each one relies on the slots taken
    // and freed before it.
    Input::PointerSlots slots;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        std::vector<E> events;
        EXPECT_EQ(TranslateSdlEvent(s.event, wide, slots, events), s.want.made);
        ASSERT_EQ(events.size(), s.want.made ? 1u : 0u);
        if (!s.want.made) continue;
        EXPECT_EQ(events[0].type, s.want.type);
        EXPECT_EQ(events[0].pointer, s.want.pointer);
        // Fractions such as 0.9f are not exact, so 0.9 x 2400 is compared with 2160 within a small
        // margin.
        EXPECT_NEAR(events[0].posPx.x, s.want.px.x, 0.01f);
        EXPECT_NEAR(events[0].posPx.y, s.want.px.y, 0.01f);
    }
}

TEST(SdlInput, TouchesAreMeasuredFromTheGameViewInAPortraitWindow) {
    // 750 x 1334 upright: the game is the band of 421 rows from row 456.
    const SdlInputTarget portrait{nullptr, {750, 1334}, {0, 456, 750, 421}};
    Input::PointerSlots slots;
    std::vector<E> events;
    // The middle of the window is (375, 667) in window pixels. The view starts at row 456, so the
    // game sees row 667 - 456 = 211, near the middle of its 421 rows.
    ASSERT_TRUE(TranslateSdlEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), portrait, slots, events));
    EXPECT_NEAR(events[0].posPx.x, 375.f, 0.01f);
    EXPECT_NEAR(events[0].posPx.y, 667.f - 456.f, 0.01f);
}
