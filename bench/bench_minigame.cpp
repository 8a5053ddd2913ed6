// The collecting game's frame at its peak: the real "L2_GameTans" scene,
// loaded headless as the app loads it (fixed 1/60 s frames, the store in a
// fresh save folder committing every frame, no sound device), with its
// default spawn interval: a wave of 9 coins, diamonds and bombs every frame,
// each falling about 7.5 s, so about 4000 are alive once the rain has filled
// the sky. The finger sweeps the hero from side to side under it, so every
// frame also holds catches: coins and diamonds paid through the balances
// (floating effects, the store's writes), bursts on the hero, bombs taking
// seconds, the camera's shake.
//
// The clock is held still after the fade-in (its timer set far back), or the
// bombs caught would end the game within the measured frames; everything
// else runs as in play. Warm-up: 600 frames (the fade-in, then the rain
// filling the view). BM_CollectingPeak_Logic runs the frame loop and draws
// into a recording painter; BM_CollectingPeak_Rendered draws through the SDL
// painter on the software renderer of the offscreen driver and presents.
// Each reports the mean frame, its share of a 60 fps frame (16.67 ms), the
// 99th percentile and what the frames held.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/ads/ad_service.h"
#include "engine/ads/scripted_ad_service.h"
#include "engine/app/frame_loop.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/font_lookup.h"
#include "engine/render/painter.h"
#include "engine/render/render_world.h"
#include "engine/render/screenshot.h"
#include "engine/render/sdl_painter.h"
#include "engine/resources/sprites.h"
#include "engine/resources/text_resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "frame/save_data.h"
#include "minigames/l2_game_manager.h"
#include "scenes/scenes.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {
constexpr float kDt = 1.f / 60.f;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr int kWarmUpFrames = 600;
constexpr int kDrawnWarmUpFrames = 30;
constexpr int kWidth = 1334, kHeight = 750;

// How a measured frame is drawn: not at all (the draw lists only), through
// SDL's software renderer, or through its OpenGL renderer (here the system's
// software GL, on a phone its GPU).
enum class Draw { Lists, Software, Accelerated };

class Collecting {
public:
    explicit Collecting(Draw draw) {
        const bool rendered = draw != Draw::Lists;
        Log::SetQuiet(true);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
        IMG_Init(IMG_INIT_PNG);
        TTF_Init();
        SceneManager& sm = SceneManager::Get();
        sm.UnloadAll();
        m_saveDir = fs::temp_directory_path() / ("bench_minigame_" + std::to_string(getpid()));
        fs::remove_all(m_saveDir);
        fs::create_directories(m_saveDir);
        Prefs::OpenFile(m_saveDir.string());
        Random::InitState(1);
        Time::Reset();
        Input::Reset();
        Clock::SetFixed({2026, 12, 22, 12, 0, 0});
        Resources::SetDataRoot(IDLE_SOURCE_DIR "/data");
        Resources::SetAssetRoots({IDLE_SOURCE_DIR "/assets", IDLE_BINARY_DIR "/assets"});
        Audio::Init(false);
        Ads::SetService(std::make_unique<ScriptedAdService>());
        if (rendered) {
            m_target = CreateOffscreenTarget(kWidth, kHeight, draw == Draw::Accelerated);
            if (!m_target) return;
            SDL_SetRenderDrawBlendMode(m_target.renderer, SDL_BLENDMODE_BLEND);
            m_sdl = std::make_unique<SdlPainter>(m_target.renderer, FindFont());
            m_sdl->OpenRasterCache((m_saveDir / "cache" / "pictures").string(), 64ull << 20);
            m_painter = m_sdl.get();
        } else {
            m_painter = &m_recording;
        }
        Canvas::SetOutputSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
        scenes::RegisterAll();
        sm.LoadScene("L2_GameTans");
        m_ok = sm.activeName() == "L2_GameTans";
        for (int i = 0; m_ok && i < kWarmUpFrames; ++i) {
            m_draw = i >= kWarmUpFrames - kDrawnWarmUpFrames;
            Frame();
        }
        m_draw = true;
    }

    ~Collecting() {
        SceneManager::Get().UnloadAll();
        SceneManager::Get().ClearRegistry();
        Prefs::Close();
        Ads::SetService(nullptr);
        Clock::UseSystem();
        Input::Reset();
        m_sdl.reset();
        if (m_target) DestroyOffscreenTarget(m_target);
        Audio::Shutdown();
        std::error_code ec;
        fs::remove_all(m_saveDir, ec);
    }

    bool ok() const {
        return m_ok && m_painter && SceneManager::Get().activeName() == "L2_GameTans";
    }
    Scene& scene() const { return *SceneManager::Get().active(); }
    const RecordingPainter& recording() const { return m_recording; }

    struct Split {
        double run = 0, world = 0, ui = 0, present = 0;
    };
    Split Frame() {
        using C = std::chrono::steady_clock;
        // The finger sweeps the whole width every four seconds.
        const float x =
            kWidth * (0.5f + 0.45f * std::sin(static_cast<float>(m_frame) * kDt * 1.57f));
        m_events.clear();
        Input::InputEvent e;
        e.type = m_frame == 0 ? Input::InputEvent::PointerDown : Input::InputEvent::PointerMove;
        e.posPx = {x, kHeight * 0.8f};
        m_events.push_back(e);
        ++m_frame;
        // The clock stands still once the game runs (see the top of the file).
        if (L2_GameManager* gm = L2_GameManager::_instance.Get()) gm->CDTimer = -1e9f;
        Split t;
        auto t0 = C::now();
        RunFrame(kDt, m_events);
        auto t1 = C::now();
        t.run = std::chrono::duration<double>(t1 - t0).count();
        Scene* s = SceneManager::Get().active();
        if (!s || !m_draw) return t;
        m_painter->Clear(Color::Black());
        RenderScene(*s, *m_painter);
        if (m_sdl) SDL_RenderFlush(m_target.renderer);
        auto tw = C::now();
        t.world = std::chrono::duration<double>(tw - t1).count();
        if (EventSystem* es = s->FindSystem<EventSystem>()) es->DrawAll(*m_painter);
        if (m_sdl) SDL_RenderFlush(m_target.renderer);
        auto t2 = C::now();
        t.ui = std::chrono::duration<double>(t2 - tw).count();
        if (m_sdl) {
            SDL_RenderPresent(m_target.renderer);
            t.present = std::chrono::duration<double>(C::now() - t2).count();
        }
        return t;
    }

private:
    fs::path m_saveDir;
    OffscreenTarget m_target;
    std::unique_ptr<SdlPainter> m_sdl;
    RecordingPainter m_recording{{static_cast<float>(kWidth), static_cast<float>(kHeight)}};
    Painter* m_painter = nullptr;
    std::vector<Input::InputEvent> m_events;
    int m_frame = 0;
    bool m_ok = false;
    bool m_draw = true;
};

void Run(benchmark::State& state, Draw draw) {
    const bool rendered = draw != Draw::Lists;
    Collecting game(draw);
    if (!game.ok()) {
        state.SkipWithError("no offscreen renderer or no \"L2_GameTans\" scene");
        return;
    }
    const int startCoin = SaveData::Coin, startDiamond = SaveData::Diamond;
    std::vector<double> frames;
    frames.reserve(static_cast<size_t>(state.max_iterations));
    double run = 0, world = 0, ui = 0, present = 0, objects = 0, drawn = 0;
    for (auto _ : state) {
        Collecting::Split t = game.Frame();
        const double sec = t.run + t.world + t.ui + t.present;
        state.SetIterationTime(sec);
        frames.push_back(sec);
        run += t.run;
        world += t.world;
        ui += t.ui;
        present += t.present;
        objects += static_cast<double>(game.scene().objectCount());
        if (RenderWorld* w = game.scene().FindSystem<RenderWorld>())
            drawn += static_cast<double>(w->lastDrawnCount());
    }
    if (frames.empty()) return;
    const double unit = rendered ? 1e3 : 1e6;
    const char* u = rendered ? "_ms" : "_us";
    auto put = [&](const char* name, double v) {
        state.counters[std::string(name) + u] = v * unit;
    };
    const double n = static_cast<double>(frames.size());
    const double mean = (run + world + ui + present) / n;
    std::sort(frames.begin(), frames.end());
    auto pct = [&](double p) {
        return frames[std::min(frames.size() - 1, static_cast<size_t>(p * n))];
    };
    put("mean", mean);
    put("p50", pct(0.5));
    put("p99", pct(0.99));
    put("max", frames.back());
    put("run", run / n);
    put("draw_world", world / n);
    put("draw_ui", ui / n);
    if (rendered) put("present", present / n);
    state.counters["pct_of_60fps"] = 100.0 * mean * 1e3 / kFrameBudgetMs;
    state.counters["objects"] = objects / n;
    state.counters["sprites_drawn"] = drawn / n;
    state.counters["coins"] = SaveData::Coin - startCoin;
    state.counters["diamonds"] = SaveData::Diamond - startDiamond;
    if (SaveData::Coin == startCoin)
        state.SkipWithError("the hero caught nothing: not the game's peak");
}

// 1200 frames (20 s of rain) without drawing; 180 drawn (3 s), about the
// same wall time on the software renderer.
void BM_CollectingPeak_Logic(benchmark::State& s) {
    Run(s, Draw::Lists);
}
void BM_CollectingPeak_Rendered(benchmark::State& s) {
    Run(s, Draw::Software);
}
void BM_CollectingPeak_RenderedGL(benchmark::State& s) {
    Run(s, Draw::Accelerated);
}
}  // namespace

BENCHMARK(BM_CollectingPeak_Logic)
    ->Iterations(1200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CollectingPeak_Rendered)
    ->Iterations(180)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollectingPeak_RenderedGL)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
