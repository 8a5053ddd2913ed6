// What preference writes cost a frame, on a real file: ten writes committed
// once per frame (what the app loop does) against the same ten writes each
// committed on its own. Also the costs kept out of gameplay frames: a
// checkpoint after a stretch of play, and opening the file at startup.

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <stdlib.h>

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
// would make the numbers look better than a real frame.
void BM_FrameOneCommit(benchmark::State& state) {
    ScratchDir dir;
    eng::PrefsStore store;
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

// The checkpoint a scene change pays after kFramesPerCheckpoint frames of play.
void BM_CheckpointAfterPlay(benchmark::State& state) {
    ScratchDir dir;
    eng::PrefsStore store;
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

// Startup: open with every check (quick_check, schema, rows), checkpoint, rotating backup.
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
