/*
 * Reads a renderer's pixels back into a PNG, and builds or tears down the hidden window and
 * renderer that let a frame be drawn without a display. Creation goes in steps, video subsystem,
 * window, then renderer, and a failing step logs one line and returns a target with both pointers
 * null. A screenshot goes from the renderer into a temporary surface and from there to disk.
 */
#include "engine/render/screenshot.h"

#include <SDL2/SDL_image.h>

#include "engine/core/log.h"

namespace eng {

bool SaveScreenshot(SDL_Renderer* renderer, const std::string& pngPath) {
    int w = 0, h = 0;
    if (!renderer) {
        Log::Error("screenshot {}: no renderer", pngPath);
        return false;
    }
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        Log::Error("screenshot {}: no renderer output: {}", pngPath, SDL_GetError());
        return false;
    }
    // Same pixel format as the read below, so rows land in the surface unconverted; a 640x480
    // output takes 640 * 480 * 4 = 1,228,800 bytes.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        Log::Error("screenshot {}: {}", pngPath, SDL_GetError());
        return false;
    }
    // The whole output, also when drawing is limited to a letterboxed view.
    SDL_Rect view;
    SDL_RenderGetViewport(renderer, &view);
    // With a null rectangle SDL reads only the current viewport, so a letterboxed one would leave
    // part of the surface unfilled.
    SDL_RenderSetViewport(renderer, nullptr);
    bool ok =
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
    // Put back before the result is checked, so a failed read also leaves the caller's viewport in
    // place.
    SDL_RenderSetViewport(renderer, &view);
    if (!ok) {
        Log::Error("screenshot {}: cannot read pixels: {}", pngPath, SDL_GetError());
    } else if (IMG_SavePNG(s, pngPath.c_str()) != 0) {
        Log::Error("screenshot {}: cannot write: {}", pngPath, IMG_GetError());
        ok = false;
    }
    SDL_FreeSurface(s);
    return ok;
}

void UseDriverFramebuffer() {
    // Without this SDL may present a software frame by uploading it to a GL
    // texture and drawing that (4-5 ms a frame here through llvmpipe); the
    // driver's own framebuffer (XShm, or plain memory offscreen) is a copy.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

OffscreenTarget CreateOffscreenTarget(int width, int height, bool accelerated) {
    OffscreenTarget t;
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("offscreen target: cannot start video: {}", SDL_GetError());
        return t;
    }
    t.window =
        SDL_CreateWindow("offscreen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                         height, SDL_WINDOW_HIDDEN | (accelerated ? SDL_WINDOW_OPENGL : 0));
    if (!t.window) {
        Log::Error("offscreen target: cannot create a {}x{} window: {}", width, height,
                   SDL_GetError());
        return t;
    }
    // Has to precede SDL_CreateRenderer; the hint stays set for software renderers made later.
    if (!accelerated) UseDriverFramebuffer();
    t.renderer = SDL_CreateRenderer(t.window, -1,
                                    accelerated ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE);
    if (!t.renderer) {
        Log::Error("offscreen target: cannot create {} renderer: {}",
                   accelerated ? "an accelerated" : "a software", SDL_GetError());
        SDL_DestroyWindow(t.window);
        t.window = nullptr;
    }
    return t;
}

void DestroyOffscreenTarget(OffscreenTarget& target) {
    if (target.renderer) SDL_DestroyRenderer(target.renderer);
    if (target.window) SDL_DestroyWindow(target.window);
    // Nulled pointers make a second call do nothing.
    target = {};
}

}  // namespace eng
