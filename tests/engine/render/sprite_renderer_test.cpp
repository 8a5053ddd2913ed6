// Where sprite renderers land on screen, the order they draw in, and that
// only what the camera sees reaches the painter.

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"

using namespace eng;

namespace {

// 200 x 100 natural pixels at 100 per unit: 2 x 1 units, 150 x 75 px at the
// reference 1334 x 750 (75 px per unit).
SpritePtr Block(Vec2 pivot = {0.5f, 0.5f}) {
    // Each call makes a fresh sprite, so a test can change or drop one without touching another.
    // The pixel size is filled in by hand, and the expected rectangles in this file all derive
    // from it.
    auto s = std::make_shared<Sprite>();
    s->path = "test/block";
    s->widthPx = 200;
    s->heightPx = 100;
    s->pivot = pivot;
    return s;
}

// One row of the placement table: the transform, pivot and flips that go in, then the draw call
// that must come out. The fields are filled by position, so a new field has to be added to each
// row in the same place.
struct PlacementCase {
    const char* name;
    Vec3 position;
    Vec3 scale;
    float rotationDeg;
    Vec2 pivot;
    bool flipX, flipY;
    // Expected rectangle in pixels, with y growing downwards and x, y at the top left. It is the
    // rectangle before rotation; the angle is checked separately.
    Rect dst;
    // Pivot measured from the top left of dst, not from the screen. The sprite's own pivot counts
    // y from the bottom, so a pivot of y = 0 becomes 75 on a 75 px tall picture.
    Vec2 pivotPx;
    // The flips that reach the painter, which differ from the flips set on the renderer when a
    // scale is negative.
    bool wantFlipX, wantFlipY;
    float wantRotation;
    // GoogleTest finds this through argument-dependent lookup and prints the case name on a
    // failure instead of a dump of the struct's bytes.
    friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
};

class PlacementTest : public ::testing::TestWithParam<PlacementCase> {};

// Builds a scene with one camera and one sprite, renders it into a recorder, and compares the
// single recorded draw with the row. The tolerance of a thousandth of a pixel absorbs float
// rounding in the transform and camera arithmetic.
TEST_P(PlacementTest, ScreenRectFollowsTransformPivotAndFlip) {
    const PlacementCase& c = GetParam();
    Scene s("T");
    s.CreateObject("cam")->AddComponent<Camera>();
    GameObject* go = s.CreateObject("thing");
    go->transform()->localPosition = c.position;
    go->transform()->localScale = c.scale;
    go->transform()->localRotationDeg = c.rotationDeg;
    auto* r = go->AddComponent<SpriteRenderer>(Block(c.pivot));
    r->flipX = c.flipX;
    r->flipY = c.flipY;

    RecordingPainter p({1334, 750});
    RenderScene(s, p);
    // ASSERT rather than EXPECT, because the next line indexes the list and must not run when
    // nothing was drawn.
    ASSERT_EQ(p.images.size(), 1u);
    const ImageDraw& d = p.images[0];
    EXPECT_NEAR(d.dstPx.x, c.dst.x, 1e-3f);
    EXPECT_NEAR(d.dstPx.y, c.dst.y, 1e-3f);
    EXPECT_NEAR(d.dstPx.w, c.dst.w, 1e-3f);
    EXPECT_NEAR(d.dstPx.h, c.dst.h, 1e-3f);
    EXPECT_NEAR(d.pivotPx.x, c.pivotPx.x, 1e-3f);
    EXPECT_NEAR(d.pivotPx.y, c.pivotPx.y, 1e-3f);
    EXPECT_EQ(d.flipX, c.wantFlipX);
    EXPECT_EQ(d.flipY, c.wantFlipY);
    EXPECT_FLOAT_EQ(d.rotationDeg, c.wantRotation);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementTest,
    ::testing::Values(PlacementCase{"AtCameraCentre",
                                    {0, 1, 0},
                                    {1, 1, 1},
                                    0,
                                    {.5f, .5f},
                                    false,
                                    false,
                                    {592, 337.5f, 150, 75},
                                    {75, 37.5f},
                                    false,
                                    false,
                                    0},
                      PlacementCase{"MovedAndStretched",
                                    {2, 0, 0},
                                    {2, 1, 1},
                                    0,
                                    {.5f, .5f},
                                    false,
                                    false,
                                    {667, 412.5f, 300, 75},
                                    {150, 37.5f},
                                    false,
                                    false,
                                    0},
                      PlacementCase{"BottomPivotSitsOnThePosition",
                                    {0, 1, 0},
                                    {1, 1, 1},
                                    0,
                                    {.5f, 0},
                                    false,
                                    false,
                                    {592, 300, 150, 75},
                                    {75, 75},
                                    false,
                                    false,
                                    0},
                      // Mirroring keeps the object's position on the same point of the
                      // picture, so an off-centre pivot mirrors too.
                      PlacementCase{"FlipXMirrorsThePivot",
                                    {0, 1, 0},
                                    {1, 1, 1},
                                    0,
                                    {.25f, 0},
                                    true,
                                    false,
                                    {554.5f, 300, 150, 75},
                                    {112.5f, 75},
                                    true,
                                    false,
                                    0},
                      PlacementCase{"NegativeScaleIsAFlip",
                                    {0, 1, 0},
                                    {-1, 1, 1},
                                    0,
                                    {.25f, 0},
                                    false,
                                    false,
                                    {554.5f, 300, 150, 75},
                                    {112.5f, 75},
                                    true,
                                    false,
                                    0},
                      PlacementCase{"FlipYMirrorsThePivot",
                                    {0, 1, 0},
                                    {1, 1, 1},
                                    0,
                                    {.5f, 0},
                                    false,
                                    true,
                                    {592, 375, 150, 75},
                                    {75, 0},
                                    false,
                                    true,
                                    0},
                      PlacementCase{"NegativeScaleCancelsAFlip",
                                    {0, 1, 0},
                                    {-1, 1, 1},
                                    0,
                                    {.5f, .5f},
                                    true,
                                    false,
                                    {592, 337.5f, 150, 75},
                                    {75, 37.5f},
                                    false,
                                    false,
                                    0},
                      // Counter-clockwise in the world is anticlockwise on screen too,
                      // which the painter's clockwise angle writes as negative.
                      PlacementCase{"RotationIsCounterClockwise",
                                    {0, 1, 0},
                                    {1, 1, 1},
                                    90,
                                    {.5f, .5f},
                                    false,
                                    false,
                                    {592, 337.5f, 150, 75},
                                    {75, 37.5f},
                                    false,
                                    false,
                                    -90}),
    [](const auto& info) { return std::string(info.param.name); });

// The parent's scale acts on the child's offset as well as its size: 1 + 2 * 0.5 puts the child at
// x = 2, and the 150 x 75 px block becomes 300 x 150.
TEST(SpriteRendererTest, ChildFollowsItsParent) {
    Scene s("T");
    s.CreateObject("cam")->AddComponent<Camera>();
    GameObject* parent = s.CreateObject("parent");
    parent->transform()->localPosition = {1, 1, 0};
    parent->transform()->localScale = {2, 2, 1};
    GameObject* child = s.CreateObject("child", parent->transform());
    child->transform()->localPosition = {0.5f, 0, 0};
    child->AddComponent<SpriteRenderer>(Block());
    RecordingPainter p({1334, 750});
    RenderScene(s, p);
    ASSERT_EQ(p.images.size(), 1u);
    // World position (2, 1): 150 px right of centre; size doubled.
    EXPECT_NEAR(p.images[0].dstPx.x, 667 + 150 - 150, 1e-3f);
    EXPECT_NEAR(p.images[0].dstPx.w, 300, 1e-3f);
    EXPECT_NEAR(p.images[0].dstPx.h, 150, 1e-3f);
}

// Draw order is read back from the tint's red channel, unique per renderer.
std::vector<int> DrawOrder(const RecordingPainter& p) {
    std::vector<int> ids;
    // Rounding matters here: an id stored as a tenth in a float may come back slightly low, and a
    // plain cast would then turn 3 into 2.
    for (const auto& d : p.images) ids.push_back(static_cast<int>(std::lround(d.tint.r * 10)));
    return ids;
}

TEST(SpriteRendererTest, DrawsByLayerThenOrderThenCreation) {
    Scene s("T");
    s.CreateObject("cam")->AddComponent<Camera>();
    struct Entry {
        int id, layer, order;
    };
    std::vector<SpriteRenderer*> rs;
    for (Entry sp :
         {Entry{1, 0, 5}, Entry{2, -1, 100}, Entry{3, 0, 5}, Entry{4, 0, -3}, Entry{5, 2, -50}}) {
        auto* r = s.CreateObject("r")->AddComponent<SpriteRenderer>(Block());
        r->color = Color(sp.id / 10.f, 1, 1, 1);
        r->sortingLayer = sp.layer;
        r->sortingOrder = sp.order;
        // Entry n is stored at index n - 1, so rs[0] is id 1, rs[2] is id 3 and rs[3] is id 4 in
        // the steps below.
        rs.push_back(r);
    }
    RecordingPainter p({1334, 750});
    RenderScene(s, p);
    // Layer wins over order: id 2 comes first on layer -1 despite its order of 100, and id 5 comes
    // last on layer 2 despite -50. Within layer 0, id 4 leads with -3, and ids 1 and 3 tie on 5,
    // so the one created first is drawn first.
    EXPECT_EQ(DrawOrder(p), (std::vector<int>{2, 4, 1, 3, 5}));

    // Orders are read every frame, and leaving and rejoining the world
    // keeps a renderer's creation rank.
    rs[0]->sortingOrder = -10;
    rs[2]->gameObject()->SetActive(false);
    rs[2]->gameObject()->SetActive(true);
    rs[3]->SetEnabled(false);
    rs[3]->SetEnabled(true);
    RenderScene(s, p);
    // Layer 0 now holds orders -10, -3 and 5 for ids 1, 4 and 3.
    EXPECT_EQ(DrawOrder(p), (std::vector<int>{2, 1, 4, 3, 5}));
    rs[3]->sortingOrder = 5;
    RenderScene(s, p);
    // Id 4 now ties with id 3 on order 5, and id 3 goes first as the older of the two.
    EXPECT_EQ(DrawOrder(p), (std::vector<int>{2, 1, 3, 4, 5}));
}

TEST(SpriteRendererTest, OnlyActiveEnabledRenderersInViewReachThePainter) {
    Scene s("T");
    s.CreateObject("cam")->AddComponent<Camera>();
    // Returns the renderer so that a single line can add an object and then switch one thing off.
    // The id goes into the red channel, where DrawOrder reads it back.
    auto add = [&](Vec3 pos, int id) {
        GameObject* go = s.CreateObject("r");
        go->transform()->localPosition = pos;
        auto* r = go->AddComponent<SpriteRenderer>(Block());
        r->color = Color(id / 10.f, 1, 1, 1);
        return r;
    };
    add({0, 1, 0}, 1);
    add({30, 1, 0}, 2);    // far right of the view
    // The view is 1334 / 75, about 17.79 units wide, so its right edge is near x = 8.89. This
    // block spans 8.5 to 10.5, and its left edge at pixel 1304.5 is still on screen. Culling by
    // the centre point alone would wrongly lose it.
    add({9.5f, 1, 0}, 3);  // half a sprite inside the right edge
    add({0, 1, 0}, 4)->SetEnabled(false);
    add({0, 1, 0}, 5)->gameObject()->SetActive(false);
    // Only alpha changes, so the red channel would still give the id away if this one were drawn.
    add({0, 1, 0}, 6)->color.a = 0.f;  // fully transparent
    add({0, 1, 0}, 7)->sprite = nullptr;
    GameObject* inactiveParent = s.CreateObject("parent");
    s.CreateObject("child", inactiveParent->transform())->AddComponent<SpriteRenderer>(Block());
    // Deactivated after the child got its renderer, so the child has to drop out through its
    // parent's state alone.
    inactiveParent->SetActive(false);

    RecordingPainter p({1334, 750});
    RenderScene(s, p);
    EXPECT_EQ(DrawOrder(p), (std::vector<int>{1, 3}));
    EXPECT_EQ(s.FindSystem<RenderWorld>()->lastDrawnCount(), 2u);
    // Registered is not the same as drawn. Ids 1, 2, 3, 6 and 7 stay in the list, since being off
    // screen, transparent or without a sprite only skips the draw. The disabled one, the inactive
    // one and the child of the inactive parent are not in it.
    EXPECT_EQ(s.FindSystem<RenderWorld>()->renderers().size(), 5u);
}

TEST(SpriteRendererTest, DestroyedRendererLeavesTheWorld) {
    Scene s("T");
    s.CreateObject("cam")->AddComponent<Camera>();
    GameObject* a = s.CreateObject("a");
    a->AddComponent<SpriteRenderer>(Block());
    s.CreateObject("b")->AddComponent<SpriteRenderer>(Block());
    s.Destroy(a);
    // Run before rendering, so that the draw and the list are checked after the destruction step.
    s.RunTimersAndDestruction(0.f);
    RecordingPainter p({1334, 750});
    RenderScene(s, p);
    EXPECT_EQ(p.images.size(), 1u);
    EXPECT_EQ(s.FindSystem<RenderWorld>()->renderers().size(), 1u);
}

// An overlay that draws nothing and only logs its id, so the shared log shows the order of the
// calls. The log is held by reference and must outlive the overlay.
struct Overlay : OverlayDrawer {
    Overlay(int o, int i, std::vector<int>& log) : order(o), id(i), calls(log) {}
    int OverlayOrder() const override { return order; }
    void DrawOverlay(Painter&) override { calls.push_back(id); }
    int order, id;
    std::vector<int>& calls;
};

TEST(RenderWorldTest, ClearsWithCameraBackgroundThenWorldThenOverlaysByOrder) {
    struct Spy : RecordingPainter {
        using RecordingPainter::RecordingPainter;
        // Counts and keeps the colour, then passes the call on so that the recorder still behaves
        // as usual.
        void Clear(Color c) override {
            cleared = c;
            ++clears;
            RecordingPainter::Clear(c);
        }
        Color cleared;
        int clears = 0;
    };
    Scene s("T");
    Camera* cam = s.CreateObject("cam")->AddComponent<Camera>();
    cam->backgroundColor = Color::Bytes(10, 20, 30);
    std::vector<int> calls;
    Overlay top(10, 1, calls), bottom(-5, 2, calls), alsoTop(10, 3, calls);
    RenderWorld& w = s.System<RenderWorld>();
    w.Register(&top);
    w.Register(&bottom);
    w.Register(&alsoTop);
    // It also keeps its first place: had it moved to the end, the log below would read 2, 3, 1.
    w.Register(&top);  // twice: still drawn once
    Spy p({1334, 750});
    RenderScene(s, p);
    EXPECT_EQ(p.clears, 1);
    EXPECT_EQ(p.cleared, Color::Bytes(10, 20, 30));
    // Lower orders draw first, so -5 leads. The two overlays at 10 follow in the order they were
    // registered.
    EXPECT_EQ(calls, (std::vector<int>{2, 1, 3}));
    w.Unregister(&bottom);
    // The log grows across frames, so it is emptied before the second render.
    calls.clear();
    RenderScene(s, p);
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST(RenderWorldTest, RenderSceneSetsTheCameraScreenSize) {
    Scene s("T");
    Camera* cam = s.CreateObject("cam")->AddComponent<Camera>();
    RecordingPainter p({800, 400});
    RenderScene(s, p);
    // ScreenSize is static, shared by all cameras, and takes its value here from the painter's
    // size.
    EXPECT_EQ(Camera::ScreenSize(), Vec2(800, 400));
    // Pixel (400, 200) is the middle of an 800 x 400 screen, so it maps to the camera's centre
    // height of 1 whatever the screen size.
    EXPECT_NEAR(cam->ScreenToWorldPoint({400, 200}).y, 1.f, 1e-5f);
    // Puts the shared size back for tests that run later in the same process. The checks above are
    // EXPECTs, so this line is reached even when they fail.
    Camera::SetScreenSize({1334, 750});
}

}  // namespace

// Renderers leave the world's list as holes that are closed once they are
// many: through frames of renderers destroyed, disabled, re-enabled and
// made, every frame draws exactly the live ones, and the list counts them.
TEST(SpriteRendererTest, RenderersComingAndGoingOverManyFramesDrawExactlyTheLiveOnes) {
    Scene s("T");
    s.CreateObject("cam")->AddComponent<Camera>();
    // The test's own model of what should be drawn, keyed by id. A map iterates in rising id
    // order, which is also the draw order because sortingOrder equals the id.
    std::map<int, SpriteRenderer*> live;
    int next = 0;
    auto add = [&] {
        const int id = next++;
        GameObject* go = s.CreateObject("r" + std::to_string(id));
        // Spreads the sprites over x = -3 to 3. With half a block on each side they reach at most
        // 4 units from the centre, well inside the view, so culling never affects the counts.
        go->transform()->localPosition = {static_cast<float>(id % 7) - 3.f, 1.f, 0.f};
        auto* r = go->AddComponent<SpriteRenderer>(Block());
        r->sortingOrder = id;
        // Green carries the id in thousandths. 80 renderers at the start and 10 in each of 12
        // frames give ids 0 to 199, so the channel stays below 1.
        r->color = Color(1, id / 1000.f, 1, 1);
        live[id] = r;
    };
    for (int i = 0; i < 80; ++i) add();
    // Held outside live while disabled, so the destroy loop cannot pick it and the pointer stays
    // valid into the next frame.
    SpriteRenderer* parked = nullptr;
    for (int frame = 0; frame < 12; ++frame) {
        SCOPED_TRACE(frame);
        // Every third live renderer is destroyed, one is parked (disabled)
        // and the last one parked comes back, and a few new ones are made.
        int k = 0;
        for (auto it = live.begin(); it != live.end();) {
            // The remainder shifts with the frame, so the holes fall at different places in the
            // list. In frame 0, positions 0, 3, up to 78 go, which is 27 of 80.
            if (k++ % 3 == frame % 3) {
                s.Destroy(it->second->gameObject());
                // erase returns the next iterator; advancing the erased one would be undefined.
                it = live.erase(it);
            } else {
                ++it;
            }
        }
        if (parked) {
            parked->SetEnabled(true);
            live[parked->sortingOrder] = parked;
        }
        // live is never empty here: it shrinks from 80 and levels out at 30, as each frame
        // destroys a third and adds 10.
        parked = live.begin()->second;
        parked->SetEnabled(false);
        live.erase(live.begin());
        for (int i = 0; i < 10; ++i) add();
        s.RunTimersAndDestruction(0.f);
        s.StepSystems(1.f / 60.f);

        RecordingPainter p({1334, 750});
        RenderScene(s, p);
        std::vector<int> drawn, want;
        for (const auto& d : p.images)
            drawn.push_back(static_cast<int>(std::lround(d.tint.g * 1000)));
        for (const auto& [id, r] : live) want.push_back(id);
        // Compares ids and order together, so a missing, extra, repeated or misplaced draw fails.
        EXPECT_EQ(drawn, want);
        // Holes must not be counted. After frame 0 the size is 80 - 27 - 1 + 10 = 62, with the
        // parked renderer left out.
        EXPECT_EQ(s.FindSystem<RenderWorld>()->renderers().size(), live.size());
    }
}
