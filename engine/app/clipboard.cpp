/*
 * Copies and pastes text through SDL when a real video driver runs, and through a string held in
 * this process otherwise.
 */
#include "engine/app/clipboard.h"

#include <SDL.h>

namespace eng::Clipboard {
namespace {
std::string& Local() {
    static std::string text;
    return text;
}
bool SystemClipboard() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetCurrentVideoDriver() != nullptr &&
           SDL_strcmp(SDL_GetCurrentVideoDriver(), "offscreen") != 0 &&
           SDL_strcmp(SDL_GetCurrentVideoDriver(), "dummy") != 0;
}
}  // namespace

bool SetText(const std::string& text) {
    Local() = text;
    return SystemClipboard() && SDL_SetClipboardText(text.c_str()) == 0;
}

std::string GetText() {
    if (!SystemClipboard()) return Local();
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    // SDL hands over a buffer the caller must free, so it is copied into `out` first.
    SDL_free(text);
    return out;
}

}  // namespace eng::Clipboard
