#pragma once
// Screenshots, and a renderer that needs no display. For a headless run the
// app sets SDL_VIDEODRIVER=offscreen (setenv before SDL_Init, or
// SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen")), creates an
// OffscreenTarget, draws a frame through an SdlPainter on its renderer and
// calls SaveScreenshot before SDL_RenderPresent.

#include <SDL2/SDL.h>

#include <string>

namespace eng {

/// Writes what `renderer` has drawn so far (before present) to a PNG file;
/// false plus one error line on failure.
bool SaveScreenshot(SDL_Renderer* renderer, const std::string& pngPath);

/// A hidden window with a renderer (software unless asked otherwise); both
/// null when creation failed.
struct OffscreenTarget {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    explicit operator bool() const { return renderer != nullptr; }
};

/// Makes the software renderers created after it present through the video
/// driver's own framebuffer rather than through a GL texture.
void UseDriverFramebuffer();

/// Makes a `width` x `height` target (starting SDL's video subsystem if it
/// is not running); one error line and a null target on failure. With
/// `accelerated` the renderer is SDL's OpenGL one (on a machine without a GPU
/// the system's software GL, e.g. Mesa's llvmpipe), the path a phone's GPU
/// takes; without, SDL's own software renderer, which draws the same pixels
/// on every machine (tests and screenshots use it).
OffscreenTarget CreateOffscreenTarget(int width, int height, bool accelerated = false);
/// Destroys the renderer and window and nulls them.
void DestroyOffscreenTarget(OffscreenTarget& target);

}  // namespace eng
