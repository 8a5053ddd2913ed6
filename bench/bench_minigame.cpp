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
//
// The storm is the old default of the scene, a wave every frame, set here
// whatever the scene's own spawn interval: the benchmark keeps measuring the
// same load when the game's tuning changes. BM_CollectingScale runs the
// logic at 1x, 2x, 4x and 8x that storm (more waves a frame, from the
// scene's own templates) and reports how the cost grows with the count.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bench/scene_bench.h"
#include "engine/core/random.h"
#include "engine/render/render_world.h"
#include "engine/resources/templates.h"
#include "frame/save_data.h"
#include "minigames/l2_game_manager.h"
#include "minigames/mini_game_rules.h"

using namespace eng;
using namespace scenebench;

namespace {
constexpr int kWarmUpFrames = 600;
constexpr int kDrawnWarmUpFrames = 30;
// The old default spawn interval: a wave of 9 every frame.
constexpr float kStormSpawnSec = 0.0001f;

// The collecting game loaded as a headless run loads it and warmed up to
// its peak, the finger on the screen.
class Collecting {
public:
    /// `waves`: waves of the storm each frame (1 is the storm itself).
    explicit Collecting(Draw draw, int waves = 1)
        : m_bench("bench_minigame", draw), m_waves(waves) {
        m_ok = m_bench.Load("L2_GameTans");
        for (int i = 0; m_ok && i < kWarmUpFrames; ++i)
            Step(i >= kWarmUpFrames - kDrawnWarmUpFrames);
    }

    bool ok() const { return m_ok && SceneManager::Get().activeName() == "L2_GameTans"; }
    Scene& scene() const { return m_bench.scene(); }
    FrameSplit Frame() { return Step(true); }

private:
    FrameSplit Step(bool draw) {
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
        if (L2_GameManager* gm = L2_GameManager::_instance.Get()) {
            gm->CDTimer = -1e9f;
            gm->EnemySpownRate = kStormSpawnSec;
            // The extra waves, as the scene's spawner makes its own.
            Scene& s = m_bench.scene();
            for (int i = 0; i < (m_waves - 1) * L2_GameManager::kWaveSize; ++i) {
                const size_t index = static_cast<size_t>(minigames::PickIndex());
                const Vec3 at = gm->DrawSpawnPoint();
                if (index < gm->Enemys.size()) Templates::Instantiate(s, gm->Enemys[index], at);
            }
        }
        return m_bench.Frame(m_events, draw);
    }

    SceneBench m_bench;
    std::vector<Input::InputEvent> m_events;
    int m_waves;
    int m_frame = 0;
    bool m_ok = false;
};

void Run(benchmark::State& state, Draw draw) {
    const bool rendered = draw != Draw::Lists;
    Collecting game(draw);
    if (!game.ok()) {
        state.SkipWithError("no offscreen renderer or no \"L2_GameTans\" scene");
        return;
    }
    const int startCoin = SaveData::Coin, startDiamond = SaveData::Diamond;
    FrameTimes times(state);
    double objects = 0, drawn = 0, n = 0;
    for (auto _ : state) {
        times.Add(game.Frame());
        n += 1;
        objects += static_cast<double>(game.scene().objectCount());
        if (RenderWorld* w = game.scene().FindSystem<RenderWorld>())
            drawn += static_cast<double>(w->lastDrawnCount());
    }
    if (n == 0) return;
    times.Report(rendered);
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

// The logic's cost at 1x, 2x, 4x and 8x the storm, each warmed up to its own
// peak, 300 frames timed: the counters give each mean frame loop (us of the
// thread's CPU time: the rules, physics, view tests and destruction; without
// the draw lists, whose sort is n log n by nature), the whole frame with the
// draw lists (wall time), the objects alive, and the 8x/1x ratio of the loop
// against the goal of 9 (linear would be 8). On a machine shared with other
// work the caches are shared too, and one pass of the four can be off by a
// factor of two; the four are played three times over and each figure is
// the median of its three.
void BM_CollectingScale(benchmark::State& state) {
    constexpr int kTimed = 300;
    constexpr int kRounds = 3;
    const int scales[] = {1, 2, 4, 8};
    double runUs[4][kRounds] = {}, totalUs[4][kRounds] = {}, objects[4] = {};
    auto median = [](double(&v)[kRounds]) {
        double s[kRounds];
        std::copy(std::begin(v), std::end(v), s);
        std::sort(std::begin(s), std::end(s));
        return s[kRounds / 2];
    };
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            for (int k = 0; k < 4; ++k) {
                Collecting game(Draw::Lists, scales[k]);
                if (!game.ok()) {
                    state.SkipWithError("no \"L2_GameTans\" scene");
                    return;
                }
                double run = 0, total = 0;
                for (int i = 0; i < kTimed; ++i) {
                    const FrameSplit t = game.Frame();
                    run += t.runCpu;
                    total += t.total();
                }
                runUs[k][round] = run / kTimed * 1e6;
                totalUs[k][round] = total / kTimed * 1e6;
                objects[k] = static_cast<double>(game.scene().objectCount());
            }
        }
        state.SetIterationTime(median(runUs[3]) * 1e-6);
    }
    for (int k = 0; k < 4; ++k) {
        const std::string x = std::to_string(scales[k]) + "x";
        state.counters["run_us_" + x] = median(runUs[k]);
        state.counters["with_lists_us_" + x] = median(totalUs[k]);
        state.counters["objects_" + x] = objects[k];
    }
    state.counters["ratio_8x_to_1x"] = median(runUs[3]) / median(runUs[0]);
    state.counters["ratio_8x_to_1x_with_lists"] = median(totalUs[3]) / median(totalUs[0]);
    state.counters["goal_ratio"] = 9;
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
    ->Iterations(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollectingScale)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
