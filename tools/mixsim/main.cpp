// mix-sim: renders the game's busiest seconds as the mixer outputs them and
// prints their peak and how much of them clips, for the chain the game uses
// and the one before it. Run from the build folder: ./mix-sim
//   (or: mix-sim --assets <source>/assets --assets <build>/assets)

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/resources/sprites.h"
#include "tools/mixsim/busy_seconds.h"

int main(int argc, char** argv) {
    CLI::App app{"Peak and clipped samples of the game's busiest seconds"};
    std::vector<std::string> roots = {IDLE_SOURCE_DIR "/assets", IDLE_BINARY_DIR "/assets"};
    app.add_option("--assets", roots, "asset roots, searched in order");
    CLI11_PARSE(app, argc, argv);

    eng::Log::SetQuiet(true);
    eng::Resources::SetAssetRoots(roots);
    eng::Audio::Init(false);
    fmt::print(
        "| busy second | what plays | sum of voices, peak dBFS (before / now) | before: clipped "
        "| now: peak dBFS | now: clipped | now: limited > 1 dB |\n");
    fmt::print("|---|---|---|---|---|---|---|\n");
    int failures = 0;
    for (const mixsim::BusySecond& b : mixsim::BusySeconds()) {
        const auto before = mixsim::Render(b.name, mixsim::Chain::Before);
        const auto now = mixsim::Render(b.name, mixsim::Chain::Current);
        if (now.samples.empty() || now.clipped > 0) ++failures;
        fmt::print("| {} | {} | {:+.1f} / {:+.1f} | {:.2f} % | {:+.1f} | {:.2f} % | {:.2f} % |\n",
                   b.name, b.what, before.SumPeakDbfs(), now.SumPeakDbfs(), before.ClippedPercent(),
                   now.PeakDbfs(), now.ClippedPercent(), now.LimitedPercent());
    }
    eng::Audio::Shutdown();
    return failures == 0 ? 0 : 1;
}
