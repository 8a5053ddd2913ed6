// How far an OpenGL renderer may run ahead of its GPU: at most maxAhead
// presented frames pending, the drawing untouched by the fences, and no
// effect at all on SDL's software renderer.

#include "engine/render/frames_in_flight.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/screenshot.h"

using namespace eng;

namespace {

// The colour of the output's pixel (x, y), read back as a screenshot is.
uint32_t PixelAt(SDL_Renderer* r, int x, int y) {
    SDL_Rect one{x, y, 1, 1};
    uint32_t px = 0;
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    return px & 0xFFFFFFu;
}

// One frame: cleared blue, a red square in the middle, presented.
void DrawFrame(SDL_Renderer* r) {
    SDL_SetRenderDrawColor(r, 0, 0, 255, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawColor(r, 255, 0, 0, 255);
    SDL_Rect square{40, 30, 40, 30};
    SDL_RenderFillRect(r, &square);
}

TEST(FramesInFlightTest, TheSoftwareRendererHoldsNoFrames) {
    OffscreenTarget t = CreateOffscreenTarget(120, 90);
    ASSERT_TRUE(t) << SDL_GetError();
    {
        FramesInFlight inFlight(t.renderer, 1);
        EXPECT_FALSE(inFlight.active());
        for (int i = 0; i < 3; ++i) {
            DrawFrame(t.renderer);
            SDL_RenderPresent(t.renderer);
            inFlight.AfterPresent();
            EXPECT_EQ(inFlight.pending(), 0u);
        }
    }
    DestroyOffscreenTarget(t);
}

TEST(FramesInFlightTest, AnOpenGlRendererKeepsAtMostMaxAheadFramesPending) {
#ifdef IDLE_SANITIZED
    // The GL driver's globals are reported by LeakSanitizer from a module
    // unloaded with the context, which no suppression can name.
    GTEST_SKIP() << "opens a GPU context, whose driver LeakSanitizer cannot be told about";
#endif
    struct Case {
        int asked;
        size_t held;  // the most frames pending once enough have been presented
    };
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {-3, 0}, {50, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        OffscreenTarget gl = CreateOffscreenTarget(120, 90, true);
        if (!gl) GTEST_SKIP() << "no OpenGL renderer here: " << SDL_GetError();
        uint32_t centre = 0, corner = 0;
        {
            FramesInFlight inFlight(gl.renderer, c.asked);
            if (!inFlight.active()) {
                DestroyOffscreenTarget(gl);
                GTEST_SKIP() << "this OpenGL has no fences";
            }
            EXPECT_EQ(static_cast<size_t>(inFlight.maxAhead()), c.held);
            for (size_t frame = 0; frame < 12; ++frame) {
                DrawFrame(gl.renderer);
                SDL_RenderPresent(gl.renderer);
                inFlight.AfterPresent();
                EXPECT_EQ(inFlight.pending(), std::min(frame + 1, c.held)) << "frame " << frame;
            }
            // The fences leave SDL's drawing as it was: the next frame is
            // drawn whole.
            DrawFrame(gl.renderer);
            centre = PixelAt(gl.renderer, 60, 45);
            corner = PixelAt(gl.renderer, 5, 5);
            inFlight.Reset();
            EXPECT_EQ(inFlight.pending(), 0u);
        }
        DestroyOffscreenTarget(gl);
        EXPECT_EQ(centre, 0xFF0000u);
        EXPECT_EQ(corner, 0x0000FFu);
    }
}

}  // namespace
