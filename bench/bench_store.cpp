// What preference writes cost a frame, on a real file: ten writes committed
// once per frame (what the app loop does) against the same ten writes each
// committed on its own; the same frames for a whole long scene with the
// background checkpointer keeping the log short, and how long the log gets.
// Also the costs kept out of gameplay frames: a checkpoint after a stretch of
// play, and opening the file at startup.

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"

namespace {

constexpr int kWritesPerFrame = 10;
// About ten seconds of play at 60 fps. The game checkpoints at scene changes; without them the
// log would grow for the whole run and slow every later commit.
constexpr int kFramesPerCheckpoint = 600;

class ScratchDir {
public:
    ScratchDir() {
        std::string templ =
            (std::filesystem::temp_directory_path() / "bench-prefs-XXXXXX").string();
        if (mkdtemp(templ.data())) m_path = templ;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

const std::vector<std::string>& Keys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (int i = 0; i < kWritesPerFrame; ++i) k.push_back(fmt::format("unit{}.hp", i));
        return k;
    }();
    return keys;
}

bool Open(benchmark::State& state, eng::PrefsStore& store, const ScratchDir& dir) {
    eng::Log::SetQuiet(true);
    if (dir.Path().empty() || !store.OpenFile(dir.Path())) {
        state.SkipWithError("cannot open a store in the temp dir");
        return false;
    }
    return true;
}

// Values change every frame: SQLite skips rewriting a row whose value is unchanged, which
// would make the numbers look better than a real frame. The background checkpointer is off in
// these two and in BM_CheckpointAfterPlay: with frames back to back it would hold most commits
// for the next frame, and the figures would no longer be the cost of a commit (BM_LongScene
// measures frames with it).
void BM_FrameOneCommit(benchmark::State& state) {
    ScratchDir dir;
    eng::PrefsStore store;
    store.SetWalPagesPerCheckpoint(0);
    if (!Open(state, store, dir)) return;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (const std::string& key : Keys()) store.SetInt(key, frame);
        if (!store.Commit()) state.SkipWithError("commit failed");
        if (frame % kFramesPerCheckpoint == 0) {
            state.PauseTiming();
            store.Checkpoint();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * kWritesPerFrame);
}
BENCHMARK(BM_FrameOneCommit)->Unit(benchmark::kMicrosecond);

void BM_FrameCommitPerWrite(benchmark::State& state) {
    ScratchDir dir;
    eng::PrefsStore store;
    store.SetWalPagesPerCheckpoint(0);
    if (!Open(state, store, dir)) return;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (const std::string& key : Keys()) {
            store.SetInt(key, frame);
            if (!store.Commit()) state.SkipWithError("commit failed");
        }
        if (frame % kFramesPerCheckpoint == 0) {
            state.PauseTiming();
            store.Checkpoint();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * kWritesPerFrame);
}
BENCHMARK(BM_FrameCommitPerWrite)->Unit(benchmark::kMicrosecond);

// One scene of kSceneFrames frames, each changing the running timers, and no scene change to
// checkpoint at: only the background checkpointer keeps the log short. Arguments: log pages
// per background pass (0: no checkpointer, the log grows for the whole scene), and
// microseconds of other frame work between commits, spent busy and left out of the timing
// (0: frames back to back, the hardest case for the log's bound). The time is what Commit()
// costs the frame, held-back frames included; the counters say how long the log got, how
// many commits were held back for the next frame, and the spread of the commits that wrote.
constexpr int kSceneFrames = 20000;

void BM_LongScene(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    ScratchDir dir;
    eng::PrefsStore store;
    store.SetWalPagesPerCheckpoint(static_cast<int>(state.range(0)));
    if (!Open(state, store, dir)) return;
    const std::string wal = store.FilePath() + "-wal";
    const auto otherWork = std::chrono::microseconds(state.range(1));
    std::vector<double> writtenUs;
    writtenUs.reserve(kSceneFrames);
    uintmax_t largestLog = 0;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (const std::string& key : Keys()) store.SetInt(key, frame);
        const Clock::time_point start = Clock::now();
        if (!store.Commit()) state.SkipWithError("commit failed");
        const std::chrono::duration<double> spent = Clock::now() - start;
        state.SetIterationTime(spent.count());
        if (!store.HasPendingChanges()) writtenUs.push_back(spent.count() * 1e6);

        std::error_code ec;
        largestLog = std::max(largestLog, std::filesystem::file_size(wal, ec));
        for (const Clock::time_point until = Clock::now() + otherWork; Clock::now() < until;) {
        }
    }
    std::sort(writtenUs.begin(), writtenUs.end());
    auto percentile = [&](double p) {
        return writtenUs.empty() ? 0.0 : writtenUs[static_cast<size_t>(p * (writtenUs.size() - 1))];
    };
    state.counters["wal_max_KiB"] = static_cast<double>(largestLog) / 1024.0;
    state.counters["held"] = store.HeldCommits();
    state.counters["p50_us"] = percentile(0.5);
    state.counters["p99_us"] = percentile(0.99);
    state.counters["max_us"] = percentile(1.0);
    if (eng::WalCheckpointer* c = store.BackgroundCheckpointer()) {
        c->WaitUntilIdle();
        const eng::WalCheckpointer::Stats stats = c->GetStats();
        state.counters["passes"] = stats.passes;
        state.counters["restarts"] = stats.restarts;
    }
}
BENCHMARK(BM_LongScene)
    ->Args({0, 0})
    ->Args({eng::kDefaultWalPagesPerCheckpoint, 0})
    ->Args({eng::kDefaultWalPagesPerCheckpoint, 1000})
    ->Iterations(kSceneFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The checkpoint a scene change pays after kFramesPerCheckpoint frames of play.
void BM_CheckpointAfterPlay(benchmark::State& state) {
    ScratchDir dir;
    eng::PrefsStore store;
    store.SetWalPagesPerCheckpoint(0);
    if (!Open(state, store, dir)) return;
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int f = 0; f < kFramesPerCheckpoint; ++f) {
            ++frame;
            for (const std::string& key : Keys()) store.SetInt(key, frame);
            store.Commit();
        }
        state.ResumeTiming();
        if (!store.Checkpoint()) state.SkipWithError("checkpoint failed");
    }
}
BENCHMARK(BM_CheckpointAfterPlay)->Unit(benchmark::kMicrosecond);

// Startup: open with every check (integrity_check, schema, rows), checkpoint, rotating backup.
void BM_OpenFile(benchmark::State& state) {
    ScratchDir dir;
    {
        eng::PrefsStore seed;
        if (!Open(state, seed, dir)) return;
        for (int i = 0; i < state.range(0); ++i)
            seed.SetString(fmt::format("key{}", i), std::string(40, 'v'));
    }
    for (auto _ : state) {
        eng::PrefsStore store;
        if (!store.OpenFile(dir.Path())) state.SkipWithError("open failed");
        state.PauseTiming();
        store.Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenFile)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
