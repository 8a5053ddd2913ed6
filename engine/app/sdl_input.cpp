#include "engine/app/sdl_input.h"

namespace eng {

bool TranslateSdlEvent(const SDL_Event& e, const SdlInputTarget& out, Input::PointerSlots& slots,
                       std::vector<Input::InputEvent>& events) {
    using E = Input::InputEvent;
    const Vec2 outPx = out.outputPx;
    auto winToPx = [&](int x, int y) {
        // Window coordinates differ from output pixels on high-density screens;
        // the game's pixels start at its view's corner.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(out.window, &ww, &wh);
        float sx = ww > 0 ? outPx.x / static_cast<float>(ww) : 1.f;
        float sy = wh > 0 ? outPx.y / static_cast<float>(wh) : 1.f;
        return Vec2{static_cast<float>(x) * sx - out.view.x,
                    static_cast<float>(y) * sy - out.view.y};
    };
    auto pointer = [&](E::Type t, Vec2 px, int n) {
        // A release without its press (it began outside the window) or a finger
        // beyond the ones told apart is no event.
        if (n < 0) return false;
        events.push_back({t, px, 0, {}, n});
        return true;
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID)
                return false;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            return pointer(
                down ? E::PointerDown : E::PointerUp, winToPx(e.button.x, e.button.y),
                down ? slots.Press(Input::kMouseSource) : slots.Release(Input::kMouseSource));
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            const int held = slots.Find(Input::kMouseSource);
            return pointer(E::PointerMove, winToPx(e.motion.x, e.motion.y),
                           held >= 0 ? held : slots.Idle());
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Phones turn mouse presses into touches as well; the mouse counts already.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
            // Touches arrive normalised to the window.
            const Vec2 p{e.tfinger.x * outPx.x - out.view.x, e.tfinger.y * outPx.y - out.view.y};
            const Input::PointerSource source{e.tfinger.touchId, e.tfinger.fingerId};
            if (e.type == SDL_FINGERDOWN) return pointer(E::PointerDown, p, slots.Press(source));
            if (e.type == SDL_FINGERUP) return pointer(E::PointerUp, p, slots.Release(source));
            return pointer(E::PointerMove, p, slots.Find(source));
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) return false;
            events.push_back({e.type == SDL_KEYDOWN ? E::KeyDown : E::KeyUp,
                              {},
                              static_cast<int>(e.key.keysym.sym),
                              {}});
            return true;
        case SDL_TEXTINPUT:
            events.push_back({E::Text, {}, 0, e.text.text});
            return true;
        default:
            return false;
    }
}

}  // namespace eng
