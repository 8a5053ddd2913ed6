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

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/scene_bench.h"
#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "frame/save_data.h"

using namespace eng;
using namespace scenebench;

namespace {
constexpr int kWarmUpFrames = 600;
constexpr int kDrawnWarmUpFrames = 60;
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

// The main scene loaded as a headless run loads it, with auto attack, and
// warmed up.
class Battle {
public:
    explicit Battle(Draw draw) : m_bench("bench_battle", draw) {
        // Auto attack for the whole run: SavaManager reads it when the scene
        // wakes. Not 1e6 s: a float that large does not move by 1/60 s, so the
        // buff's clock would stand still and the store would have nothing to
        // write; at 1e4 s it counts down and is saved every frame, as a real
        // grant is.
        Prefs::SetFloat(SaveData::AutoAttackTimeTag, kAutoAttackSec);
        Prefs::Commit();
        m_ok = m_bench.Load("Game");
        // Drawing only the last warm-up frames fills the texture and text
        // caches; the frames before only bring the battle to its pace.
        for (int i = 0; m_ok && i < kWarmUpFrames; ++i)
            m_bench.Frame(m_noEvents, i >= kWarmUpFrames - kDrawnWarmUpFrames);
    }

    bool ok() const { return m_ok; }
    const RecordingPainter& recording() const { return m_bench.recording(); }
    Scene& scene() const { return m_bench.scene(); }
    FrameSplit Frame() { return m_bench.Frame(m_noEvents, true); }

private:
    SceneBench m_bench;
    std::vector<Input::InputEvent> m_noEvents;
    bool m_ok = false;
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
    FrameTimes times(state);
    for (auto _ : state) {
        times.Add(battle.Frame());
        census.Take(battle.scene());
        census.Draws(battle.recording());
    }
    if (census.frames == 0) return;
    times.Report(rendered);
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
    ->Iterations(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
