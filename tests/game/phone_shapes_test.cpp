// The real binary at the shapes phones and tablets have: the backdrop fills
// every column and row (no flat bars at the sides of a wide phone or above a
// tablet's sky), a portrait window shows the game letterboxed under its
// one-line hint, and a malformed --safe-area is refused like any bad flag.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "support/game_run.h"

using namespace testsupport;

namespace {
struct Picture {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface{nullptr, SDL_FreeSurface};
    Uint32 At(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        return reinterpret_cast<const Uint32*>(row)[x];
    }
    int w() const { return surface->w; }
    int h() const { return surface->h; }
};

Picture Load(const fs::path& png) {
    Picture p;
    if (SDL_Surface* raw = IMG_Load(png.string().c_str())) {
        p.surface.reset(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA8888, 0));
        SDL_FreeSurface(raw);
    }
    return p;
}

// Distinct colours in a block of the picture: a flat bar has one.
size_t Colours(const Picture& p, int x0, int y0, int x1, int y1) {
    std::set<Uint32> seen;
    for (int y = y0; y < y1; y += 3)
        for (int x = x0; x < x1; x += 3) seen.insert(p.At(x, y));
    return seen.size();
}

Picture Shot(TempDir& dir, const std::string& name, const std::string& args) {
    const fs::path png = dir / (name + ".png");
    GameRun run = RunGame(dir / name, "--frames 240 --screenshot " + png.string() + " " + args);
    EXPECT_EQ(run.status, 0) << run.log;
    Picture p = Load(png);
    EXPECT_NE(p.surface, nullptr) << png;
    return p;
}
}  // namespace

TEST(PhoneShapes, TheBackdropFillsTheOuterColumnsAndRows) {
    struct Case {
        const char* name;
        int w, h;
    } cases[] = {{"wide", 2400, 1080}, {"cutout", 2340, 1080}, {"tablet", 2048, 1536}};
    TempDir dir("idle-phone-shapes");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture p = Shot(dir, c.name,
                         "--width " + std::to_string(c.w) + " --height " + std::to_string(c.h));
        if (!p.surface) continue;
        ASSERT_EQ(p.w(), c.w);
        const int tenth = c.w / 10;
        // The outer tenths of columns, and the top and bottom tenths of rows,
        // hold scenery: sky, hills, ground, not one flat colour.
        EXPECT_GT(Colours(p, 0, 0, tenth, c.h), 50u) << "left";
        EXPECT_GT(Colours(p, c.w - tenth, 0, c.w, c.h), 50u) << "right";
        EXPECT_GT(Colours(p, 0, 0, c.w, c.h / 10), 50u) << "top";
        EXPECT_GT(Colours(p, 0, c.h - c.h / 10, c.w, c.h), 50u) << "bottom";
    }
}

TEST(PhoneShapes, APortraitWindowIsLetterboxedUnderItsHint) {
    TempDir dir("idle-portrait");
    Picture p = Shot(dir, "portrait", "--width 750 --height 1334");
    if (!p.surface) return;
    // The game band: 750 x 421 across the middle; bars of 456 rows above and below.
    const int band = 750 * 750 / 1334, bar = (1334 - band) / 2;
    EXPECT_GT(Colours(p, 0, bar + 10, 750, bar + band - 10), 50u) << "the game in the band";
    EXPECT_EQ(Colours(p, 0, bar + band + 4, 750, 1334), 1u) << "a plain bar below";
    EXPECT_GT(Colours(p, 0, 0, 750, bar - 4), 1u) << "the hint in the bar above";
    EXPECT_EQ(Colours(p, 0, 0, 750, bar / 4), 1u) << "one line of hint, not the scene";
}

TEST(PhoneShapes, AMalformedSafeAreaIsRefused) {
    TempDir dir("idle-safe-flag");
    for (const char* bad : {"90,0,0", "a,b,c,d", "-5,0,0,0", "90,0,0,0,1"}) {
        SCOPED_TRACE(bad);
        GameRun run = RunGame(dir / "s", std::string("--frames 1 --safe-area ") + bad);
        EXPECT_EQ(run.status, 2) << run.log;
    }
    GameRun good = RunGame(dir / "s", "--frames 1 --safe-area 90,0,0,12.5");
    EXPECT_EQ(good.status, 0) << good.log;
}
