// The main scene's battle frame: the real "Game" scene, loaded headless as
// the app does (fixed 1/60 s frames, the store in a fresh save folder, no
// sound device, the scripted ad service), with auto attack granted for far
// longer than any run so the hero attacks on his own from the end of the
// fade-in. After 600 frames of warm-up every measured frame holds the
// battle as a player sees it: the hero's attack cycle, the enemy walking
// in, fighting, dying and the next one spawning, the status panels
// refreshed, combat texts and hit effects floating, the coins of each kill
// flying to the panel, tips, and the store's commit of the frame's writes.
//
// Each frame runs through the engine's frame loop (RunFrame), then is drawn
// as the app draws it: the world, then every canvas. BM_BattleFrame_Logic
// draws into a recording painter (the draw lists are built, nothing is
// rasterised); BM_BattleFrame_Rendered draws through the SDL painter on the
// software renderer of the offscreen video driver, as bench_render and a
// headless screenshot do, and presents as a window would. Frames are timed
// one by one and in parts (the frame loop, the world drawn, the canvases
// drawn, the present); the counters give the mean, the median, the 99th
// percentile and the slowest frame, each part's mean, the mean's share of
// a 60 fps frame (16.67 ms), and what the measured frames held.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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
#include "scenes/scenes.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {
constexpr float kDt = 1.f / 60.f;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr int kWarmUpFrames = 600;
constexpr int kDrawnWarmUpFrames = 60;
constexpr int kWidth = 1334, kHeight = 750;
constexpr float kAutoAttackSec = 1e4f;  // far longer than any run

// What the measured frames held, counted between frames (not timed).
struct Census {
    int64_t frames = 0;
    int64_t objects = 0, texts = 0, effects = 0, coins = 0, tips = 0;
    int enemies = 0;  // distinct enemies seen: each kill spawns the next
    uint32_t enemySlot = 0, enemyGen = 0;

    static bool EndsWith(const std::string& s, const char* tail) {
        size_t n = std::char_traits<char>::length(tail);
        return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
    }

    void Take(Scene& s) {
        int t = 0, e = 0, c = 0, tip = 0;
        s.ForEachObject([&](GameObject* g) {
            if (g->IsDestroying()) return;
            const std::string& n = g->name;
            if (!EndsWith(n, "(Clone)")) return;
            if (n == "Enemy(Clone)") {
                if (g->HandleSlot() != enemySlot || g->HandleGeneration() != enemyGen) {
                    enemySlot = g->HandleSlot();
                    enemyGen = g->HandleGeneration();
                    ++enemies;
                }
            } else if (n == "Efft_Text(Clone)") {
                ++t;
            } else if (n == "BGTip(Clone)") {
                ++tip;
            } else if (n.find("Effct(Clone)") != std::string::npos) {
                ++c;
            } else {
                ++e;
            }
        });
        ++frames;
        objects += static_cast<int64_t>(s.objectCount());
        texts += t;
        effects += e;
        coins += c;
        tips += tip;
    }

    // Pictures, texts and the area they cover on screen, in screens.
    int64_t images = 0, textCalls = 0;
    double screens = 0;
    void Draws(const RecordingPainter& p) {
        images += static_cast<int64_t>(p.images.size());
        textCalls += static_cast<int64_t>(p.texts.size());
        for (const ImageDraw& d : p.images) {
            float x0 = std::max(0.f, d.dstPx.x), y0 = std::max(0.f, d.dstPx.y);
            float x1 = std::min<float>(kWidth, d.dstPx.x + d.dstPx.w * d.fillX);
            float y1 = std::min<float>(kHeight, d.dstPx.y + d.dstPx.h);
            if (x1 > x0 && y1 > y0) screens += (x1 - x0) * (y1 - y0) / (double(kWidth) * kHeight);
        }
    }
};

// The game set up as a headless run sets it up, the main scene loaded and
// warmed up. One at a time: the scene manager, the store and the ad service
// are process-wide.
// How a measured frame is drawn: not at all (the draw lists only), through
// SDL's software renderer, or through its OpenGL renderer (here the system's
// software GL, on a phone its GPU).
enum class Draw { Lists, Software, Accelerated };

class Battle {
public:
    explicit Battle(Draw draw) {
        const bool rendered = draw != Draw::Lists;
        Log::SetQuiet(true);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
        IMG_Init(IMG_INIT_PNG);
        TTF_Init();

        SceneManager& sm = SceneManager::Get();
        sm.UnloadAll();
        m_saveDir = fs::temp_directory_path() / ("bench_battle_" + std::to_string(getpid()));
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

        // Auto attack for the whole run: SavaManager reads it when the scene
        // wakes. Not 1e6 s: a float that large does not move by 1/60 s, so the
        // buff's clock would stand still and the store would have nothing to
        // write; at 1e4 s it counts down and is saved every frame, as a real
        // grant is.
        Prefs::SetFloat(SaveData::AutoAttackTimeTag, kAutoAttackSec);
        Prefs::Commit();
        scenes::RegisterAll();
        sm.LoadScene("Game");
        m_ok = sm.activeName() == "Game";
        // Drawing only the last warm-up frames fills the texture and text
        // caches; the frames before only bring the battle to its pace.
        for (int i = 0; m_ok && i < kWarmUpFrames; ++i) {
            m_draw = i >= kWarmUpFrames - kDrawnWarmUpFrames;
            Frame();
        }
        m_draw = true;
    }

    ~Battle() {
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

    bool ok() const { return m_ok && m_painter; }
    // The last frame's draw calls; empty when drawn through SDL.
    const RecordingPainter& recording() const { return m_recording; }
    Scene& scene() const { return *SceneManager::Get().active(); }

    // One frame as the app runs it: the frame loop, then the world and the
    // canvases drawn, then (on screen) presented. Returns the seconds each
    // part took.
    struct Split {
        double run = 0, world = 0, ui = 0, present = 0;
    };
    Split Frame() {
        using C = std::chrono::steady_clock;
        Split t;
        auto t0 = C::now();
        RunFrame(kDt, m_noEvents);
        auto t1 = C::now();
        t.run = std::chrono::duration<double>(t1 - t0).count();
        Scene* s = SceneManager::Get().active();
        if (!s || !m_draw) return t;
        // SDL queues draw calls until the present; flushing after each part
        // makes the software renderer rasterise them there, so the split is
        // honest (the work is the same).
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
    std::vector<Input::InputEvent> m_noEvents;
    bool m_ok = false;
    bool m_draw = true;
};

void Run(benchmark::State& state, Draw draw) {
    const bool rendered = draw != Draw::Lists;
    Battle battle(draw);
    if (!battle.ok()) {
        state.SkipWithError(rendered ? "no offscreen renderer or no \"Game\" scene"
                                     : "no \"Game\" scene");
        return;
    }
    const int startLevel = SaveData::Level;
    const int startCoin = SaveData::Coin;
    Census census;
    std::vector<double> frames;
    frames.reserve(static_cast<size_t>(state.max_iterations));
    double run = 0, world = 0, ui = 0, present = 0;
    for (auto _ : state) {
        Battle::Split t = battle.Frame();
        const double sec = t.run + t.world + t.ui + t.present;
        state.SetIterationTime(sec);
        frames.push_back(sec);
        run += t.run;
        world += t.world;
        ui += t.ui;
        present += t.present;
        census.Take(battle.scene());
        census.Draws(battle.recording());
    }
    if (frames.empty()) return;
    // Figures in the benchmark's unit: milliseconds drawn, microseconds not.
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
    const double cn = static_cast<double>(census.frames);
    state.counters["objects"] = static_cast<double>(census.objects) / cn;
    state.counters["texts"] = static_cast<double>(census.texts) / cn;
    state.counters["effects"] = static_cast<double>(census.effects) / cn;
    state.counters["coin_fx"] = static_cast<double>(census.coins) / cn;
    state.counters["tips"] = static_cast<double>(census.tips) / cn;
    if (!rendered) {
        // Drawn through the recording painter: what the SDL painter gets.
        state.counters["draw_images"] = static_cast<double>(census.images) / cn;
        state.counters["draw_texts"] = static_cast<double>(census.textCalls) / cn;
        state.counters["screens"] = census.screens / cn;
    }
    state.counters["enemies"] = census.enemies;
    state.counters["levels"] = SaveData::Level - startLevel;
    state.counters["coins"] = SaveData::Coin - startCoin;
    if (SaveData::AutoAttackTime <= 0.f || SaveData::AutoAttackTime >= kAutoAttackSec)
        state.SkipWithError("the auto attack buff did not count down");
}

// A fixed number of frames in one call, so the scene is built and warmed up
// once: 3600 frames (a minute of play, several kills) without drawing, 360
// (six seconds of play: the enemy walking in, a fight, often a kill) drawn,
// about five seconds on the software renderer.
void BM_BattleFrame_Logic(benchmark::State& s) {
    Run(s, Draw::Lists);
}
void BM_BattleFrame_Rendered(benchmark::State& s) {
    Run(s, Draw::Software);
}
void BM_BattleFrame_RenderedGL(benchmark::State& s) {
    Run(s, Draw::Accelerated);
}
}  // namespace

BENCHMARK(BM_BattleFrame_Logic)->Iterations(3600)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrame_Rendered)->Iterations(360)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrame_RenderedGL)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
