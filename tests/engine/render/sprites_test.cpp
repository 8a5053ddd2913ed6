// Pictures and animations by resource path: SVG and PNG, sidecars, missing
// paths reported once, folders in name order, and the font lookup.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>

#include "engine/core/log.h"
#include "engine/render/font_lookup.h"
#include "engine/resources/sprites.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Checks how sprites, animations and fonts are found by resource path, and how an SVG's text
// yields its size or is stretched to a box. The path tests share one process-wide list of asset
// roots, which the fixture points at the checked-in files and then at a scratch folder. Each such
// test writes its files before its first load, because results and failures are both remembered
// per path. The SVG tests work on strings alone and need neither folder; the stretch tests also
// draw the result and look at its pixels.
const std::string kFixtures = std::string(IDLE_SOURCE_DIR) + "/tests/engine/render/fixtures";

// Fixtures first, then a scratch root the test fills; the previous roots
// come back afterwards.
class SpritesTest : public ::testing::Test {
protected:
    // Saves the current roots before replacing them, so TearDown can put them back. The process id
    // in the folder name keeps test processes running side by side out of each other's files.
    void SetUp() override {
        saved = Resources::AssetRoots();
        scratch = fs::temp_directory_path() / ("render-sprites-" + std::to_string(getpid()));
        // A process id can be reused, so leftovers of an earlier run are cleared first; an old
        // picture here could change which file a path finds.
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        Resources::SetAssetRoots({kFixtures, scratch.string()});
    }
    // gtest also calls this after a failed ASSERT in the test body, so the changed roots do not
    // leak into later tests.
    void TearDown() override {
        Resources::SetAssetRoots(saved);
        fs::remove_all(scratch);
    }
    // Writes a solid opaque green picture under the scratch root, making the parent folders that
    // rel names. ASSERT_EQ needs a function returning void, and a failure leaves only this helper,
    // not the calling test.
    void WritePng(const std::string& rel, int w, int h) {
        fs::create_directories((scratch / rel).parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xFF00FF00u);
        ASSERT_EQ(IMG_SavePNG(s, (scratch / rel).c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }
    void WriteText(const std::string& rel, const std::string& text) {
        fs::create_directories((scratch / rel).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the caller loads it.
        std::ofstream(scratch / rel) << text;
    }
    std::vector<std::string> saved;
    fs::path scratch;
};

TEST_F(SpritesTest, SvgTakesItsSizeFromTheFileAndIsCached) {
    SpritePtr s = Resources::LoadSprite("red_rect");
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->isSvg);
    EXPECT_EQ(s->path, "red_rect");
    EXPECT_EQ(s->file, kFixtures + "/red_rect.svg");
    EXPECT_EQ(s->widthPx, 200);
    EXPECT_EQ(s->heightPx, 100);
    EXPECT_FLOAT_EQ(s->pixelsPerUnit, 100.f);
    EXPECT_EQ(s->pivot, Vec2(0.5f, 0.5f));
    // Pixels over pixels per unit: 200 / 100 = 2 wide and 100 / 100 = 1 high.
    EXPECT_EQ(s->WorldSize(), Vec2(2.f, 1.f));
    // Comparing pointers, not contents, shows that the second load hands back the same object.
    EXPECT_EQ(Resources::LoadSprite("red_rect").get(), s.get());
}

TEST_F(SpritesTest, SidecarSetsPixelsPerUnitAndPivot) {
    SpritePtr s = Resources::LoadSprite("pole");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->widthPx, 40);
    EXPECT_EQ(s->heightPx, 200);
    EXPECT_FLOAT_EQ(s->pixelsPerUnit, 50.f);
    EXPECT_NEAR(s->pivot.x, 0.5f, 1e-6f);
    EXPECT_NEAR(s->pivot.y, 0.1f, 1e-6f);
    // With 50 pixels per unit, 40 x 200 pixels become 0.8 x 4 units.
    EXPECT_EQ(s->WorldSize(), Vec2(0.8f, 4.f));
}

// A bad rasterScale does not fail the load: the sprite arrives with scale 1 and one error is
// logged. The cases bracket the range: 0.0625 and 1 are accepted, 0.01 and 2 are not. A sidecar
// without the key also gives 1, but silently.
TEST_F(SpritesTest, SidecarRasterScaleIsAFractionUpToOne) {
    struct Case {
        const char* json;
        float scale;
        bool error;
    };
    const Case cases[] = {
        {R"({"rasterScale": 0.5})", 0.5f, false},       {R"({"rasterScale": 1})", 1.f, false},
        {R"({"rasterScale": 0.0625})", 0.0625f, false}, {R"({"ppu": 100})", 1.f, false},
        {R"({"rasterScale": 0})", 1.f, true},           {R"({"rasterScale": 0.01})", 1.f, true},
        {R"({"rasterScale": 2})", 1.f, true},           {R"({"rasterScale": "half"})", 1.f, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Every case gets a path of its own, bg0, bg1 and so on, since a repeated path would
        // return the cached sprite of the case before.
        const std::string path = "Soft/bg" + std::to_string(n++);
        WriteText(path + ".svg", "<svg width='40' height='20'></svg>");
        WriteText(path + ".json", c.json);
        // Made inside the loop so that the count below covers this case alone.
        Log::Capture cap;
        SpritePtr s = Resources::LoadSprite(path);
        ASSERT_TRUE(s);
        EXPECT_FLOAT_EQ(s->rasterScale, c.scale);
        EXPECT_EQ(cap.Count(LogLevel::Error, "rasterScale"), c.error ? 1 : 0);
        // The scale leaves the reported size alone: even at 0.5 the width is 40, not 20.
        EXPECT_EQ(s->widthPx, 40) << "the natural size stays";
    }
}

TEST_F(SpritesTest, PngTakesItsPixelSize) {
    WritePng("Coin/coin.png", 30, 20);
    SpritePtr s = Resources::LoadSprite("Coin/coin");
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->isSvg);
    EXPECT_EQ(s->widthPx, 30);
    EXPECT_EQ(s->heightPx, 20);
    EXPECT_EQ(s->file, (scratch / "Coin/coin.png").string());
}

TEST_F(SpritesTest, EarlierRootWinsAndSvgBeatsPngWithinARoot) {
    WritePng("red_rect.png", 5, 5);  // later root: hidden by the fixture SVG
    WritePng("Coin/gem.png", 7, 7);
    WriteText("Coin/gem.svg", "<svg width='9' height='9'></svg>");
    EXPECT_TRUE(Resources::LoadSprite("red_rect")->isSvg);
    SpritePtr gem = Resources::LoadSprite("Coin/gem");
    ASSERT_TRUE(gem);
    EXPECT_TRUE(gem->isSvg);
    // The two files differ in size on purpose: 9 can only come from the SVG, 7 would mean the PNG
    // was read.
    EXPECT_EQ(gem->widthPx, 9);
    // A name with its extension is looked up as given, so the PNG in the later root is found even
    // though LoadSprite("red_rect") picks the SVG.
    EXPECT_EQ(Resources::ResolveAssetFile("red_rect.png"), (scratch / "red_rect.png").string());
    EXPECT_EQ(Resources::ResolveAssetFile("red_rect.svg"), kFixtures + "/red_rect.svg");
    // A file that is in no root resolves to an empty string.
    EXPECT_EQ(Resources::ResolveAssetFile("nothing/here.svg"), "");
}

// The failure is remembered by path: the second load of 404 is null again but adds no error, while
// 405 still gets its own report. The capture has to exist before the first load, the only one that
// logs.
TEST_F(SpritesTest, MissingPathIsNullAndReportedOnce) {
    Log::Capture cap;
    EXPECT_EQ(Resources::LoadSprite("EnemySprites/404"), nullptr);
    EXPECT_EQ(Resources::LoadSprite("EnemySprites/404"), nullptr);
    EXPECT_EQ(cap.Count(LogLevel::Error, "EnemySprites/404"), 1);
    EXPECT_EQ(Resources::LoadSprite("EnemySprites/405"), nullptr);
    EXPECT_EQ(cap.Count(LogLevel::Error, "EnemySprites/405"), 1);
}

// The file exists but gives neither width, height nor viewBox. That is treated like a missing
// file: null both times, one error.
TEST_F(SpritesTest, SvgWithoutSizeIsAnError) {
    WriteText("Bad/nosize.svg", "<svg xmlns='http://www.w3.org/2000/svg'><rect/></svg>");
    Log::Capture cap;
    EXPECT_EQ(Resources::LoadSprite("Bad/nosize"), nullptr);
    EXPECT_EQ(Resources::LoadSprite("Bad/nosize"), nullptr);
    EXPECT_EQ(cap.Count(LogLevel::Error, "Bad/nosize"), 1);
}

TEST_F(SpritesTest, FolderListsPicturesInNaturalNameOrderAcrossRoots) {
    // The scratch root supplies only 3, the fixtures the rest, so the merged list has to be sorted
    // as a whole and not root by root.
    WritePng("Frames/3.png", 30, 10);
    std::vector<SpritePtr> frames = Resources::LoadSpritesUnder("Frames/");
    std::vector<std::string> paths;
    for (const auto& f : frames) paths.push_back(f->path);
    // Numbers compare by value; plain string order would put Frames/10 right after Frames/1.
    EXPECT_EQ(paths, (std::vector<std::string>{"Frames/1", "Frames/2", "Frames/3", "Frames/10"}));
    Log::Capture cap;
    EXPECT_TRUE(Resources::LoadSpritesUnder("NoSuchFolder/").empty());
    EXPECT_TRUE(cap.HasError("NoSuchFolder"));
}

// One SVG text and the size expected from it, where nullopt means that no size can be told. gtest
// finds PrintTo through the argument's type and prints the case name instead of the raw contents.
struct SvgSizeCase {
    const char* name;
    std::string svg;
    std::optional<Vec2> size;
    friend void PrintTo(const SvgSizeCase& c, std::ostream* os) { *os << c.name; }
};

class SvgSizeTest : public ::testing::TestWithParam<SvgSizeCase> {};

TEST_P(SvgSizeTest, NaturalSize) {
    const SvgSizeCase& c = GetParam();
    std::optional<Vec2> got = Resources::SvgNaturalSize(c.svg);
    // Must be fatal: the block below reads c.size whenever got is set, which is valid only if both
    // agree.
    ASSERT_EQ(got.has_value(), c.size.has_value());
    if (got) {
        EXPECT_NEAR(got->x, c.size->x, 1e-3f);
        EXPECT_NEAR(got->y, c.size->y, 1e-3f);
    }
}

// At 96 dpi a point is 96/72 pixels, so 72pt x 36pt is 96 x 48. A viewBox starts with its origin,
// so -5,-5,50,25 is 50 x 25. With width 100 and a 50 x 25 viewBox, the missing height is 100 * 25
// / 50 = 50. The tag inside the comment would give 1 x 1 if it were read, and stroke-width would
// give 3 if names were matched by their ending. The names also become test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, SvgSizeTest,
    ::testing::Values(
        SvgSizeCase{"WidthHeight", R"(<svg width="120" height="80"/>)", Vec2{120, 80}},
        SvgSizeCase{"PixelUnits", R"(<svg width="120px" height='80px'></svg>)", Vec2{120, 80}},
        SvgSizeCase{"PointsAt96Dpi", R"(<svg width="72pt" height="36pt"></svg>)", Vec2{96, 48}},
        SvgSizeCase{"ViewBoxOnly", R"(<svg viewBox="0 0 64 32"></svg>)", Vec2{64, 32}},
        SvgSizeCase{"ViewBoxWithCommas", R"(<svg viewBox="-5,-5,50,25"></svg>)", Vec2{50, 25}},
        SvgSizeCase{"WidthAndViewBoxGiveHeight", R"(<svg width="100" viewBox="0 0 50 25"></svg>)",
                    Vec2{100, 50}},
        SvgSizeCase{"PercentFallsBackToViewBox",
                    R"(<svg width="100%" height="100%" viewBox="0 0 30 10"></svg>)", Vec2{30, 10}},
        SvgSizeCase{"PrologAndCommentsAreSkipped",
                    "<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\" height=\"1\"> -->\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"24\">",
                    Vec2{48, 24}},
        SvgSizeCase{"OtherAttributesEndingInWidthDoNotCount",
                    R"(<svg stroke-width="3" data-height="9" viewBox="0 0 10 20"></svg>)",
                    Vec2{10, 20}},
        SvgSizeCase{"NoSizeAtAll", R"(<svg xmlns="http://www.w3.org/2000/svg"></svg>)",
                    std::nullopt},
        SvgSizeCase{"NotAnSvg", "<html></html>", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A drawing split into a red left half and a green right half, with its
// root tag as each case gives it.
struct SvgStretchCase {
    const char* name;
    std::string root;  // the <svg ...> opening tag
    // The coordinate range the halves are drawn in; it must agree with the viewBox or size in
    // root, or the colours would not meet in the middle.
    float drawingW, drawingH;
    int w, h;  // the box to fill
    friend void PrintTo(const SvgStretchCase& c, std::ostream* os) { *os << c.name; }
};

class SvgStretchTest : public ::testing::TestWithParam<SvgStretchCase> {};

TEST_P(SvgStretchTest, TheDrawingFillsTheWholeBox) {
    const SvgStretchCase& c = GetParam();
    // {0} is half the width and serves as the size of both halves and the start of the second: for
    // 100 x 50, red covers x 0 to 50 and green 50 to 100. The closing tag is added here, so root
    // must be left open.
    const std::string svg = "<?xml version=\"1.0\"?>\n" + c.root +
                            fmt::format(
                                "<rect x=\"0\" y=\"0\" width=\"{0}\" height=\"{1}\" "
                                "fill=\"#ff0000\"/><rect x=\"{0}\" y=\"0\" "
                                "width=\"{0}\" height=\"{1}\" fill=\"#00ff00\"/></svg>",
                                c.drawingW / 2, c.drawingH);
    std::optional<std::string> out = Resources::SvgStretchedTo(svg, c.w, c.h);
    ASSERT_TRUE(out);
    std::optional<Vec2> size = Resources::SvgNaturalSize(*out);
    ASSERT_TRUE(size);
    EXPECT_FLOAT_EQ(size->x, static_cast<float>(c.w));
    EXPECT_FLOAT_EQ(size->y, static_cast<float>(c.h));

    // The stream reads straight from the string's memory without a copy, so out has to outlive the
    // load.
    SDL_RWops* rw = SDL_RWFromConstMem(out->data(), static_cast<int>(out->size()));
    // Height 0 lets SDL_image derive the height from the document's own proportions. The height
    // check below therefore passes only if the stretched text itself has the shape of the box.
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, c.w, 0);
    SDL_RWclose(rw);
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    // Converted to a known format so that each pixel reads as one 0xAARRGGBB value.
    SDL_Surface* px = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    ASSERT_EQ(px->w, c.w);
    ASSERT_EQ(px->h, c.h);
    auto at = [&](int x, int y) {
        // The pitch is in bytes and may include padding, so it is divided by the 4 bytes of a
        // pixel to step whole rows.
        return static_cast<const uint32_t*>(px->pixels)[y * px->pitch / 4 + x];
    };
    // Red to the left edge and the bottom, green to the right edge and the top.
    EXPECT_EQ(at(1, c.h - 2), 0xFFFF0000u);
    // The samples keep a pixel or two away from the edges and the middle seam, where colours may
    // blend. A 100 x 50 drawing that kept its shape in a 60 x 90 box would be only 30 rows high
    // and could not cover both row 1 and row 88.
    EXPECT_EQ(at(c.w / 2 - 2, 1), 0xFFFF0000u);
    EXPECT_EQ(at(c.w / 2 + 2, c.h - 2), 0xFF00FF00u);
    EXPECT_EQ(at(c.w - 2, 1), 0xFF00FF00u);
    SDL_FreeSurface(px);
}

// The second case has no viewBox, so the old 200 x 100 has to become the coordinate range, or a
// new size would only crop or pad the drawing. In the third, the root's own "meet" rule would
// shrink the drawing to 40 x 20 inside 40 x 80 if it stayed in force. The last gives a height but
// no width, so one is replaced and the other added.
INSTANTIATE_TEST_SUITE_P(
    Cases, SvgStretchTest,
    ::testing::Values(
        SvgStretchCase{"ViewBoxTallerThanItsShape",
                       R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 50">)", 100, 50,
                       60, 90},
        SvgStretchCase{"SizeWithoutViewBoxWider",
                       R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">)", 200,
                       100, 300, 60},
        SvgStretchCase{"OwnProportionRuleIsReplaced",
                       R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" )"
                       R"(preserveAspectRatio="xMidYMid meet" viewBox="0 0 100 50">)",
                       100, 50, 40, 80},
        SvgStretchCase{"SingleQuotesAndOtherAttributesKept",
                       R"(<svg id='root' viewBox='0 0 40 20' height='20' )"
                       R"(xmlns='http://www.w3.org/2000/svg'>)",
                       40, 20, 30, 30}),
    [](const auto& info) { return std::string(info.param.name); });

// One reason for refusal at a time: no svg root, a root without any size, and a sound 4 x 4
// drawing with a box of width 0.
TEST(SvgStretchTest, NoRootOrNoSizeOrNoBoxIsRefused) {
    EXPECT_FALSE(Resources::SvgStretchedTo("<html></html>", 10, 10));
    EXPECT_FALSE(Resources::SvgStretchedTo("<svg xmlns='http://www.w3.org/2000/svg'/>", 10, 10));
    EXPECT_FALSE(Resources::SvgStretchedTo("<svg viewBox='0 0 4 4'/>", 0, 10));
}

TEST_F(SpritesTest, SingleClipAnimationIsNamedAfterItsFile) {
    auto anim = Resources::LoadAnimation("Anim/walk");
    ASSERT_TRUE(anim);
    ASSERT_EQ(anim->clips.size(), 1u);
    const AnimationClip& c = anim->clips[0];
    EXPECT_EQ(c.name, "walk");
    EXPECT_EQ(anim->defaultClip, "walk");
    EXPECT_FLOAT_EQ(c.fps, 10.f);
    EXPECT_TRUE(c.loop);
    ASSERT_EQ(c.frames.size(), 3u);
    EXPECT_EQ(c.frames[2]->path, "Frames/10");
    // The .json ending is optional, and both spellings lead to the same cached object.
    EXPECT_EQ(Resources::LoadAnimation("Anim/walk.json").get(), anim.get());
}

TEST_F(SpritesTest, ControllerHasNamedClipsAndADefault) {
    auto anim = Resources::LoadAnimation("Anim/hero");
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->defaultClip, "idle");
    const AnimationClip* idle = anim->Find("idle");
    const AnimationClip* attack = anim->Find("attack");
    // Find returns pointers that are read right below, so both must be set before going on.
    ASSERT_TRUE(idle && attack);
    EXPECT_FLOAT_EQ(idle->fps, 4.f);
    EXPECT_EQ(idle->frames.size(), 2u);
    EXPECT_FALSE(attack->loop);
    EXPECT_EQ(attack->frames.size(), 3u) << "frames given as a folder";
    EXPECT_FLOAT_EQ(attack->Duration(), 0.3f);
}

// Animations follow the same rule as sprites: a failed load is remembered, so two tries give null
// twice and one error.
TEST_F(SpritesTest, MissingOrBrokenAnimationIsNullAndReportedOnce) {
    Log::Capture cap;
    EXPECT_EQ(Resources::LoadAnimation("Anim/none"), nullptr);
    EXPECT_EQ(Resources::LoadAnimation("Anim/none"), nullptr);
    EXPECT_EQ(cap.Count(LogLevel::Error, "Anim/none"), 1);
    EXPECT_EQ(Resources::LoadAnimation("Anim/broken"), nullptr);
    EXPECT_EQ(Resources::LoadAnimation("Anim/broken"), nullptr);
    EXPECT_EQ(cap.Count(LogLevel::Error, "Anim/broken"), 1);
}

// Candidates are tried in list order: missing.ttf is passed over and real.ttf comes back as a full
// path under its root. FindFont without a name reads the "default" list. When no candidate exists
// the result is an empty string and an error naming the path tried.
TEST_F(SpritesTest, FontLookupTakesTheFirstFileThatExists) {
    // Plain text is enough, because the lookup checks that the file exists and does not parse it.
    WriteText("fonts/real.ttf", "not really a font, but it exists");
    WriteText("fonts.json",
              R"({"default": ["fonts/missing.ttf", "fonts/real.ttf"], "title": ["/no/such.ttf"]})");
    EXPECT_EQ(FindFont(), (scratch / "fonts/real.ttf").string());
    Log::Capture cap;
    EXPECT_EQ(FindFont("title"), "");
    EXPECT_EQ(cap.Count(LogLevel::Error, "/no/such.ttf"), 1);
}

TEST_F(SpritesTest, ShippedFontListNamesTheSystemCjkFont) {
    // Replaces the fixture's roots with the real assets; TearDown still restores the saved ones.
    Resources::SetAssetRoots({std::string(IDLE_SOURCE_DIR) + "/assets"});
    std::vector<std::string> c = FontCandidates();
    // Only the list entry is checked, not the file, so the test also passes on machines without
    // that font.
    EXPECT_NE(std::find(c.begin(), c.end(), "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"),
              c.end());
}

}  // namespace
