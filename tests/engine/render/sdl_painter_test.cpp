// The SDL painter on an offscreen software renderer: pixels of a small scene
// (also through a saved screenshot), text layout and outline, and the
// texture caches.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/font_lookup.h"
#include "engine/render/raster_cache.h"
#include "engine/render/render_world.h"
#include "engine/render/screenshot.h"
#include "engine/render/sdl_painter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/sprites.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Built from the source directory the build passes in, so the tests do not depend on where they
// are started.
const std::string kFixtures = std::string(IDLE_SOURCE_DIR) + "/tests/engine/render/fixtures";
// No channel is near 0 and 255 at once with the test colours, so a missed draw stands out from
// red, green, yellow and black.
const Color kBackground = Color::Bytes(20, 40, 80);

// Plain ints, so the difference of two channels can go negative without wrapping.
struct Rgb {
    int r, g, b;
};

// A copy of the output, read back the way a screenshot is.
struct Pixels {
    int w = 0, h = 0;
    // One 0xAARRGGBB value per pixel, row after row without padding.
    std::vector<uint32_t> argb;
    // Drops alpha: 0xFF142850 gives 20, 40, 80. The position is not checked, so callers must stay
    // inside w x h.
    Rgb At(int x, int y) const {
        uint32_t p = argb[static_cast<size_t>(y) * w + x];
        return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255),
                static_cast<int>(p & 255)};
    }
    static Pixels From(SDL_Surface* s) {
        Pixels px;
        // Converting first lets one reader serve both the renderer's pixels and a PNG in whatever
        // format it was decoded to. The copy is freed here; the surface passed in stays the
        // caller's.
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        px.w = c->w, px.h = c->h;
        px.argb.resize(static_cast<size_t>(c->w) * c->h);
        // Copied by rows because a surface's pitch may be wider than its w * 4 bytes of pixels.
        for (int y = 0; y < c->h; ++y)
            std::memcpy(&px.argb[static_cast<size_t>(y) * c->w],
                        static_cast<uint8_t*>(c->pixels) + y * c->pitch,
                        static_cast<size_t>(c->w) * 4);
        SDL_FreeSurface(c);
        return px;
    }
    static Pixels Read(SDL_Renderer* r) {
        int w, h;
        SDL_GetRendererOutputSize(r, &w, &h);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // Reads the whole output as it stands, so it has to come after the frame's last draw.
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
        Pixels px = From(s);
        SDL_FreeSurface(s);
        return px;
    }
};

// Compares channel by channel. The default of 40 forgives smoothing and rounding, yet black and
// the background stay apart, since their blue differs by 80.
bool Near(Rgb a, Rgb b, int tol = 40) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}
Rgb Bytes(Color c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}
// Has to stay below kBackground: globals of one file are initialised from top to bottom.
const Rgb kBg = Bytes(kBackground);
// kYellow is the fill colour that Hello gives its text and the Hud gives its bar.
const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kYellow{255, 220, 0}, kBlack{0, 0, 0};

::testing::AssertionResult PixelIs(const Pixels& px, int x, int y, Rgb want) {
    Rgb got = px.At(x, y);
    if (Near(got, want)) return ::testing::AssertionSuccess();
    // The message carries position and both colours, which a bare true or false from Near would
    // lose.
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is " << got.r << "," << got.g << "," << got.b
           << "; want " << want.r << "," << want.g << "," << want.b;
}

// Bounding box of pixels that differ from the background.
struct Ink {
    // Starts inside out, so the first pixel found sets all four edges. The edges are inclusive,
    // and without ink they mean nothing: ask any() first.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    int count = 0;
    bool any() const { return count > 0; }
    float cx() const { return (minX + maxX) * 0.5f; }
};
// Bounds are inclusive, and -1 stands for the last column or row. The tolerance of 24 is tighter
// than Near's default, so fainter glyph edges count as ink too.
Ink InkOf(const Pixels& px, Rgb bg, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
    if (x1 < 0) x1 = px.w - 1;
    if (y1 < 0) y1 = px.h - 1;
    Ink ink;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (!Near(px.At(x, y), bg, 24)) {
                ++ink.count;
                ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
            }
    return ink;
}

// Sets up a painter on a 400 x 300 offscreen renderer. Asset roots and screen size are shared by
// the whole process, so TearDown puts them back for whichever test comes next.
class SdlPainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = Resources::AssetRoots();
        // The fixtures come first, so a picture found there wins over one of the same name in the
        // real assets.
        Resources::SetAssetRoots({kFixtures, std::string(IDLE_SOURCE_DIR) + "/assets"});
        target = CreateOffscreenTarget(400, 300);
        ASSERT_TRUE(target) << SDL_GetError();
        font = FindFont();
        // Without this stop the text tests would fail one by one with less telling messages.
        ASSERT_FALSE(font.empty()) << "no CJK font installed (fonts-wqy-microhei)";
        painter = std::make_unique<SdlPainter>(target.renderer, font);
    }
    void TearDown() override {
        // The painter's textures belong to the renderer, so it must go before the target. gtest
        // also comes here when SetUp stopped early, with the painter still null.
        painter.reset();
        DestroyOffscreenTarget(target);
        Resources::SetAssetRoots(saved);
        Camera::SetScreenSize({1334, 750});
    }
    // One call is one frame: Clear is the frame boundary the painter sees, and the caches' rules
    // about earlier frames count these calls. Pixels are read back even when a test wants just the
    // counters.
    Pixels Frame(const std::function<void(Painter&)>& draw) {
        painter->Clear(kBackground);
        draw(*painter);
        return Pixels::Read(target.renderer);
    }
    std::vector<std::string> saved;
    OffscreenTarget target;
    std::string font;
    std::unique_ptr<SdlPainter> painter;
};

// Yellow text with a black outline. Alignment is not set, so a test that cares about it has to do
// so itself.
TextStyle Hello(float size = 40.f) {
    TextStyle st;
    st.fontSizePx = size;
    st.color = Color::Bytes(255, 220, 0);
    st.outline = true;
    st.outlineColor = Color::Black();
    st.outlinePx = 3.f;
    return st;
}

// Draws the greeting and a half-full bar over the world.
struct Hud : OverlayDrawer {
    int OverlayOrder() const override { return 0; }
    void DrawOverlay(Painter& p) override {
        // Without a sprite the rectangle is filled with the tint. Half of its 100 px is drawn,
        // from x 20 to 70, which is why the test probes 40 and 90.
        ImageDraw bar;
        bar.dstPx = {20, 20, 100, 10};
        bar.tint = Color::Bytes(255, 220, 0);
        bar.fillX = 0.5f;
        p.DrawImage(bar);
        p.DrawText("你好", {100, 200, 200, 80}, Hello());
    }
};

TEST_F(SdlPainterTest, SceneScreenshotHasSpritesTextAndOutline) {
    // 400 x 300 at half-height 5: 30 px per unit, camera (0, 1) at the centre.
    Scene s("Shot");
    Camera* cam = s.CreateObject("cam")->AddComponent<Camera>();
    cam->backgroundColor = kBackground;
    // Returns the renderer so that the caller can go on to flip or turn the picture it has just
    // placed.
    auto place = [&](const char* path, Vec3 pos) {
        GameObject* go = s.CreateObject(path);
        go->transform()->localPosition = pos;
        auto* r = go->AddComponent<SpriteRenderer>(Resources::LoadSprite(path));
        EXPECT_TRUE(r->sprite) << path;
        return r;
    };
    // Screen x is 200 + 30 * world x, so -3 lands at 200 - 90 = 110 and 3 at 290. World y 1 is the
    // camera's height and lands on row 150.
    place("red_rect", {0, 1, 0});                                    // 60 x 30 px around (200, 150)
    place("halves", {-3, 1, 0})->flipX = true;                       // 30 x 15 px around (110, 150)
    place("halves", {3, 1, 0})->transform()->localRotationDeg = 90;  // around (290, 150)
    Hud hud;
    s.System<RenderWorld>().Register(&hud);
    RenderScene(s, *painter);

    std::string file = std::string(IDLE_BINARY_DIR) + "/render_scene.png";
    // The checks run on the saved file, so they cover writing the PNG as well as drawing the
    // scene.
    ASSERT_TRUE(SaveScreenshot(target.renderer, file));
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    Pixels px = Pixels::From(png);
    SDL_FreeSurface(png);
    ASSERT_EQ(px.w, 400);
    ASSERT_EQ(px.h, 300);

    struct Probe {
        int x, y;
        Rgb want;
        const char* what;
    };
    // The red block covers x 170 to 230 and y 135 to 165, so (172, 137) is just inside and 166 and
    // 131 just outside. The turned picture is 15 wide and 30 tall: x 282.5 to 297.5, which leaves
    // 280 as background.
    for (Probe p :
         {Probe{200, 150, kRed, "red block centre"}, Probe{172, 137, kRed, "red block corner"},
          Probe{166, 150, kBg, "left of the block"}, Probe{200, 131, kBg, "above the block"},
          Probe{10, 290, kBg, "corner"}, Probe{100, 150, kGreen, "flipped: green on the left"},
          Probe{120, 150, kRed, "flipped: red on the right"},
          Probe{290, 160, kRed, "rotated 90 ccw: left half at the bottom"},
          Probe{290, 140, kGreen, "rotated 90 ccw: right half on top"},
          Probe{280, 150, kBg, "rotated: narrower than before"},
          Probe{40, 25, kYellow, "bar: filled half"}, Probe{90, 25, kBg, "bar: empty half"}}) {
        EXPECT_TRUE(PixelIs(px, p.x, p.y, p.want)) << p.what;
    }

    // The same rectangle as the Hud's text box, with inclusive ends: 100 + 200 - 1 = 299 and 200 +
    // 80 - 1 = 279.
    Ink ink = InkOf(px, kBg, 100, 200, 299, 279);
    ASSERT_TRUE(ink.any()) << "no text drawn";
    EXPECT_NEAR(ink.cx(), 200.f, 4.f) << "centred in its box";
    int yellow = 0, black = 0;
    for (int y = 200; y < 280; ++y)
        for (int x = 100; x < 300; ++x) {
            // A match adds 1. The tolerance of 30 keeps smoothed pixels between fill and outline
            // from counting as both.
            yellow += Near(px.At(x, y), kYellow, 30);
            black += Near(px.At(x, y), kBlack, 30);
        }
    EXPECT_GT(yellow, 100) << "glyph fill";
    EXPECT_GT(black, 100) << "outline";
    // The scene holds a pointer to a local object, so it is taken out again before that object
    // dies.
    s.System<RenderWorld>().Unregister(&hud);
}

struct AlignCase {
    const char* name;
    TextAlignH h;
    TextAlignV v;
    // gtest prints this name for a failing case instead of the raw bytes of the struct.
    friend void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }
};

class SdlTextAlignTest : public SdlPainterTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(SdlTextAlignTest, InkSitsWhereTheAlignmentSays) {
    const AlignCase& c = GetParam();
    // Right edge 20 + 360 = 380, bottom edge 20 + 260 = 280; the expected places below follow from
    // these.
    const Rect box{20, 20, 360, 260};
    TextStyle st = Hello(40);
    // An outline would widen the ink by its own thickness and blur the edges being measured.
    st.outline = false;
    st.alignH = c.h;
    st.alignV = c.v;
    Pixels px = Frame([&](Painter& p) { p.DrawText("你好", box, st); });
    Ink ink = InkOf(px, kBg);
    ASSERT_TRUE(ink.any());
    // A width of 0 asks for the size without wrapping.
    Vec2 size = painter->MeasureText("你好", st, 0);
    EXPECT_LE(ink.maxX - ink.minX + 1, size.x + 1);
    // The few pixels of tolerance are for the empty margin a glyph has at its sides.
    switch (c.h) {
        case TextAlignH::Left:
            EXPECT_NEAR(ink.minX, box.x, 4);
            break;
        case TextAlignH::Center:
            EXPECT_NEAR(ink.cx(), box.x + box.w / 2, 4);
            break;
        case TextAlignH::Right:
            EXPECT_NEAR(ink.maxX, box.x + box.w, 5);
            break;
    }
    // Glyphs sit inside the font's line box, a little off its edges.
    switch (c.v) {
        case TextAlignV::Top:
            // Allows rows 18 to 34 for the first ink, since the line box starts above the glyph.
            EXPECT_NEAR(ink.minY, box.y + 6, 8);
            break;
        case TextAlignV::Middle:
            EXPECT_NEAR((ink.minY + ink.maxY) / 2.f, box.y + box.h / 2, 8);
            break;
        case TextAlignV::Bottom:
            EXPECT_NEAR(ink.maxY, box.y + box.h - 6, 8);
            break;
    }
}

// Three cases are enough to use each of the three horizontal and three vertical alignments once.
INSTANTIATE_TEST_SUITE_P(
    Cases, SdlTextAlignTest,
    ::testing::Values(AlignCase{"LeftTop", TextAlignH::Left, TextAlignV::Top},
                      AlignCase{"CenterMiddle", TextAlignH::Center, TextAlignV::Middle},
                      AlignCase{"RightBottom", TextAlignH::Right, TextAlignV::Bottom}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlPainterTest, LineSpacingAndWrappingMatchMeasureText) {
    TextStyle st = Hello(24);
    st.outline = false;
    st.alignV = TextAlignV::Top;
    // Changes the shared style's spacing and leaves it changed, so the code after these calls sets
    // it again before measuring.
    auto inkHeight = [&](const std::string& text, float spacing, float boxW) {
        st.lineSpacing = spacing;
        Pixels px = Frame([&](Painter& p) { p.DrawText(text, {10, 10, boxW, 280}, st); });
        Ink ink = InkOf(px, kBg);
        return ink.maxY - ink.minY;
    };
    int single = inkHeight("你\n好", 1.f, 380);
    int doubled = inkHeight("你\n好", 2.f, 380);
    st.lineSpacing = 1.f;
    Vec2 m1 = painter->MeasureText("你\n好", st, 0);
    st.lineSpacing = 2.f;
    Vec2 m2 = painter->MeasureText("你\n好", st, 0);
    // Both texts have the same glyphs, so the subtraction cancels their height and leaves the
    // extra line spacing, on screen and as measured.
    EXPECT_NEAR(doubled - single, m2.y - m1.y, 2.f);
    EXPECT_GT(m2.y - m1.y, 20.f);

    // Six CJK glyphs in a box three glyphs wide: two lines, none wider.
    st.lineSpacing = 1.f;
    // At size 24 three glyphs take about 72 px and fit into 80, a fourth would need about 96.
    Vec2 wrapped = painter->MeasureText("你好你好你好", st, 80);
    Vec2 flat = painter->MeasureText("你好你好你好", st, 0);
    EXPECT_LE(wrapped.x, 80.f);
    EXPECT_NEAR(wrapped.y, m1.y, 1.f) << "two lines, as tall as two lines at spacing 1";
    // Six glyphs on one line against three per line make the flat text twice as wide.
    EXPECT_NEAR(flat.x, 2 * wrapped.x, 2.f);
    Pixels px = Frame([&](Painter& p) { p.DrawText("你好你好你好", {10, 10, 80, 280}, st); });
    Ink ink = InkOf(px, kBg);
    // The box runs from x 10 to 10 + 80 = 90. Ink taller than the font size of 24 shows that there
    // really is a second line.
    EXPECT_LE(ink.maxX, 90);
    EXPECT_GT(ink.maxY - ink.minY, 24);
}

TEST_F(SdlPainterTest, SameTextTwiceRendersOnce) {
    TextStyle plain = Hello(30);
    plain.outline = false;
    // Six draws in two places over three frames: position is no part of what identifies a rendered
    // text, so one render serves them all.
    for (int frame = 0; frame < 3; ++frame)
        Frame([&](Painter& p) {
            p.DrawText("你好", {0, 0, 200, 50}, plain);
            p.DrawText("你好", {0, 100, 200, 50}, plain);
        });
    SdlPainter::CacheStats st = painter->Stats();
    EXPECT_EQ(st.textRenders, 1u);
    EXPECT_EQ(st.textTextures, 1u);
    // Outline is another entry: fill and outline textures.
    Frame([&](Painter& p) { p.DrawText("你好", {0, 0, 200, 50}, Hello(30)); });
    st = painter->Stats();
    // The outlined string adds one render but two textures: 1 + 1 = 2 and 1 + 2 = 3.
    EXPECT_EQ(st.textRenders, 2u);
    EXPECT_EQ(st.textTextures, 3u);
    // Measuring lays out but makes no texture; drawing it later renders once.
    painter->MeasureText("新的", plain, 0);
    EXPECT_EQ(painter->Stats().textTextures, 3u);
    EXPECT_EQ(painter->Stats().textRenders, 2u);
    // The layout kept from measuring must not be taken for a finished texture, so this draw still
    // has to render.
    Frame([&](Painter& p) { p.DrawText("新的", {0, 0, 200, 50}, plain); });
    EXPECT_EQ(painter->Stats().textRenders, 3u);
}

TEST_F(SdlPainterTest, OutlinedTextGrowingThroughManySizesDrawsEveryFrame) {
    // Scale tweens on a title and a plain subtitle: new sizes every frame, far
    // more than the fonts kept open; the title needs a fill and an outline
    // font at once, the subtitle one font, so the cap falls on either.
    for (int size = 20; size < 80; ++size) {
        SCOPED_TRACE(size);
        // Runs from 60 to 89.5 in half steps, so the subtitle needs a new size in every frame as
        // well.
        TextStyle plain = Hello(static_cast<float>(size) / 2.f + 50.f);
        plain.outline = false;
        Pixels px = Frame([&](Painter& p) {
            p.DrawText("勇者", {20, 20, 360, 200}, Hello(static_cast<float>(size)));
            p.DrawText("征途", {20, 220, 360, 80}, plain);
        });
        // Rows 20 to 219 are the title's box. The subtitle starts at row 220 and must not hide a
        // title that failed to draw.
        int yellow = 0, black = 0;
        for (int y = 20; y < 220; ++y)
            for (int x = 20; x < 380; ++x) {
                yellow += Near(px.At(x, y), kYellow) ? 1 : 0;
                black += Near(px.At(x, y), kBlack) ? 1 : 0;
            }
        // The threshold grows with the glyphs: more than 40 yellow pixels at size 20, more than
        // 158 at 79.
        EXPECT_GT(yellow, size * 2) << "fill";
        EXPECT_GT(black, size) << "outline";
    }
}

TEST_F(SdlPainterTest, ASteadyFontStaysOpenWhilePassingSizesComeAndGo) {
    // A counter whose words change every frame at one size, beside a label growing
    // through a new size each frame: the counter's font is opened once, the passing
    // ones are closed oldest first, so the set stays small.
    TextStyle counter = Hello(30.f);
    counter.outline = false;
    for (int frame = 0; frame < 40; ++frame) {
        TextStyle growing = Hello(40.f + static_cast<float>(frame));
        growing.outline = false;
        Frame([&](Painter& p) {
            // The words change each frame, 1000 to 1039, so no finished texture can be reused and
            // the counter's font is needed every time.
            p.DrawText(std::to_string(1000 + frame), {20, 20, 360, 60}, counter);
            p.DrawText("征途", {20, 100, 360, 160}, growing);
        });
        // Forty passing sizes go by, so without closing old fonts this bound would soon be broken.
        EXPECT_LE(painter->Stats().openFonts, 10u);
    }
    // 1 for the counter plus 40 for sizes 40 to 79. Closing fonts by age of opening rather than of
    // use would reopen the counter's and raise this.
    EXPECT_EQ(painter->Stats().fontOpens, 41u) << "the counter's once, each passing size once";
}

TEST_F(SdlPainterTest, MissingFontIsReportedOnceAndTextSkipped) {
    SdlPainter noFont(target.renderer, "/no/such/font.ttf");
    // Construction with a missing font goes through; the error looked for here comes with drawing.
    Log::Capture cap;
    noFont.Clear(kBackground);
    noFont.DrawText("你好", {0, 0, 400, 300}, Hello());
    // A second, different string: the report is once per font, not once per text.
    noFont.DrawText("再见", {0, 0, 400, 300}, Hello());
    EXPECT_EQ(cap.Count(LogLevel::Error, "/no/such/font.ttf"), 1);
    EXPECT_FALSE(InkOf(Pixels::Read(target.renderer), kBg).any());
    EXPECT_GT(noFont.MeasureText("你好", Hello(), 0).x, 0.f) << "estimates so layout still works";
}

// A missing picture fails the test here but does not stop it, and the caller gets the null pointer
// back.
SpritePtr Load(const char* path) {
    SpritePtr s = Resources::LoadSprite(path);
    EXPECT_TRUE(s) << path;
    return s;
}

// The draw holds a raw pointer, so the caller's SpritePtr has to live until this returns; a
// temporary in the call does.
void DrawAt(Painter& p, const SpritePtr& s, Rect dst) {
    ImageDraw d;
    d.sprite = s.get();
    d.dstPx = dst;
    p.DrawImage(d);
}

TEST_F(SdlPainterTest, SvgRasterSizesComeInSteps) {
    SpritePtr red = Load("red_rect");
    // Widths 60 and 63 round up to the same step (0.328x of 200 px), 74 to
    // the next one.
    for (float w : {60.f, 63.f, 60.f})
        Frame([&](Painter& p) { DrawAt(p, red, {10, 10, w, w / 2}); });
    // Steps are 1.25 apart: 200 * 0.328 is about 65.5 px, enough for 60 and 63, and the next step
    // is about 82, enough for 74. No width comes twice in a row, since that would bring a raster
    // at the exact size and spoil the count.
    EXPECT_EQ(painter->Stats().svgRasterisations, 1u);
    Frame([&](Painter& p) { DrawAt(p, red, {10, 10, 74, 37}); });
    EXPECT_EQ(painter->Stats().svgRasterisations, 2u);
    // 62 fits the first step again, whose texture is still there, so neither count moves.
    Frame([&](Painter& p) { DrawAt(p, red, {10, 10, 62, 31}); });
    EXPECT_EQ(painter->Stats().svgRasterisations, 2u);
    EXPECT_EQ(painter->Stats().spriteTextures, 2u);
}

TEST_F(SdlPainterTest, OffscreenPicturesAreNeverRasterised) {
    SpritePtr red = Load("red_rect");
    Frame([&](Painter& p) {
        // Starts at x 500, beyond the 400 px output; the next one ends at row -10, above it.
        DrawAt(p, red, {500, 10, 60, 30});
        DrawAt(p, red, {10, -40, 60, 30});
        ImageDraw rotated;
        rotated.sprite = red.get();
        rotated.dstPx = {-100, 100, 60, 30};
        rotated.rotationDeg = 45;
        // Turned about its middle at (-70, 115). Half the diagonal is about 33.5 px, so it ends
        // left of x -36 at any angle and its unturned rectangle is not what decides.
        rotated.pivotPx = {30, 15};
        p.DrawImage(rotated);
    });
    EXPECT_EQ(painter->Stats().svgRasterisations, 0u);
}

TEST_F(SdlPainterTest, PngIsLoadedOnceAndScaled) {
    fs::path dir = fs::temp_directory_path() / ("render-png-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // Written by the test itself, so the size and the single opaque green are known exactly.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF00FF00u);
    ASSERT_EQ(IMG_SavePNG(s, (dir / "chip.png").c_str()), 0);
    SDL_FreeSurface(s);
    // Replaces the roots altogether, so the picture can come from nowhere else; TearDown restores
    // them.
    Resources::SetAssetRoots({dir.string()});
    SpritePtr chip = Load("chip");
    Pixels px;
    for (float w : {8.f, 80.f, 200.f})
        px = Frame([&](Painter& p) { DrawAt(p, chip, {0, 0, w, w / 2}); });
    // Unlike an SVG, a PNG has one raster: widths 8, 80 and 200 are all scaled from the same
    // texture.
    EXPECT_EQ(painter->Stats().pngLoads, 1u);
    EXPECT_EQ(painter->Stats().spriteTextures, 1u);
    // The last frame covers 200 x 100, so (190, 90) is near its far corner and (210, 50) just past
    // it.
    EXPECT_TRUE(PixelIs(px, 190, 90, kGreen));
    EXPECT_TRUE(PixelIs(px, 210, 50, kBg));
    fs::remove_all(dir);
}

TEST_F(SdlPainterTest, LeastRecentlyUsedTexturesGoBeyondTheBudget) {
    SpritePtr red = Load("red_rect"), halves = Load("halves"), pole = Load("pole");
    // red 200x100 (80 kB) + halves 244x122 (119 kB) fit in 200 kB; the pole
    // (40x200, 32 kB) pushes the oldest out.
    painter->SetTextureBudget(200 * 1000);
    Frame([&](Painter& p) { DrawAt(p, red, {0, 0, 200, 100}); });
    Frame([&](Painter& p) { DrawAt(p, halves, {0, 0, 200, 100}); });
    EXPECT_EQ(painter->Stats().spriteTextures, 2u);
    Frame([&](Painter& p) { DrawAt(p, pole, {0, 0, 40, 200}); });
    EXPECT_EQ(painter->Stats().spriteTextures, 2u);
    EXPECT_EQ(painter->Stats().evictions, 1u);
    EXPECT_LE(painter->Stats().textureBytes, 200u * 1000u);
    // A new size within the same 1.25x step (as a tween draws it) reuses the raster.
    Frame([&](Painter& p) { DrawAt(p, halves, {0, 0, 210, 105}); });
    // One raster each for red, halves and pole. Had halves been dropped instead of red, the draw
    // at 210 would have made a fourth.
    EXPECT_EQ(painter->Stats().svgRasterisations, 3u) << "halves was used more recently than red";
    Frame([&](Painter& p) { DrawAt(p, red, {0, 0, 200, 100}); });
    EXPECT_EQ(painter->Stats().svgRasterisations, 4u) << "red was evicted and comes back";

    // What one frame draws stays, whatever the budget.
    painter->SetTextureBudget(1);
    Pixels px = Frame([&](Painter& p) {
        DrawAt(p, red, {0, 0, 100, 50});
        DrawAt(p, halves, {0, 100, 100, 50});
        DrawAt(p, pole, {200, 0, 20, 100});
    });
    EXPECT_EQ(painter->Stats().spriteTextures, 3u);
    EXPECT_TRUE(PixelIs(px, 50, 25, kRed));
    EXPECT_TRUE(PixelIs(px, 75, 125, kGreen));
}

TEST_F(SdlPainterTest, TheDefaultTextureBudgetFollowsTheOutputSize) {
    EXPECT_EQ(SdlPainter::BudgetFor({1334, 750}),
              static_cast<size_t>(1334 * 750 * 4 * SdlPainter::kBudgetScreens));
    // One 400 x 300 screen is 480000 bytes, so the output's own share falls below the floor and
    // the floor applies.
    EXPECT_EQ(SdlPainter::BudgetFor({400, 300}), SdlPainter::kMinTextureBudget);
    EXPECT_GT(SdlPainter::BudgetFor({2400, 1080}), SdlPainter::BudgetFor({1334, 750}));
    // A 400 x 300 output keeps the least budget: big rasters of earlier
    // frames go once they pass it.
    SpritePtr red = Load("red_rect");
    // At the drawn sizes these are 2, 3.4, 5.8 and 8 MB, about 19 MB together.
    for (float w : {1000.f, 1300.f, 1700.f, 2000.f})
        Frame([&](Painter& p) { DrawAt(p, red, {0, 0, w, w / 2}); });
    EXPECT_GT(painter->Stats().evictions, 0u);
    // The last frame's raster is kept in any case, so the floor must be large enough to hold it by
    // itself.
    EXPECT_LE(painter->Stats().textureBytes, SdlPainter::kMinTextureBudget);
}

TEST_F(SdlPainterTest, APictureDrawnAtOneSizeIsRasterisedAtThatSizeFromItsSecondFrame) {
    SpritePtr halves = Load("halves");
    for (int frame = 0; frame < 4; ++frame)
        Frame([&](Painter& p) { DrawAt(p, halves, {0, 0, 150, 75}); });
    // The first frame's stepped raster, then one at exactly 150 wide for good.
    EXPECT_EQ(painter->Stats().svgRasterisations, 2u);
    EXPECT_EQ(painter->Stats().spriteTextures, 2u);
    // A size that changes every frame keeps to the steps: a handful of
    // rasters for twenty sizes, not twenty.
    for (int frame = 0; frame < 20; ++frame) {
        // Widths 100 to 195. The steps 100, 125, 156 and 195.3 cover them, hence at most four new
        // rasters.
        const float width = 100.f + 5.f * frame;
        Frame([&](Painter& p) { DrawAt(p, halves, {0, 0, width, width / 2}); });
    }
    EXPECT_LE(painter->Stats().svgRasterisations, 2u + 4u);
}

TEST_F(SdlPainterTest, APictureDrawnAtTwoSizesEveryFrameGetsAnExactRasterAtEach) {
    SpritePtr halves = Load("halves");
    auto frame = [&] {
        return Frame([&](Painter& p) {
            DrawAt(p, halves, {0, 0, 150, 75});
            DrawAt(p, halves, {0, 100, 90, 45});
        });
    };
    frame();
    // Taken as measured, since whether both sizes share a step is not the point; what counts is
    // the two exact rasters on top.
    const uint64_t stepped = painter->Stats().svgRasterisations;
    frame();
    EXPECT_EQ(painter->Stats().svgRasterisations, stepped + 2) << "one exact raster per size";
    Pixels px;
    for (int i = 0; i < 4; ++i) px = frame();
    EXPECT_EQ(painter->Stats().svgRasterisations, stepped + 2) << "and no more after";
    // The larger picture covers 0 to 150 by 0 to 75, the smaller 0 to 90 by 100 to 145. The probes
    // sit 2 or 3 px from the edges, where a raster of the wrong size would show.
    EXPECT_TRUE(PixelIs(px, 2, 73, kRed));
    EXPECT_TRUE(PixelIs(px, 147, 2, kGreen));
    EXPECT_TRUE(PixelIs(px, 87, 102, kGreen));
    EXPECT_TRUE(PixelIs(px, 92, 120, kBg));
}

TEST_F(SdlPainterTest, APictureStretchedOneWayIsRasterisedAtItsDrawnShape) {
    SpritePtr halves = Load("halves");  // 2:1, drawn square
    Pixels px = Frame([&](Painter& p) { DrawAt(p, halves, {100, 50, 160, 160}); });
    // The stepped raster's bytes, so that the growth measured below is that of the exact raster
    // alone.
    const size_t stepped = painter->Stats().textureBytes;
    for (int frame = 0; frame < 2; ++frame)
        px = Frame([&](Painter& p) { DrawAt(p, halves, {100, 50, 160, 160}); });
    EXPECT_EQ(painter->Stats().svgRasterisations, 2u);
    // 160 * 160 * 4 = 102400 bytes. A raster that kept the file's 2:1 shape would have another
    // size.
    EXPECT_EQ(painter->Stats().textureBytes, stepped + 160u * 160u * 4u) << "a square raster";
    px = Frame([&](Painter& p) { DrawAt(p, halves, {100, 50, 160, 160}); });
    EXPECT_EQ(painter->Stats().svgRasterisations, 2u);
    // The stretched raster covers the rectangle to its edges, halves where they belong.
    EXPECT_TRUE(PixelIs(px, 101, 51, kRed));
    // The square covers x 100 to 260 and y 50 to 210 and changes colour at x 180, so 178 and 182
    // lie on either side of the middle.
    EXPECT_TRUE(PixelIs(px, 178, 208, kRed));
    EXPECT_TRUE(PixelIs(px, 182, 51, kGreen));
    EXPECT_TRUE(PixelIs(px, 258, 208, kGreen));
    EXPECT_TRUE(PixelIs(px, 99, 100, kBg));
    EXPECT_TRUE(PixelIs(px, 180, 212, kBg));
}

TEST_F(SdlPainterTest, ALargePictureWaveringByAPixelOrTwoKeepsItsRasterAndItsPivot) {
    SpritePtr red = Load("red_rect");
    // Pivot at the bottom edge: the raster kept is drawn at its own height
    // with that edge where the draw puts it.
    auto draw = [&](float h) {
        return Frame([&](Painter& p) {
            ImageDraw d;
            d.sprite = red.get();
            d.dstPx = {50, 20, 200, h};
            // The pivot moves with the height, so it stays on the bottom edge. Nothing is turned
            // here; it just says which edge holds still.
            d.pivotPx = {100, h};
            p.DrawImage(d);
        });
    };
    // The second frame of the same size brings the exact 250-row raster that the wavering heights
    // should then share.
    draw(250);
    draw(250);
    const uint64_t made = painter->Stats().svgRasterisations;
    struct Waver {
        float h;
        int lastRow;  // of the 250 rows drawn, ending at 20 + h
    };
    // 20 + 252.4 = 272.4 makes row 271 the last and 271 - 249 = 22 the first; 20 + 247.6 = 267.6
    // gives rows 17 to 266. A raster stretched to the new height would start at row 20 in both
    // cases.
    for (Waver w : {Waver{252.4f, 271}, Waver{247.6f, 266}}) {
        // Drawn twice because a size repeated in the next frame is what normally brings an exact
        // raster; a pixel or two must not.
        for (int again = 0; again < 2; ++again) {
            Pixels px = draw(w.h);
            EXPECT_TRUE(PixelIs(px, 60, w.lastRow, kRed)) << w.h;
            EXPECT_TRUE(PixelIs(px, 60, w.lastRow + 2, kBg)) << w.h;
            EXPECT_TRUE(PixelIs(px, 60, w.lastRow - 249, kRed)) << w.h;
            EXPECT_TRUE(PixelIs(px, 60, w.lastRow - 251, kBg)) << w.h;
        }
    }
    EXPECT_EQ(painter->Stats().svgRasterisations, made) << "no raster for a passing height";
}

TEST_F(SdlPainterTest, AnOpaquePictureCoversAtFullAlphaAndBlendsWhenFaded) {
    SpritePtr red = Load("red_rect");
    auto draw = [&](float alpha) {
        return Frame([&](Painter& p) {
            ImageDraw d;
            d.sprite = red.get();
            d.dstPx = {0, 0, 200, 100};
            d.tint = Color(1, 1, 1, alpha);
            p.DrawImage(d);
        });
    };
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(PixelIs(draw(1.f), 100, 50, kRed));
    // Half red over the background is 137, 20, 40. A picture drawn as opaque regardless of its
    // tint would stay pure red.
    EXPECT_TRUE(PixelIs(draw(0.5f), 100, 50, Rgb{(255 + kBg.r) / 2, kBg.g / 2, kBg.b / 2}));
    // Whatever the faded draw changed on the shared texture must not stick to the next one.
    EXPECT_TRUE(PixelIs(draw(1.f), 100, 50, kRed)) << "full alpha again after the fade";
}

TEST_F(SdlPainterTest, AnAnimationsNextFrameIsRasterisedOnceAtTheSizeItsLastOneWasDrawn) {
    // Two files of the same size, as the frames of one animation are.
    SpritePtr first = Load("red_rect"), next = Load("dusk");
    // Settles the first picture: its stepped raster and then the exact one, so the count taken
    // below stands still.
    for (int frame = 0; frame < 3; ++frame)
        Frame([&](Painter& p) { DrawAt(p, first, {0, 0, 150, 75}); });
    const uint64_t made = painter->Stats().svgRasterisations;
    Frame([&](Painter& p) { DrawAt(p, next, {0, 0, 150, 75}); });
    Pixels px = Frame([&](Painter& p) { DrawAt(p, next, {0, 0, 150, 75}); });
    // The second file has not been drawn before, so the exact size has to come from what the first
    // was drawn at.
    EXPECT_EQ(painter->Stats().svgRasterisations, made + 1) << "no stepped raster first";
    EXPECT_FALSE(PixelIs(px, 75, 2, kRed));
    // Just past the 150 px width, to show that the new picture was drawn at the right size.
    EXPECT_TRUE(PixelIs(px, 152, 40, kBg));
}

// Backdrop pictures as a scene sends them: an opaque one under the view, a
// faded one, a tinted one over the left edge and one just beyond the right
// edge, which a move of a few pixels brings in.
std::vector<ImageDraw> Backdrop(const SpritePtr& dusk, const SpritePtr& halves, float dx, float dy,
                                bool flagged) {
    std::vector<ImageDraw> draws;
    // Moves the rectangle by the shared offset, while the pivot stays relative to the rectangle,
    // at the middle of its bottom edge.
    auto add = [&](const SpritePtr& s, Rect dst, Color tint) {
        ImageDraw d;
        d.sprite = s.get();
        d.dstPx = {dst.x + dx, dst.y + dy, dst.w, dst.h};
        d.pivotPx = {dst.w / 2, dst.h};
        d.tint = tint;
        d.backdrop = flagged;
        draws.push_back(d);
    };
    // Reaches 10 px beyond the 400 x 300 output on all sides, so a small move uncovers no
    // background.
    add(dusk, {-10, -10, 420, 320}, Color::White());
    add(halves, {60.3f, 150.6f, 200, 100}, Color(1, 1, 1, 0.5f));
    add(halves, {-50, 40, 120, 60}, Color(0.5f, 1, 1, 1));
    // Starts 6 px beyond the right edge. A move of -12 puts it at 394 and brings six columns into
    // view, which a layer as narrow as the output could not supply.
    add(halves, {406, 100, 60, 30}, Color::White());
    return draws;
}

struct LayerCase {
    const char* name;
    float dx, dy;       // how all four move in the last frame
    float aloneDx;      // how the faded one moves on its own besides
    bool retint;        // the tinted one changes colour
    uint64_t composed;  // layers composed in all: the first, then one of what kept still
    bool copied;        // a layer's copy stands for some of them
    friend void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }
};

class SdlBackdropTest : public SdlPainterTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(SdlBackdropTest, TheComposedLayerDrawsWhatThePicturesDrawOneByOne) {
    const LayerCase& c = GetParam();
    SpritePtr dusk = Load("dusk"), halves = Load("halves");
    auto frame = [&](float dx, float dy, bool flagged, bool last) {
        std::vector<ImageDraw> draws = Backdrop(dusk, halves, dx, dy, flagged);
        if (last) {
            // Indices follow the order in Backdrop: 0 the opaque one, 1 the faded, 2 the tinted, 3
            // the one beyond the edge.
            draws[1].dstPx.x += c.aloneDx;
            if (c.retint) draws[2].tint = Color(1, 0.5f, 1, 1);
        }
        // Something else drawn after them, as the world's sprites are.
        ImageDraw sprite;
        sprite.dstPx = {180, 20, 30, 30};
        sprite.tint = Color::Bytes(0, 0, 255);
        draws.push_back(sprite);
        // Passed as one batch, so the painter sees the flagged pictures together and can compose
        // the run of them in front of the plain sprite.
        return Frame([&](Painter& p) { p.DrawImages(draws.data(), draws.size()); });
    };
    // The pictures one by one (and their rasters settled), as the reference.
    for (int i = 0; i < 3; ++i) frame(0, 0, false, false);
    // Same final positions as the frame under test but without the flag, so any difference comes
    // from the layer.
    const Pixels want = frame(c.dx, c.dy, false, true);
    EXPECT_EQ(painter->Stats().backdropsComposed, 0u) << "unflagged pictures are never composed";
    // Flagged frames at rest come first, so that a layer exists by the time the last frame moves
    // or changes something.
    for (int i = 0; i < 3; ++i) frame(0, 0, true, false);
    // Read before the last frame, because the resting frames may already have used copies of the
    // layer.
    const uint64_t copies = painter->Stats().backdropCopies;
    const Pixels got = frame(c.dx, c.dy, true, true);
    EXPECT_EQ(painter->Stats().backdropsComposed, c.composed);
    EXPECT_EQ(painter->Stats().backdropCopies, copies + (c.copied ? 1u : 0u));
    // Moved by a fraction of a pixel, a picture may land a pixel off the
    // place its own corner's rounding gives: a pixel may then match one beside
    // it, to within what a gradient changes by over a pixel.
    const int reach = c.dx == std::trunc(c.dx) && c.dy == std::trunc(c.dy) ? 0 : 1;
    // For whole-pixel moves reach is 0: each pixel must equal its counterpart exactly and none may
    // be wrong. For 5.4 and 2.2 it is 1: any of the 3 x 3 neighbours may match within 2, and up to
    // 16 pixels may fail.
    int wrong = 0;
    for (int y = 0; y < got.h; ++y)
        for (int x = 0; x < got.w; ++x) {
            bool found = false;
            for (int v = std::max(0, y - reach); v <= std::min(got.h - 1, y + reach); ++v)
                for (int u = std::max(0, x - reach); u <= std::min(got.w - 1, x + reach); ++u)
                    found = found || Near(got.At(x, y), want.At(u, v), 2 * reach);
            wrong += found ? 0 : 1;
        }
    // (Where two such edges cross, a corner pixel may match none.)
    EXPECT_LE(wrong, reach * 16) << "pixels differing from the pictures drawn one by one";
}

// A shared move reuses the layer composed first, one picture changing alone costs a second layer
// of the rest, and a move of 40 px is more than the layer's margin, so no copy is made and the
// pictures are drawn themselves.
INSTANTIATE_TEST_SUITE_P(
    Cases, SdlBackdropTest,
    ::testing::Values(LayerCase{"HeldStill", 0, 0, 0, false, 1, true},
                      LayerCase{"MovedTogether", 3, -2, 0, false, 1, true},
                      LayerCase{"MovedTogetherFractionally", 5.4f, 2.2f, 0, false, 1, true},
                      LayerCase{"BroughtInFromBeyondTheEdge", -12, 0, 0, false, 1, true},
                      LayerCase{"OneMovedAlone", 0, 0, 7, false, 2, true},
                      LayerCase{"OneRetinted", 0, 0, 0, true, 2, true},
                      LayerCase{"MovedFartherThanTheMargin", 40, 0, 0, false, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlPainterTest, ABackdropLayerCutShortByOneFrameGrowsBackOnceTheRestHoldsStill) {
    SpritePtr dusk = Load("dusk"), halves = Load("halves");
    auto frame = [&](float aloneDx) {
        std::vector<ImageDraw> draws = Backdrop(dusk, halves, 0, 0, true);
        draws[1].dstPx.x += aloneDx;
        // Clears and draws without Frame, because the counters are what is checked and no pixels
        // need reading back.
        painter->Clear(kBackground);
        painter->DrawImages(draws.data(), draws.size());
    };
    for (int i = 0; i < 3; ++i) frame(0);
    frame(7);  // the faded picture steps aside for a frame: a layer of the one before it
    // One layer of all four, then a shorter one. This stops the test on failure, since the counts
    // below build on it.
    ASSERT_EQ(painter->Stats().backdropsComposed, 2u);
    // Back in place: held still from the second frame on.
    for (int i = 0; i < SdlPainter::kBackdropGrowFrames + 1; ++i) frame(0);
    // The frame in which the picture returns is itself a change, hence the extra 1 in the loop.
    // Growing back at once would compose again for a picture that keeps moving now and then.
    EXPECT_EQ(painter->Stats().backdropsComposed, 3u) << "all four again, once";
    for (int i = 0; i < 5; ++i) frame(0);
    EXPECT_EQ(painter->Stats().backdropsComposed, 3u);
}

struct TextColourCase {
    const char* name;
    // Two colours, because the risk is a cached string coming back in the colour it was first
    // drawn in.
    Color first, then;  // the string's colour in the first frames, then in the last
    friend void PrintTo(const TextColourCase& c, std::ostream* os) { *os << c.name; }
};

class SdlTextColourTest : public SdlPainterTest,
                          public ::testing::WithParamInterface<TextColourCase> {};

TEST_P(SdlTextColourTest, AStringShowsTheColourItIsDrawnIn) {
    const TextColourCase& c = GetParam();
    auto draw = [&](Color colour, Color outline) {
        TextStyle st = Hello(60.f);
        st.color = colour;
        st.outlineColor = outline;
        return Frame([&](Painter& p) { p.DrawText("田", {100, 100, 200, 100}, st); });
    };
    // Fills the cache with the old colours. The last draw then changes fill and outline together,
    // black to blue for the outline.
    for (int i = 0; i < 2; ++i) draw(c.first, Color::Black());
    const Pixels px = draw(c.then, Color::Bytes(0, 0, 255));
    // The outline in its new colour over the background, the glyph's strokes
    // in theirs over the outline, both faded with the text.
    auto over = [&](Color top, Rgb under) {
        // Ordinary blending with the text's alpha. In the faded case blue over the background's 80
        // gives 0.5 * 255 + 0.5 * 80 = 167.5, rounded to 168.
        auto mix = [&](float t, int u) {
            return static_cast<int>(std::lround(t * 255.f * c.then.a + (1.f - c.then.a) * u));
        };
        return Rgb{mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b)};
    };
    // Worked out first because the fill lies on top of it. In the faded case the outline is 10,
    // 20, 168 and the fill over it 133, 120, 84.
    const Rgb outline = over(Color::Bytes(0, 0, 255), kBg);
    const Rgb fill = over(c.then, outline);
    int inFill = 0, inOld = 0, inOutline = 0;
    for (int y = 100; y < 200; ++y)
        for (int x = 100; x < 300; ++x) {
            Rgb p = px.At(x, y);
            inFill += Near(p, fill, 8) ? 1 : 0;
            // Not counted when the old colour is itself within 8 of the expected fill, as correct
            // pixels would then pass for old ones.
            inOld += Near(p, Bytes(c.first), 8) && !Near(Bytes(c.first), fill, 8) ? 1 : 0;
            inOutline += Near(p, outline, 8) ? 1 : 0;
        }
    EXPECT_GT(inFill, 100) << "pixels in the new colour";
    EXPECT_EQ(inOld, 0) << "pixels in the old one";
    EXPECT_GT(inOutline, 50) << "pixels of the new outline";
}

// 0.8627 is 220 / 255, so the faded case keeps its colour and changes alpha alone.
INSTANTIATE_TEST_SUITE_P(Cases, SdlTextColourTest,
                         ::testing::Values(TextColourCase{"Recoloured", Color::Bytes(255, 0, 0),
                                                          Color::Bytes(0, 255, 0)},
                                           TextColourCase{"Faded", Color::Bytes(255, 220, 0),
                                                          Color(1, 0.8627f, 0, 0.5f)},
                                           TextColourCase{"Greyed", Color::White(),
                                                          Color(0.5f, 0.5f, 0.5f, 1)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlPainterTest, AFadedPictureAtItsOwnSizeBlendsByItsAlpha) {
    SpritePtr red = Load("red_rect");
    // Several strengths, as a mistake in blending may vanish at one of them.
    for (float alpha : {0.1f, 0.3f, 0.5f, 0.9f}) {
        auto draw = [&] {
            return Frame([&](Painter& p) {
                ImageDraw d;
                d.sprite = red.get();
                d.dstPx = {0, 0, 200, 100};  // the file's own size: copied unscaled
                d.tint = Color(1, 1, 1, alpha);
                p.DrawImage(d);
            });
        };
        // The first frame lets the raster settle; the second is the one measured.
        draw();
        const Pixels px = draw();
        auto mix = [&](int top, int under) {
            // At alpha 0.9 the background's green 40 becomes 4 and its blue 80 becomes 8.
            return static_cast<int>(std::lround(alpha * top + (1 - alpha) * under));
        };
        const Rgb want{mix(255, kBg.r), mix(0, kBg.g), mix(0, kBg.b)};
        // Two points a pixel or so inside opposite corners and one in the middle, so edges are
        // held to the same blend as the inside.
        for (auto [x, y] : {std::pair{1, 1}, std::pair{100, 50}, std::pair{198, 98}}) {
            const Rgb got = px.At(x, y);
            // The default tolerance of 40 would not do: at alpha 0.1 the expected red is about 43
            // against the background's 20, so a picture not drawn at all would pass.
            EXPECT_TRUE(Near(got, want, 2)) << alpha << " at " << x << "," << y << ": " << got.r
                                            << "," << got.g << "," << got.b;
        }
        EXPECT_TRUE(PixelIs(px, 201, 50, kBg)) << alpha;
    }
}

// Overlapping pictures on two textures, interleaved, tinted, mirrored and
// turned: what a batch must keep in order.
std::vector<ImageDraw> MixedDraws(const SpritePtr& red, const SpritePtr& halves) {
    std::vector<ImageDraw> draws;
    for (int i = 0; i < 6; ++i) {
        ImageDraw d;
        // Pictures 1 and 4 use halves, the others red, so the texture changes back and forth: red,
        // halves, red, red, halves, red.
        d.sprite = (i % 3 == 1 ? halves : red).get();
        // Steps of 40 and 20 px for pictures of 120 x 60, so neighbours overlap and a changed
        // order shows in the pixels.
        d.dstPx = {20.f + 40.f * i, 30.f + 20.f * i, 120, 60};
        d.pivotPx = {60, 30};
        // Odd pictures lose half their green, and picture 4 is also faded, so one batch has to
        // carry different colours and alphas.
        d.tint = Color(1.f, i % 2 ? 0.5f : 1.f, 1.f, i == 4 ? 0.6f : 1.f);
        d.flipX = i == 1;
        d.flipY = i == 4;
        d.rotationDeg = i == 3 ? 30.f : 0.f;
        draws.push_back(d);
    }
    // Ends the list with a rectangle without a sprite, so the batch has to pass from textured to
    // plain drawing as well.
    ImageDraw solid;
    solid.dstPx = {300, 200, 80, 80};
    solid.tint = Color::Bytes(0, 0, 255);
    draws.push_back(solid);
    return draws;
}

TEST(SdlPainterBatchTest, ABatchOnAGpuRendererDrawsWhatSeparateDrawsDo) {
#ifdef IDLE_SANITIZED
    // SDL unloads the OpenGL driver when the context goes, and what the driver
    // kept in its globals is then reported by LeakSanitizer from an unnamed
    // module that no suppression can match; the normal build compares the pixels.
    GTEST_SKIP() << "opens a GPU context, whose driver LeakSanitizer cannot be told about";
#endif
    // No fixture here, so the shared asset roots are saved and restored by hand, on the skip below
    // too.
    std::vector<std::string> saved = Resources::AssetRoots();
    Resources::SetAssetRoots({kFixtures});
    // The third argument asks for a GPU renderer, which a machine without one cannot give; the
    // test then skips rather than fails.
    OffscreenTarget gl = CreateOffscreenTarget(400, 300, true);
    if (!gl) {
        Resources::SetAssetRoots(saved);
        GTEST_SKIP() << "no OpenGL renderer here: " << SDL_GetError();
    }
    SpritePtr red = Resources::LoadSprite("red_rect"), halves = Resources::LoadSprite("halves");
    const std::vector<ImageDraw> draws = MixedDraws(red, halves);
    Pixels apart, batched;
    {
        // Lives in a block of its own, so that its textures are gone before the target they belong
        // to is destroyed.
        SdlPainter painter(gl.renderer, "");
        // Two rounds, keeping the pixels of the second, so that exact rasters are in place. The
        // batched rounds then start from the same textures, and the way of drawing is the one
        // thing that differs.
        for (int i = 0; i < 2; ++i) {
            painter.Clear(kBackground);
            for (const ImageDraw& d : draws) painter.DrawImage(d);
            apart = Pixels::Read(gl.renderer);
        }
        for (int i = 0; i < 2; ++i) {
            painter.Clear(kBackground);
            painter.DrawImages(draws.data(), draws.size());
            batched = Pixels::Read(gl.renderer);
        }
    }
    DestroyOffscreenTarget(gl);
    Resources::SetAssetRoots(saved);
    int worst = 0;
    for (int y = 0; y < apart.h; ++y)
        for (int x = 0; x < apart.w; ++x) {
            Rgb a = apart.At(x, y), b = batched.At(x, y);
            // Keeps the largest difference in any channel of any pixel, so one misplaced edge is
            // enough to fail.
            worst =
                std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    EXPECT_LE(worst, 2) << "largest channel difference between batched and separate draws";
    EXPECT_TRUE(PixelIs(batched, 340, 240, Rgb{0, 0, 255}));
    // Two blank frames would also match each other; this point lies inside the first picture and
    // rules that out.
    EXPECT_FALSE(PixelIs(batched, 100, 80, kBg)) << "the pictures are drawn at all";
}

TEST(SdlPainterBandTest, ALargePictureRasterisedInBandsMatchesOneMadeWhole) {
    std::vector<std::string> saved = Resources::AssetRoots();
    Resources::SetAssetRoots({kFixtures});
    OffscreenTarget t = CreateOffscreenTarget(800, 400);
    ASSERT_TRUE(t) << SDL_GetError();
    SpritePtr dusk = Resources::LoadSprite("dusk");  // 2:1, opaque, shapes crossing every band
    ASSERT_TRUE(dusk);
    Pixels drawn;
    uint64_t rasters = 0;
    {
        SdlPainter painter(t.renderer, "");
        // A second frame shows that no further raster follows the first.
        for (int frame = 0; frame < 2; ++frame) {
            painter.Clear(kBackground);
            DrawAt(painter, dusk, {0, 0, 800, 400});
        }
        drawn = Pixels::Read(t.renderer);
        // Copied out here because the counters go with the painter at the end of the block.
        rasters = painter.Stats().svgRasterisations;
    }
    DestroyOffscreenTarget(t);
    Resources::SetAssetRoots(saved);
    EXPECT_EQ(rasters, 1u) << "a large picture goes to its own size from its first frame";

    std::ifstream in(kFixtures + "/dusk.svg");
    std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The stream reads straight from the string's memory, so the string has to outlive it.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    // Height 0 leaves the height to the picture's own proportions: 800 wide at 2:1 gives 400,
    // checked below. The loader does not close the stream, so that is done by hand.
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, 800, 0);
    SDL_RWclose(rw);
    ASSERT_NE(raw, nullptr);
    // The picture is opaque, so the raw raster can be compared with drawn pixels without blending
    // in the background.
    Pixels whole = Pixels::From(raw);
    SDL_FreeSurface(raw);
    ASSERT_EQ(whole.h, 400);
    int worst = 0, differ = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 800; ++x) {
            Rgb a = whole.At(x, y), b = drawn.At(x, y);
            int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            worst = std::max(worst, d);
            // Counts pixels that differ at all, while worst keeps the size of the largest
            // difference; a few strong errors and many weak ones are both caught.
            differ += d > 0;
        }
    // Edge pixels may round a little differently where a band starts.
    EXPECT_LE(worst, 32);
    // 3200 of 320000 pixels, one in a hundred.
    EXPECT_LE(differ, 800 * 4) << "at most a few rows' worth of edge pixels differ";
}

struct FillCase {
    const char* name;
    bool flipX;
    float fill;
    Rgb left, right;  // at a quarter and three quarters of the full width
    friend void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }
};

class SdlFillTest : public SdlPainterTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(SdlFillTest, FillDrawsOnlyTheLeftPart) {
    const FillCase& c = GetParam();
    SpritePtr halves = Load("halves");  // red left half, green right half
    Pixels px = Frame([&](Painter& p) {
        ImageDraw d;
        d.sprite = halves.get();
        // Covers x 100 to 300, so the probes at 150 and 250 are its quarter points, and a fill of
        // 0.5 ends at 200.
        d.dstPx = {100, 100, 200, 100};
        d.flipX = c.flipX;
        d.fillX = c.fill;
        p.DrawImage(d);
    });
    EXPECT_TRUE(PixelIs(px, 150, 150, c.left)) << "left quarter";
    EXPECT_TRUE(PixelIs(px, 250, 150, c.right)) << "right quarter";
}

// The flipped case shows the order: the picture is mirrored first and then cut, so the part left
// standing on the left is green. A fill of 0 draws nothing.
INSTANTIATE_TEST_SUITE_P(Cases, SdlFillTest,
                         ::testing::Values(FillCase{"Full", false, 1.f, kRed, kGreen},
                                           FillCase{"Half", false, 0.5f, kRed, kBg},
                                           FillCase{"HalfFlipped", true, 0.5f, kGreen, kBg},
                                           FillCase{"Empty", false, 0.f, kBg, kBg}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlPainterTest, SheetCellDrawsOnlyItsPartOfTheFile) {
    // Works on a copy, because the loaded sprite is shared and changing it would alter the picture
    // for others.
    auto cell = std::make_shared<Sprite>(*Load("halves"));
    cell->sub = {50, 0, 50, 50};  // the green half
    cell->widthPx = cell->heightPx = 50;
    // The cell is given in the file's own pixels, so the file's full size goes along to turn it
    // into a share of a raster of any size.
    cell->fileWidthPx = 100;
    cell->fileHeightPx = 50;
    Pixels px = Frame([&](Painter& p) { DrawAt(p, cell, {100, 100, 100, 100}); });
    // Drawing the whole file would put red at this left-hand point.
    EXPECT_TRUE(PixelIs(px, 110, 110, kGreen));
    EXPECT_TRUE(PixelIs(px, 190, 190, kGreen));
    EXPECT_TRUE(PixelIs(px, 210, 150, kBg));
}

TEST_F(SdlPainterTest, TintAndClipApply) {
    Pixels px = Frame([&](Painter& p) {
        ImageDraw d;
        d.dstPx = {0, 0, 400, 300};
        d.tint = Color(1, 1, 1, 0.5f);
        // The picture covers the whole output, so what is missing on the right is the work of the
        // clip. The pop below keeps it from reaching later draws.
        p.PushClipRect({0, 0, 200, 300});
        p.DrawImage(d);
        p.PopClipRect();
    });
    // Half white over the background, only left of the clip.
    Rgb blended{(255 + kBg.r) / 2, (255 + kBg.g) / 2, (255 + kBg.b) / 2};
    // Expected is 137, 147, 167: half of white and half of 20, 40, 80.
    EXPECT_TRUE(PixelIs(px, 100, 150, blended));
    EXPECT_TRUE(PixelIs(px, 300, 150, kBg));
}

TEST_F(SdlPainterTest, PictureFileGoneAtDrawTimeIsReportedOnce) {
    // Built by hand, since a sprite whose file is missing would not come from a normal load.
    auto ghost = std::make_shared<Sprite>();
    ghost->path = "Ghost/none";
    ghost->file = "/no/such/ghost.svg";
    ghost->isSvg = true;
    ghost->widthPx = ghost->heightPx = 10;
    Log::Capture cap;
    // Three frames try to draw it, so the failure has to be remembered for the error to appear
    // once.
    for (int i = 0; i < 3; ++i) Frame([&](Painter& p) { DrawAt(p, ghost, {0, 0, 50, 50}); });
    EXPECT_EQ(cap.Count(LogLevel::Error, "ghost.svg"), 1);
}

// The disk cache of SVG rasters, with pictures written by the test into a
// scratch asset root ahead of the fixtures.
class SdlRasterCacheTest : public SdlPainterTest {
protected:
    void SetUp() override {
        // Comes first, as it makes the painter that the cache is opened on and sets the roots
        // replaced below.
        SdlPainterTest::SetUp();
        static int counter = 0;
        scratch = fs::temp_directory_path() /
                  ("render-raster-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(scratch);
        fs::create_directories(scratch / "assets");
        cacheDir = (scratch / "cache").string();
        Resources::SetAssetRoots({(scratch / "assets").string(), kFixtures});
        // The cap is 64 MiB, far more than these tests store, so eviction plays no part in the
        // counts.
        ASSERT_TRUE(painter->OpenRasterCache(cacheDir, 64 << 20));
    }
    void TearDown() override {
        // Destroys the painter first, so its cache is gone before the folder is deleted.
        SdlPainterTest::TearDown();
        fs::remove_all(scratch);
    }
    // A 200 x 100 SVG of one colour.
    void WriteBlock(const std::string& name, const char* fill) {
        std::ofstream(scratch / "assets" / (name + ".svg"))
            << "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'><rect width='200' "
               "height='100' fill='"
            << fill << "'/></svg>";
        // Pictures already loaded are remembered by Resources, so without this a rewritten file
        // would go unnoticed.
        Resources::ClearPictureCaches();
    }
    // What the next run of the game sees: a new painter over the same cache folder.
    void NextRun() {
        // Textures and counters start from nothing, so what is found again comes from the folder.
        // The old painter is destroyed only after the new one is built, so both exist for a
        // moment.
        painter = std::make_unique<SdlPainter>(target.renderer, font);
        ASSERT_TRUE(painter->OpenRasterCache(cacheDir, 64 << 20));
    }
    std::vector<fs::path> CacheFiles() const {
        // A folder is listed in no particular order, so tests use the number of files or a folder
        // holding just one.
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(cacheDir)) files.push_back(e.path());
        return files;
    }
    fs::path scratch;
    std::string cacheDir;
};

TEST_F(SdlRasterCacheTest, NextRunDrawsTheSamePixelsWithoutRasterising) {
    SpritePtr halves = Load("halves"), pole = Load("pole");
    auto draw = [&](Painter& p) {
        DrawAt(p, halves, {10, 10, 200, 100});
        DrawAt(p, pole, {300, 20, 40, 200});
    };
    Pixels first = Frame(draw);
    // A first frame makes one stepped raster per picture, and each is written to a file of its
    // own.
    EXPECT_EQ(painter->Stats().svgRasterisations, 2u);
    EXPECT_EQ(painter->Stats().rasterCacheHits, 0u);
    EXPECT_EQ(CacheFiles().size(), 2u);

    NextRun();
    Pixels second = Frame(draw);
    // Steps depend on the drawn size alone, so the new painter asks for the same two rasters and
    // finds both.
    EXPECT_EQ(painter->Stats().svgRasterisations, 0u);
    EXPECT_EQ(painter->Stats().rasterCacheHits, 2u);
    // Compared for equality, not nearness: a slightly changed byte in the stored pixels would
    // show.
    EXPECT_EQ(first.argb, second.argb) << "a cached raster draws exactly as a fresh one";

    // Another raster size is another entry.
    Frame([&](Painter& p) { DrawAt(p, halves, {10, 10, 100, 50}); });
    EXPECT_EQ(painter->Stats().svgRasterisations, 1u);
    EXPECT_EQ(CacheFiles().size(), 3u);
}

TEST_F(SdlRasterCacheTest, AFileInTheOtherChannelOrderDrawsTheSamePixels) {
    // Half transparent on purpose: an opaque picture would not reveal alpha being lost or moved
    // with the channels.
    std::ofstream(scratch / "assets" / "glass.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'><rect width='200' "
           "height='100' fill='#ff0000' fill-opacity='0.5'/></svg>";
    Resources::ClearPictureCaches();
    SpritePtr halves = Load("halves"), glass = Load("glass");
    auto draw = [&](Painter& p) {
        DrawAt(p, halves, {10, 10, 200, 100});
        DrawAt(p, glass, {100, 150, 200, 100});
    };
    const Pixels first = Frame(draw);

    // Each file rewritten with red and blue traded and its format saying so, as a cache
    // written for a window of the other channel order holds it.
    RasterCache cache;
    // A second cache on the painter's folder, so the files can be rewritten through the real Store
    // and stay valid.
    ASSERT_TRUE(cache.Open(cacheDir, 64 << 20));
    const std::vector<fs::path> files = CacheFiles();
    ASSERT_EQ(files.size(), 2u);
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        // The first 36 bytes are enough, as the key ends there; the picture's size and format come
        // from Load.
        uint8_t header[36];
        ASSERT_TRUE(in.read(reinterpret_cast<char*>(header), sizeof header));
        // Reads n bytes, lowest first: 10 00 00 00 in hex gives 16. Going from the last byte down
        // puts the first in the lowest place.
        auto get = [&](int at, int n) {
            uint64_t v = 0;
            for (int i = n - 1; i >= 0; --i) v = (v << 8) | header[at + i];
            return v;
        };
        RasterKey key{get(16, 8), get(24, 8), static_cast<int>(get(32, 4)),
                      static_cast<uint32_t>(get(12, 4))};
        RasterImage image;
        // Also proves the key was read correctly, since any wrong field would make this a miss.
        ASSERT_TRUE(cache.Load(key, image));
        // Trades the first and third byte of each four-byte pixel. Green and alpha keep their
        // places, which fits both formats named below.
        for (size_t i = 0; i < image.Bytes(); i += 4)
            std::swap(image.pixels[i], image.pixels[i + 2]);
        const uint32_t other = image.format == SDL_PIXELFORMAT_ARGB8888 ? SDL_PIXELFORMAT_ABGR8888
                                                                        : SDL_PIXELFORMAT_ARGB8888;
        // The same key, so this replaces the file rather than adding another.
        cache.Store(key, image.width, image.height, other, image.pixels.get(), image.width * 4);
    }

    NextRun();
    const Pixels second = Frame(draw);
    EXPECT_EQ(painter->Stats().svgRasterisations, 0u);
    // Two hits: the other channel order is accepted as it is, neither refused as damage nor drawn
    // anew.
    EXPECT_EQ(painter->Stats().rasterCacheHits, 2u);
    EXPECT_EQ(first.argb, second.argb);
    EXPECT_TRUE(PixelIs(second, 50, 50, kRed));
    // With alpha kept this is about 137, 20, 40; pure red would mean the glass had turned opaque.
    EXPECT_FALSE(PixelIs(second, 200, 200, kRed)) << "the glass still blends";
}

TEST_F(SdlRasterCacheTest, EditedPictureIsRasterisedAfresh) {
    WriteBlock("block", "#ff0000");
    Pixels px = Frame([&](Painter& p) { DrawAt(p, Load("block"), {0, 0, 200, 100}); });
    EXPECT_TRUE(PixelIs(px, 100, 50, kRed));

    WriteBlock("block", "#00ff00");  // same path, same size, new colour
    NextRun();
    px = Frame([&](Painter& p) { DrawAt(p, Load("block"), {0, 0, 200, 100}); });
    // Both colours are seven characters, so the two files are equally long and their hashes alone
    // tell them apart.
    EXPECT_EQ(painter->Stats().svgRasterisations, 1u);
    EXPECT_EQ(painter->Stats().rasterCacheHits, 0u);
    EXPECT_TRUE(PixelIs(px, 100, 50, kGreen));
}

TEST_F(SdlRasterCacheTest, DamagedCacheFileIsReportedOnceAndDrawnAnyway) {
    SpritePtr red = Load("red_rect");
    Frame([&](Painter& p) { DrawAt(p, red, {0, 0, 200, 100}); });
    // One file is expected, which makes taking the first one below unambiguous.
    ASSERT_EQ(CacheFiles().size(), 1u);
    const fs::path file = CacheFiles()[0];
    const uintmax_t whole = fs::file_size(file);
    fs::resize_file(file, whole / 2);  // a disk that filled up, a copy cut short

    NextRun();
    // Starts after the new painter has opened the cache, so the one line counted comes from the
    // draw.
    Log::Capture cap;
    Pixels px = Frame([&](Painter& p) { DrawAt(p, red, {0, 0, 200, 100}); });
    EXPECT_EQ(cap.Count(LogLevel::Warn, file.string()), 1);
    EXPECT_EQ(cap.Lines().size(), 1u);
    // The damaged file counts as a miss, so the picture is made once more and stored again.
    EXPECT_EQ(painter->Stats().svgRasterisations, 1u);
    EXPECT_TRUE(PixelIs(px, 100, 50, kRed));
    EXPECT_EQ(fs::file_size(file), whole) << "written whole again";
    NextRun();
    Frame([&](Painter& p) { DrawAt(p, red, {0, 0, 200, 100}); });
    // The repaired file has to load too, not just have the right length.
    EXPECT_EQ(painter->Stats().rasterCacheHits, 1u);
}

TEST_F(SdlRasterCacheTest, RasterScaleDrawsASmallerTextureAtFullSize) {
    WriteBlock("soft", "#00ff00");
    // A settings file beside the picture, with the same name. It is written after WriteBlock
    // cleared the caches, so they are cleared again for it to be read.
    std::ofstream(scratch / "assets" / "soft.json") << R"({"rasterScale": 0.5})";
    Resources::ClearPictureCaches();
    SpritePtr soft = Load("soft");
    ASSERT_FLOAT_EQ(soft->rasterScale, 0.5f);
    Pixels px = Frame([&](Painter& p) { DrawAt(p, soft, {20, 20, 200, 100}); });
    // 200 x 100 at a scale of 0.5 is 100 x 50, or 20000 bytes, a quarter of the full raster.
    EXPECT_EQ(painter->Stats().textureBytes, 100u * 50u * 4u) << "half the width, half the height";
    // Scaled up, it still covers exactly its rectangle.
    for (auto [x, y] : {std::pair{22, 22}, {120, 70}, {217, 117}})
        EXPECT_TRUE(PixelIs(px, x, y, kGreen));
    for (auto [x, y] : {std::pair{17, 70}, {223, 70}, {120, 17}, {120, 123}})
        EXPECT_TRUE(PixelIs(px, x, y, kBg));
}

TEST(ScreenshotTest, FailureIsReportedNotThrown) {
    Log::Capture cap;
    // No renderer at all must come back as false with a logged error, not as a crash.
    EXPECT_FALSE(SaveScreenshot(nullptr, "/tmp/never.png"));
    EXPECT_EQ(cap.Count(LogLevel::Error, "screenshot"), 1);
    OffscreenTarget t = CreateOffscreenTarget(16, 16);
    ASSERT_TRUE(t);
    EXPECT_FALSE(SaveScreenshot(t.renderer, "/no/such/dir/shot.png"));
    // The same capture is still running, so this is the first error plus the one for the folder
    // that does not exist.
    EXPECT_EQ(cap.Count(LogLevel::Error, "screenshot"), 2);
    DestroyOffscreenTarget(t);
    // Destroying also empties the handle, so a test for a usable target is false afterwards.
    EXPECT_FALSE(t);
}

}  // namespace
