// Edited saves against the real binary: every saved key at the limits a
// player's editor can put there. Each edited store is played three ways, on
// copies of its own: a start of two frames, after which every saved number of
// its own kind lies in the key's range (loading brings it there and saves
// it); and two sessions of 3,000 frames, the autoplay bot's spender and a
// script that opens and uses every panel (tests/reliability/every_panel.replay).
// Every run must end normally (in the sanitizer build: with no report), keep
// every saved float finite, and show no text with a number that is not one.
//
// The table sets every key at once, one run a limit. With
// IDLE_EDITED_SAVES_EACH_KEY=1 (tools/reliability.sh) every key is also run
// alone at every limit, several runs at a time (IDLE_EDITED_SAVES_JOBS of them).
//
// NaN is not in the table: the store refuses it on write and SQLite keeps a
// NaN as NULL, which the store's schema refuses, so no file can hold one.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <future>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/script_player.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_store.h"
#include "frame/saved_fields.h"
#include "support/game_run.h"

using namespace testsupport;

namespace {

const fs::path kEveryPanel = IDLE_SOURCE_DIR "/tests/reliability/every_panel.replay";
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Limit {
    const char* what;
    // Writes the edited value of one field to the store (through Prefs).
    std::function<void(const SavedField&)> edit;
};

bool IsNumber(const SavedField& f) {
    return f.kind() == SavedKind::Int || f.kind() == SavedKind::Bool ||
           f.kind() == SavedKind::Float;
}

// A number at the limit in the field's own kind; ints at a limit no int
// holds are stored as a float, the wrong kind.
Limit NumberLimit(const char* what, double v) {
    return {what, [v](const SavedField& f) {
                if (!IsNumber(f)) return;
                const bool fitsInt = std::isfinite(v) && v >= INT_MIN && v <= INT_MAX;
                if (f.kind() == SavedKind::Float || !fitsInt)
                    eng::Prefs::SetFloat(f.key, static_cast<float>(v));
                else
                    eng::Prefs::SetInt(f.key, static_cast<int>(v));
            }};
}

std::vector<Limit> Limits() {
    return {
        NumberLimit("0", 0),
        NumberLimit("-1", -1),
        NumberLimit("2^31-1", INT_MAX),
        NumberLimit("-2^31", INT_MIN),
        NumberLimit("+inf", kInf),
        NumberLimit("-inf", -kInf),
        NumberLimit("1e38", 1e38),
        {"an unknown id (and malformed text)",
         [](const SavedField& f) {
             if (f.range.ids != SavedIds::None) eng::Prefs::SetInt(f.key, 999999);
             if (f.kind() == SavedKind::String)
                 eng::Prefs::SetString(f.key, "\xff\xfe" + std::string(300, '9'));
         }},
        {"a string for an int",
         [](const SavedField& f) {
             if (f.kind() == SavedKind::Int || f.kind() == SavedKind::Bool)
                 eng::Prefs::SetString(f.key, "12");
         }},
    };
}

void Seed(const fs::path& save, const std::function<void(const SavedField&)>& edit,
          const char* onlyKey) {
    fs::create_directories(save);
    eng::Prefs::OpenFile(save.string());
    for (const SavedField& f : saved::Fields())
        if (!onlyKey || std::string(f.key) == onlyKey) edit(f);
    eng::Prefs::Commit();
    eng::Prefs::Close();
    eng::Prefs::UseMemory();
}

/// The most a key may hold after a start. Counters brought down to the
/// highest count kept on load still count the start's own events (a login,
/// a reward-game check), so they may pass it by a few.
double Ceiling(const SavedField& f) {
    return f.range.hi == saved::kMaxCount ? f.range.hi + 10 : f.range.hi;
}

/// Every problem of a finished run, or "" when there is none.
std::string Problems(const fs::path& save, const fs::path& dumpFile, const GameRun& run,
                     bool checkRanges) {
    std::string problems;
    if (run.status != 0 && run.status != eng::kScriptFailedExitCode)
        problems += "exit status " + std::to_string(run.status) + "; ";
    for (const char* report : {"runtime error", "AddressSanitizer", "LeakSanitizer"})
        if (run.log.find(report) != std::string::npos)
            problems += std::string("a sanitizer report (") + report + "); ";
    eng::PrefsStore store;
    store.SetWalPagesPerCheckpoint(0);
    if (!store.OpenFile(save.string())) return problems + "the store does not open; ";
    for (const SavedField& f : saved::Fields()) {
        const auto kind = store.KindOf(f.key);
        if (!kind) continue;
        double v = 0;
        if ((f.kind() == SavedKind::Int || f.kind() == SavedKind::Bool) &&
            *kind == eng::PrefKind::Int)
            v = store.GetInt(f.key);
        else if (f.kind() == SavedKind::Float && *kind == eng::PrefKind::Float)
            v = store.GetFloat(f.key);
        else
            continue;  // another kind: the game reads the load default
        if (f.kind() == SavedKind::Bool) continue;
        if (!std::isfinite(v))
            problems += std::string(f.key) + " = " + std::to_string(v) + " is not finite; ";
        else if (checkRanges && !(v >= f.range.lo && v <= Ceiling(f)))
            problems += std::string(f.key) + " = " + std::to_string(v) + " out of range; ";
    }
    store.Close();
    const nlohmann::json dump = nlohmann::json::parse(ReadAll(dumpFile), nullptr, false);
    if (dump.is_discarded()) return problems + "no dump; ";
    for (const auto& o : dump["objects"]) {
        if (!o.contains("text") || !o["text"].is_string()) continue;
        const std::string text = o["text"];
        for (const char* bad : {"nan", "inf", "NaN", "Inf"})
            if (text.find(bad) != std::string::npos)
                problems += std::string(o["path"]) + " shows \"" + text + "\"; ";
    }
    return problems;
}

struct EditedRun {
    std::string what;
    fs::path save, dump;
    std::string session;  // the arguments that play it
    bool checkRanges;     // the start: every saved number must be in range
};

const std::string kStart = "--frames 2";
const std::string kSpender = "--autoplay spender --frames 3000";
const std::string kPanels = "--frames 3000 --replay " + kEveryPanel.string();

/// Three runs of one edit: the start, the spender and the every-panel script,
/// each on a store of its own.
void AddRuns(std::vector<EditedRun>& runs, const fs::path& dir, const std::string& what,
             const std::function<void(const SavedField&)>& edit, const char* onlyKey) {
    for (const auto& [name, session] :
         {std::pair{"start", kStart}, {"spender", kSpender}, {"panels", kPanels}}) {
        const std::string n = std::to_string(runs.size());
        EditedRun r{what + " (" + name + ")", dir / ("s" + n), dir / ("d" + n + ".json"), session,
                    session == kStart};
        Seed(r.save, edit, onlyKey);
        runs.push_back(r);
    }
}

/// Runs the binary for every prepared store, a few at a time: half the cores, or
/// IDLE_EDITED_SAVES_JOBS at a time on a machine shared with other work.
std::vector<GameRun> RunAll(const std::vector<EditedRun>& runs) {
    std::vector<GameRun> results(runs.size());
    size_t width = std::max(2u, std::thread::hardware_concurrency() / 2);
    if (const char* jobs = std::getenv("IDLE_EDITED_SAVES_JOBS"); jobs && std::atoi(jobs) > 0)
        width = static_cast<size_t>(std::atoi(jobs));
    for (size_t start = 0; start < runs.size(); start += width) {
        std::vector<std::future<void>> batch;
        for (size_t i = start; i < std::min(runs.size(), start + width); ++i)
            batch.push_back(std::async(std::launch::async, [&, i] {
                results[i] =
                    RunGame(runs[i].save, runs[i].session + " --dump " + runs[i].dump.string());
            }));
        for (auto& b : batch) b.get();
    }
    return results;
}

void Check(const std::vector<EditedRun>& runs, const char* form) {
    const std::vector<GameRun> results = RunAll(runs);
    int failed = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        const std::string problems =
            Problems(runs[i].save, runs[i].dump, results[i], runs[i].checkRanges);
        failed += !problems.empty();
        const std::string& log = results[i].log;
        // A sanitizer's report is at the end of the log.
        EXPECT_EQ(problems, "") << runs[i].what << "\n"
                                << log.substr(log.size() > 6000 ? log.size() - 6000 : 0);
    }
    std::printf(
        "edited saves: %zu runs (%s; a start, then 3000 frames of each session), %d "
        "failed\n",
        runs.size(), form, failed);
}

}  // namespace

TEST(EditedSaves, EveryKeyAtEachLimitPlaysEveryPanelAndShowsValuesInRange) {
    TempDir dir("edited");
    std::vector<EditedRun> runs;
    for (const Limit& limit : Limits())
        AddRuns(runs, dir.path(), std::string("every key at ") + limit.what, limit.edit, nullptr);
    Check(runs, "every key at once, one run a limit");
}

TEST(EditedSaves, EachKeyAloneAtEachLimit) {
    if (!std::getenv("IDLE_EDITED_SAVES_EACH_KEY"))
        GTEST_SKIP() << "the long form: IDLE_EDITED_SAVES_EACH_KEY=1 (tools/reliability.sh)";
    TempDir dir("edited-each");
    std::vector<EditedRun> runs;
    for (const SavedField& f : saved::Fields())
        for (const Limit& limit : Limits())
            AddRuns(runs, dir.path(), std::string(f.key) + " at " + limit.what, limit.edit, f.key);
    Check(runs, "each key alone at each limit");
}
