#include "engine/app/web_page.h"

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>

#include <cstring>
#include <string>

#include "engine/app/safe_area.h"
#include "engine/app/scene_dump.h"
#include "engine/app/script_player.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/canvas.h"

namespace eng::WebPage {

void Attach() {
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    // The page coalesces the requests and runs one save at a time (page.js).
    Prefs::SetOnFileWritten([] {
        EM_ASM({
            if (Module.idleSaveSoon) Module.idleSaveSoon();
        });
    });
}

void ShowKeyboard(Rect a) {
    EM_ASM(
        {
            if (Module.idleKeyboard) Module.idleKeyboard(true, $0, $1, $2, $3);
        },
        a.x, a.y, a.w, a.h);
}

void HideKeyboard() {
    EM_ASM({
        if (Module.idleKeyboard) Module.idleKeyboard(false, 0, 0, 0, 0);
    });
}

}  // namespace eng::WebPage

// Called by the page.
extern "C" {

/// The page is being hidden or closed: this frame's writes go to the file now, and the page
/// saves the file system right after.
EMSCRIPTEN_KEEPALIVE void idle_web_flush() {
    eng::Prefs::Commit();
    eng::Prefs::Checkpoint();
}

/// Text typed on the phone's keyboard, as SDL text events (each holds at most 31 bytes; a
/// character is never split).
EMSCRIPTEN_KEEPALIVE void idle_web_text(const char* utf8) {
    if (!utf8) return;
    const std::string text = utf8;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = std::min(text.size(), at + sizeof(SDL_TextInputEvent::text) - 1);
        while (end > at && end < text.size() && (text[end] & 0xC0) == 0x80) --end;
        if (end == at) break;
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::memcpy(e.text.text, text.data() + at, end - at);
        SDL_PushEvent(&e);
        at = end;
    }
}

/// A key the phone's keyboard sends outside text (backspace, return), as a press and release.
EMSCRIPTEN_KEEPALIVE void idle_web_key(int sdlKey) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = static_cast<SDL_Keycode>(sdlKey);
        SDL_PushEvent(&e);
    }
}

/// The page's safe-area insets, in the canvas's pixels: the platform's report, which the next
/// frame lays out by (engine/app/safe_area.h).
EMSCRIPTEN_KEEPALIVE void idle_web_safe_area(float left, float top, float right, float bottom) {
    eng::SetSafeAreaInsets({left, top, right, bottom});
}

/// The active scene's object of that name or path as the scene dump shows it, with "scene" and,
/// where it has a place on screen, "centerPx" (canvas pixels); "null" when there is none. The
/// returned text stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* idle_web_query(const char* nameOrPath) {
    static std::string out;
    eng::Scene* scene = eng::SceneManager::Get().active();
    eng::GameObject* go = scene && nameOrPath ? scene->Find(nameOrPath) : nullptr;
    if (!go) {
        out = "null";
        return out.c_str();
    }
    nlohmann::ordered_json j = eng::DumpObject(*go);
    j["scene"] = scene->name();
    eng::Vec2 px;
    std::string why;
    if (eng::ClickPointPx(*go, eng::Canvas::OutputSize(), px, why)) j["centerPx"] = {px.x, px.y};
    out = j.dump();
    return out.c_str();
}
}

#else

namespace eng::WebPage {
void Attach() {}
void ShowKeyboard(Rect) {}
void HideKeyboard() {}
}  // namespace eng::WebPage

#endif
