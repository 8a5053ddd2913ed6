// A UI frame of 300 widgets (buttons with labels, images, texts) in the
// headless backend: layout, a hit test of the pointer, and drawing through
// the SDL painter on the offscreen software renderer, with every text a
// cache hit after the first frame. Also the layout and hit test alone.

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/font_lookup.h"
#include "engine/render/sdl_painter.h"
#include "engine/resources/sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using namespace eng;

namespace {
// The constructor builds the whole widget tree, so a benchmark that creates the fixture before its
// loop times only the loop. The struct owns the raw SDL handles; scene is a member, so it is
// destroyed after the destructor body has released them.
struct UiFixture {
    Scene scene{"UiBench"};
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlPainter> painter;
    std::vector<RectTransform*> rects;

    UiFixture() {
        // SDL picks its video driver inside SDL_Init, so the variable has to be set first.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_Init(SDL_INIT_VIDEO);
        TTF_Init();
        window = SDL_CreateWindow("b", 0, 0, 1334, 750, SDL_WINDOW_HIDDEN);
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        painter = std::make_unique<SdlPainter>(renderer, FindFont());
        Canvas::SetOutputSize({1334, 750});
        GameObject* root = scene.CreateObjectWith<RectTransform>("Canvas");
        root->AddComponent<Canvas>();
        // 100 rows of a button (image + label) and an icon: 300 widgets.
        for (int i = 0; i < 100; ++i) {
            auto* btn = static_cast<RectTransform*>(
                scene.CreateObjectWith<RectTransform>(fmt::format("Btn{}", i), root->transform())
                    ->transform());
            btn->SetAnchors({0, 0}, {0, 0});
            btn->SetSizeDelta({120, 60});
            // Ten buttons to a row, 130 apart across and 70 between rows: i = 37 lands at x 980, y
            // 250, and the last one at 1240, 670, within the 1334 x 750 output.
            btn->SetAnchoredPosition({70.f + (i % 10) * 130.f, 40.f + (i / 10) * 70.f});
            btn->gameObject()->AddComponent<Image>()->color = Color::Bytes(80, 60, 140);
            btn->gameObject()->AddComponent<Button>();
            auto* label = static_cast<RectTransform*>(
                scene.CreateObjectWith<RectTransform>("Label", btn)->transform());
            label->SetFill();
            auto* t = label->gameObject()->AddComponent<Text>();
            t->text = fmt::format("购买 {}", i);
            t->fontSize = 24;
            // The label fills its button, so it is kept out of hit testing and the button stays
            // the target.
            t->raycastTarget = false;
            auto* icon = static_cast<RectTransform*>(
                scene.CreateObjectWith<RectTransform>("Icon", btn)->transform());
            icon->SetAnchors({0, 0.5f}, {0, 0.5f});
            icon->SetSizeDelta({30, 30});
            icon->gameObject()->AddComponent<Image>()->color = Color::Bytes(255, 210, 90);
            // Only the buttons are kept; label and icon are their children and follow when one
            // moves.
            rects.push_back(btn);
        }
    }
    ~UiFixture() {
        // The painter was built on this renderer and must go while it still exists; left to member
        // destruction it would outlive it.
        painter.reset();
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
    }
};

void BM_UiFrame_300Widgets(benchmark::State& state) {
    Log::SetQuiet(true);
    UiFixture f;
    auto& es = f.scene.System<EventSystem>();
    int i = 0;
    for (auto _ : state) {
        // Something moves every frame, so layout is really recomputed.
        f.rects[static_cast<size_t>(i % 100)]->SetAnchoredPosition(
            {70.f + (i % 10) * 130.f, 40.f + (i % 7)});
        // The pointer sweeps x from 0 to 1333 at a fixed height, one pixel per iteration;
        // DoNotOptimize keeps the otherwise unused result from being compiled away.
        benchmark::DoNotOptimize(es.RaycastTop({static_cast<float>(i % 1334), 400.f}));
        f.painter->Clear(Color::Black());
        es.DrawAll(*f.painter);
        ++i;
    }
}

void BM_UiLayoutAndHitTest_300Widgets(benchmark::State& state) {
    Log::SetQuiet(true);
    UiFixture f;
    auto& es = f.scene.System<EventSystem>();
    int i = 0;
    for (auto _ : state) {
        // Moves one button per iteration. Its next turn comes 100 iterations later, and 100 % 7 is
        // 2, so the y differs each time: button 25 gets 44 at i = 25 and 46 at i = 125.
        f.rects[static_cast<size_t>(i % 100)]->SetAnchoredPosition(
            {70.f + (i % 10) * 130.f, 40.f + (i % 7)});
        // With no drawing here, every button's rectangle is asked for explicitly, so layout is
        // part of the measured work.
        for (auto* r : f.rects) benchmark::DoNotOptimize(r->CanvasRect());
        benchmark::DoNotOptimize(es.RaycastTop({static_cast<float>(i % 1334), 400.f}));
        ++i;
    }
}
}  // namespace

BENCHMARK(BM_UiFrame_300Widgets)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiLayoutAndHitTest_300Widgets)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
