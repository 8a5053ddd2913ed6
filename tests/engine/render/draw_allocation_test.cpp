// Once warmed up, a frame of view tests and drawing makes no heap
// allocation: the draw loop runs 60 times a second with thousands of
// sprites. Counted by replacing the global operator new of the test binary;
// counting is off except inside the measured frames.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/font_lookup.h"
#include "engine/render/render_world.h"
#include "engine/render/screenshot.h"
#include "engine/render/sdl_painter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/sprites.h"

namespace {
// Atomic because any thread may allocate. Relaxed order is enough, as the counter guards no other
// data.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
// Out of line so the compiler does not pair operator new with free().
[[gnu::noinline]] void* RawAlloc(std::size_t n) {
    // malloc(0) may return null, which operator new would take for running out of memory, so at
    // least one byte is requested.
    return std::malloc(n ? n : 1);
}
[[gnu::noinline]] void RawFree(void* p) {
    std::free(p);
}
}  // namespace

void* operator new(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = RawAlloc(n)) return p;
    throw std::bad_alloc();
}
// Forwards to the single-object form, which does the counting, so an array counts once.
void* operator new[](std::size_t n) {
    return ::operator new(n);
}
// Counted like the throwing form, but failure comes back as null.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    return RawAlloc(n);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept {
    return ::operator new(n, t);
}
// Memory from the operators above comes from malloc, so the delete forms here all end in free;
// leaving one to the library could mix two allocators.
void operator delete(void* p) noexcept {
    RawFree(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    RawFree(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    RawFree(p);
}
void operator delete[](void* p) noexcept {
    RawFree(p);
}
void operator delete(void* p, std::size_t) noexcept {
    RawFree(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    RawFree(p);
}

using namespace eng;

namespace {

// Goes up on entering the view and down on leaving, and gives the view test real callbacks to make
// during the measured frames.
class Counter : public Behaviour {
public:
    void OnBecameVisible() override { ++seen; }
    void OnBecameInvisible() override { --seen; }
    int seen = 0;
};

// Sprites sweep right and wrap around, so some enter and leave the view
// every frame; the pattern repeats every 80 frames.
struct Swarm {
    // Seven sorting orders are dealt out in turn, so creation order is not draw order, and every
    // third object gets a Counter. The transforms belong to the scene, so it must outlive the
    // Swarm's use of them.
    explicit Swarm(Scene& s, SpritePtr sprite, int count) {
        s.CreateObject("cam")->AddComponent<Camera>();
        for (int i = 0; i < count; ++i) {
            GameObject* go = s.CreateObject("mob");
            go->AddComponent<SpriteRenderer>(sprite)->sortingOrder = i % 7;
            if (i % 3 == 0) go->AddComponent<Counter>();
            mobs.push_back(go->transform());
        }
    }
    void Move(int frame) {
        for (size_t i = 0; i < mobs.size(); ++i) {
            // x runs from -20 up to 20, wider than the view. Sprite 0 is at 25 - 20 = 5 in frame
            // 50; in frame 80 it has moved 40, which wraps to 0 and puts it back at -20. y stays
            // between -4 and 5, so only x takes sprites out of view.
            float x =
                std::fmod(static_cast<float>(i) * 0.1f + static_cast<float>(frame) * 0.5f, 40.f) -
                20.f;
            mobs[i]->localPosition = {x, static_cast<float>(i % 10) - 4.f, 0.f};
            mobs[i]->localRotationDeg = static_cast<float>(frame * 3 + i);
        }
    }
    std::vector<Transform*> mobs;
};

// Runs frames from up to but not including to, and returns the allocations made in StepSystems and
// RenderScene. Moving the sprites is left out of the count, and the counter starts at zero on each
// call, so a warm-up does not leak into the measured run.
long CountFrames(Scene& s, Swarm& swarm, Painter& p, int from, int to) {
    g_allocations = 0;
    for (int f = from; f < to; ++f) {
        swarm.Move(f);
        g_counting = true;
        s.StepSystems(1.f / 60.f);
        RenderScene(s, p);
        g_counting = false;
    }
    return g_allocations.load();
}

TEST(DrawAllocationTest, ViewTestAndDrawListAllocateNothingOnceWarm) {
    auto sprite = std::make_shared<Sprite>();
    sprite->widthPx = sprite->heightPx = 50;
    Scene s("Swarm");
    Swarm swarm(s, sprite, 2000);
    RecordingPainter p({1334, 750});
    CountFrames(s, swarm, p, 0, 80);  // one full cycle grows every list to its size
    // Frames 80 to 159 repeat the positions of the warm-up, so no list should need more room than
    // it already has.
    EXPECT_EQ(CountFrames(s, swarm, p, 80, 160), 0);
    // Without this the test would also pass if nothing were drawn.
    EXPECT_GT(s.FindSystem<RenderWorld>()->lastDrawnCount(), 0u);
}

TEST(DrawAllocationTest, SdlPainterFramesAllocateNothingOnceWarm) {
    // The asset roots are shared by the whole binary, so they are kept here and put back at the
    // end.
    std::vector<std::string> saved = Resources::AssetRoots();
    Resources::SetAssetRoots({std::string(IDLE_SOURCE_DIR) + "/tests/engine/render/fixtures",
                              std::string(IDLE_SOURCE_DIR) + "/assets"});
    OffscreenTarget t = CreateOffscreenTarget(320, 180);
    ASSERT_TRUE(t);
    {
        // The inner scope destroys the painter and scene before the renderer they draw with.
        SdlPainter painter(t.renderer, FindFont());
        // Adds text and a partly filled bar to the frame, so those paths are measured too. The
        // string and style are members, built once before counting starts.
        struct Label : OverlayDrawer {
            int OverlayOrder() const override { return 1; }
            void DrawOverlay(Painter& p) override {
                p.DrawText(text, {0, 0, 320, 40}, style);
                ImageDraw bar;
                bar.dstPx = {10, 150, 100, 8};
                bar.fillX = 0.3f;
                p.DrawImage(bar);
            }
            std::string text = "金币 12345 / 第3关";
            TextStyle style;
        } label;
        // Outlined text is included in the measured drawing.
        label.style.outline = true;
        Scene s("Swarm");
        Swarm swarm(s, Resources::LoadSprite("red_rect"), 200);
        s.System<RenderWorld>().Register(&label);
        CountFrames(s, swarm, painter, 0, 80);
        EXPECT_EQ(CountFrames(s, swarm, painter, 80, 160), 0);
        // The render world was given the address of a local, so it is taken out before that local
        // goes.
        s.System<RenderWorld>().Unregister(&label);
    }
    DestroyOffscreenTarget(t);
    Resources::SetAssetRoots(saved);
    // The screen size is static and outlasts this test, so later ones get 1334 x 750 rather than
    // this small target's size.
    Camera::SetScreenSize({1334, 750});
}

}  // namespace
