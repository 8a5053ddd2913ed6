// Cost of a frame of the render module: the view test and draw list for
// 4000 moving sprites (the largest mini-game), and the same frame drawn by
// the SDL painter on a software renderer.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/font_lookup.h"
#include "engine/render/render_world.h"
#include "engine/render/screenshot.h"
#include "engine/render/sdl_painter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/sprites.h"

using namespace eng;

namespace {

// The scene owns the objects and `mobs` only borrows their transforms, so the scene has to outlive
// the swarm; both benchmarks declare it first.
struct Swarm {
    Swarm(Scene& s, SpritePtr sprite, int count) {
        s.CreateObject("cam")->AddComponent<Camera>();
        for (int i = 0; i < count; ++i) {
            GameObject* go = s.CreateObject("mob");
            // Cycling through five orders makes neighbours in creation order differ in sorting
            // order.
            go->AddComponent<SpriteRenderer>(sprite)->sortingOrder = i % 5;
            mobs.push_back(go->transform());
        }
    }
    // Spread over twice the view's width, so about half is culled.
    void Move(int frame) {
        for (size_t i = 0; i < mobs.size(); ++i) {
            // At 4000 sprites the 0.009 spacing fills just under one 36-unit lap, and each frame
            // shifts it by 0.05. The wrap keeps x within -18 to 18: sprite 3000 at frame 200 gives
            // 27 + 10 = 37, wraps to 1 and lands at -17.
            float x = std::fmod(static_cast<float>(i) * 0.009f + static_cast<float>(frame) * 0.05f,
                                36.f) -
                      18.f;
            mobs[i]->localPosition = {x, static_cast<float>(i % 97) * 0.1f - 4.f, 0.f};
        }
    }
    std::vector<Transform*> mobs;
};

void BM_ViewTestAndDrawList(benchmark::State& state) {
    Log::SetQuiet(true);
    auto sprite = std::make_shared<Sprite>();
    sprite->widthPx = sprite->heightPx = 40;
    Scene s("bench");
    Swarm swarm(s, sprite, static_cast<int>(state.range(0)));
    RecordingPainter painter({1334, 750});
    int frame = 0;
    for (auto _ : state) {
        swarm.Move(frame++);
        s.StepSystems(1.f / 60.f);
        RenderScene(s, painter);
        // Keeps the compiler from treating the recorded list as unused.
        benchmark::DoNotOptimize(painter.images.data());
    }
    // Read after the loop, so this is the last frame's count, not an average.
    state.counters["drawn"] = static_cast<double>(s.FindSystem<RenderWorld>()->lastDrawnCount());
}
BENCHMARK(BM_ViewTestAndDrawList)->Arg(4000)->Unit(benchmark::kMicrosecond);

void BM_SoftwareFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    // The final 0 keeps a driver already set in the environment; this has to run before the target
    // is created.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Resources::SetAssetRoots({std::string(IDLE_SOURCE_DIR) + "/tests/engine/render/fixtures",
                              std::string(IDLE_SOURCE_DIR) + "/assets"});
    OffscreenTarget t = CreateOffscreenTarget(1334, 750);
    if (!t) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    {
        // The inner scope destroys the painter, which was given the target's renderer, and the
        // scene before the target goes.
        SdlPainter painter(t.renderer, FindFont());
        Scene s("bench");
        Swarm swarm(s, Resources::LoadSprite("halves"), static_cast<int>(state.range(0)));
        int frame = 0;
        for (auto _ : state) {
            swarm.Move(frame++);
            s.StepSystems(1.f / 60.f);
            RenderScene(s, painter);
            // Drawn inside the loop, so the reported time includes one line of text per frame.
            painter.DrawText("金币 123456", {0, 0, 400, 60}, TextStyle{});
        }
    }
    DestroyOffscreenTarget(t);
}
BENCHMARK(BM_SoftwareFrame)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
