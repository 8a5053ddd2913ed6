#pragma once
// What the benchmarks of real scenes share: the game set up as a headless
// run sets it up (offscreen video, no sound device, a fresh store in a temp
// folder that commits every frame, seeded random, a fixed clock, scripted
// ads), a painter for the chosen way of drawing, one frame as the app runs
// it timed part by part, and the frame-time figures every such benchmark
// reports. One at a time: the scene manager, the store and the ad service
// are process-wide.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ad_service.h"
#include "engine/ads/scripted_ad_service.h"
#include "engine/app/frame_loop.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/font_lookup.h"
#include "engine/render/frames_in_flight.h"
#include "engine/render/painter.h"
#include "engine/render/render_world.h"
#include "engine/render/screenshot.h"
#include "engine/render/sdl_painter.h"
#include "engine/resources/sprites.h"
#include "engine/resources/text_resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "scenes/scenes.h"

namespace scenebench {

inline constexpr float kDt = 1.f / 60.f;
inline constexpr double kFrameBudgetMs = 1000.0 / 60.0;
inline constexpr int kWidth = 1334, kHeight = 750;

// How a measured frame is drawn: not at all (the draw lists only), through
// SDL's software renderer, or through its OpenGL renderer (here the system's
// software GL, on a phone its GPU).
enum class Draw { Lists, Software, Accelerated };

// The seconds each part of a frame took. `runCpu` is the frame loop's time
// on the CPU (its thread's clock): on a machine shared with other work the
// wall time also holds the waits for a core, which a ratio between two runs
// must not pick up.
struct FrameSplit {
    double run = 0, world = 0, ui = 0, present = 0, runCpu = 0;
    double total() const { return run + world + ui + present; }
};

inline double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

class SceneBench {
public:
    SceneBench(const std::string& tag, Draw draw) : m_rendered(draw != Draw::Lists) {
        namespace fs = std::filesystem;
        eng::Log::SetQuiet(true);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
        IMG_Init(IMG_INIT_PNG);
        TTF_Init();
        eng::SceneManager::Get().UnloadAll();
        m_saveDir = fs::temp_directory_path() / (tag + "_" + std::to_string(getpid()));
        fs::remove_all(m_saveDir);
        fs::create_directories(m_saveDir);
        eng::Prefs::OpenFile(m_saveDir.string());
        eng::Random::InitState(1);
        eng::Time::Reset();
        eng::Input::Reset();
        eng::Clock::SetFixed({2026, 12, 22, 12, 0, 0});
        eng::Resources::SetDataRoot(IDLE_SOURCE_DIR "/data");
        eng::Resources::SetAssetRoots({IDLE_SOURCE_DIR "/assets", IDLE_BINARY_DIR "/assets"});
        eng::Audio::Init(false);
        eng::Ads::SetService(std::make_unique<eng::ScriptedAdService>());
        if (m_rendered) {
            m_target = eng::CreateOffscreenTarget(kWidth, kHeight, draw == Draw::Accelerated);
            if (!m_target) return;
            SDL_SetRenderDrawBlendMode(m_target.renderer, SDL_BLENDMODE_BLEND);
            m_sdl = std::make_unique<eng::SdlPainter>(m_target.renderer, eng::FindFont());
            m_sdl->OpenRasterCache((m_saveDir / "cache" / "pictures").string(), 64ull << 20);
            m_painter = m_sdl.get();
            // As the app presents: the GPU at most a couple of frames behind.
            m_inFlight = std::make_unique<eng::FramesInFlight>(m_target.renderer);
        } else {
            m_painter = &m_recording;
        }
        eng::Canvas::SetOutputSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
    }

    ~SceneBench() {
        eng::SceneManager::Get().UnloadAll();
        eng::SceneManager::Get().ClearRegistry();
        eng::Prefs::Close();
        eng::Ads::SetService(nullptr);
        eng::Clock::UseSystem();
        eng::Input::Reset();
        if (m_log) std::fclose(m_log);
        m_inFlight.reset();
        m_sdl.reset();
        if (m_target) eng::DestroyOffscreenTarget(m_target);
        eng::Audio::Shutdown();
        std::error_code ec;
        std::filesystem::remove_all(m_saveDir, ec);
    }

    SceneBench(const SceneBench&) = delete;
    SceneBench& operator=(const SceneBench&) = delete;

    /// Registers every scene and loads `scene`; false when there is no
    /// painter or the scene did not load. Saved values written to the store
    /// before this are what the scene wakes up with.
    bool Load(const std::string& scene) {
        if (!m_painter) return false;
        scenes::RegisterAll();
        eng::SceneManager::Get().LoadScene(scene);
        return eng::SceneManager::Get().activeName() == scene;
    }

    bool rendered() const { return m_rendered; }
    eng::Scene& scene() const { return *eng::SceneManager::Get().active(); }
    /// The last frame's draw calls; empty when drawn through SDL.
    const eng::RecordingPainter& recording() const { return m_recording; }

    /// One frame as the app runs it: the frame loop with `events`, then, when
    /// `draw`, the world and the canvases drawn and (through SDL) presented.
    FrameSplit Frame(const std::vector<eng::Input::InputEvent>& events, bool draw) {
        using C = std::chrono::steady_clock;
        FrameSplit t;
        const double cpu0 = ThreadCpuSeconds();
        auto t0 = C::now();
        eng::RunFrame(kDt, events);
        auto t1 = C::now();
        t.runCpu = ThreadCpuSeconds() - cpu0;
        t.run = std::chrono::duration<double>(t1 - t0).count();
        eng::Scene* s = eng::SceneManager::Get().active();
        if (!s || !draw) return t;
        // SDL queues draw calls until the present; flushing after each part
        // makes the renderer rasterise them there, so the split is honest
        // (the work is the same).
        m_painter->Clear(eng::Color::Black());
        eng::RenderScene(*s, *m_painter);
        if (m_sdl) SDL_RenderFlush(m_target.renderer);
        auto tw = C::now();
        t.world = std::chrono::duration<double>(tw - t1).count();
        if (eng::EventSystem* es = s->FindSystem<eng::EventSystem>()) es->DrawAll(*m_painter);
        if (m_sdl) SDL_RenderFlush(m_target.renderer);
        auto t2 = C::now();
        t.ui = std::chrono::duration<double>(t2 - tw).count();
        if (m_sdl) {
            SDL_RenderPresent(m_target.renderer);
            if (m_inFlight) m_inFlight->AfterPresent();
            t.present = std::chrono::duration<double>(C::now() - t2).count();
        }
        LogFrame(t);
        return t;
    }

private:
    // With IDLE_FRAME_LOG set to a file, each drawn frame writes a line: its
    // index, its parts in ms, and what the painter made in it (rasters,
    // texts, loads, evictions), to find what the slow frames hold.
    void LogFrame(const FrameSplit& t) {
        if (!m_sdl) return;
        if (!m_logTried) {
            m_logTried = true;
            if (const char* path = std::getenv("IDLE_FRAME_LOG")) m_log = std::fopen(path, "w");
            if (m_log)
                std::fprintf(m_log,
                             "frame total run world ui present svg cachehit png text evict "
                             "tex_bytes\n");
        }
        if (!m_log) return;
        const eng::SdlPainter::CacheStats s = m_sdl->Stats();
        std::fprintf(
            m_log, "%d %.3f %.3f %.3f %.3f %.3f %llu %llu %llu %llu %llu %zu\n", m_logFrame++,
            t.total() * 1e3, t.run * 1e3, t.world * 1e3, t.ui * 1e3, t.present * 1e3,
            static_cast<unsigned long long>(s.svgRasterisations - m_last.svgRasterisations),
            static_cast<unsigned long long>(s.rasterCacheHits - m_last.rasterCacheHits),
            static_cast<unsigned long long>(s.pngLoads - m_last.pngLoads),
            static_cast<unsigned long long>(s.textRenders - m_last.textRenders),
            static_cast<unsigned long long>(s.evictions - m_last.evictions), s.textureBytes);
        m_last = s;
    }

    bool m_rendered;
    bool m_logTried = false;
    std::FILE* m_log = nullptr;
    int m_logFrame = 0;
    eng::SdlPainter::CacheStats m_last;
    std::filesystem::path m_saveDir;
    eng::OffscreenTarget m_target;
    std::unique_ptr<eng::SdlPainter> m_sdl;
    std::unique_ptr<eng::FramesInFlight> m_inFlight;
    eng::RecordingPainter m_recording{{static_cast<float>(kWidth), static_cast<float>(kHeight)}};
    eng::Painter* m_painter = nullptr;
};

/// The measured frames of one benchmark, and the figures they report: the
/// mean, p50, p99 and max frame, each part's mean (milliseconds when drawn,
/// microseconds when not) and the mean's share of a 60 fps frame.
class FrameTimes {
public:
    explicit FrameTimes(benchmark::State& state) : m_state(state) {
        m_frames.reserve(static_cast<size_t>(state.max_iterations));
    }

    void Add(const FrameSplit& t) {
        m_state.SetIterationTime(t.total());
        m_frames.push_back(t.total());
        m_runs.push_back(t.run);
        m_runCpus.push_back(t.runCpu);
        m_sum.runCpu += t.runCpu;
        m_sum.run += t.run;
        m_sum.world += t.world;
        m_sum.ui += t.ui;
        m_sum.present += t.present;
    }

    void Report(bool rendered) {
        if (m_frames.empty()) return;
        const double unit = rendered ? 1e3 : 1e6;
        const char* u = rendered ? "_ms" : "_us";
        auto put = [&](const char* name, double v) {
            m_state.counters[std::string(name) + u] = v * unit;
        };
        const double n = static_cast<double>(m_frames.size());
        const double mean = m_sum.total() / n;
        std::sort(m_frames.begin(), m_frames.end());
        auto pct = [&](double p) {
            return m_frames[std::min(m_frames.size() - 1, static_cast<size_t>(p * n))];
        };
        put("mean", mean);
        put("p50", pct(0.5));
        put("p99", pct(0.99));
        put("max", m_frames.back());
        put("run", m_sum.run / n);
        // The frame loop alone (the rules, physics, view tests, destruction):
        // wall and CPU time of the thread, each with its 99th percentile.
        std::sort(m_runs.begin(), m_runs.end());
        std::sort(m_runCpus.begin(), m_runCpus.end());
        auto pctOf = [&](const std::vector<double>& v, double p) {
            return v[std::min(v.size() - 1, static_cast<size_t>(p * n))];
        };
        put("run_p99", pctOf(m_runs, 0.99));
        put("run_cpu", m_sum.runCpu / n);
        put("run_cpu_p99", pctOf(m_runCpus, 0.99));
        put("draw_world", m_sum.world / n);
        put("draw_ui", m_sum.ui / n);
        if (rendered) put("present", m_sum.present / n);
        m_state.counters["pct_of_60fps"] = 100.0 * mean * 1e3 / kFrameBudgetMs;
    }

private:
    benchmark::State& m_state;
    std::vector<double> m_frames, m_runs, m_runCpus;
    FrameSplit m_sum;
};

}  // namespace scenebench
