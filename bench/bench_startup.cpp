// Start-up: process start to the first rendered frame of the title scene
// (offscreen video driver, software renderer), against a bare SDL2 + SDL_ttf
// program that opens the same window and draws one Chinese text. Each side
// is started several times; the medians of wall time and peak memory are
// compared. The game is measured twice: as a player starts it, with the
// pictures of the last start in its raster cache, and cold, with that cache
// emptied before every start (the first start after installing or after an
// art change). Then the main scene's peak memory with every panel opened
// once (bench/every_panel.replay, drawn through the same software renderer),
// against the bare program's.

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {
struct Run {
    double ms;
    long maxRssKb;
};

Run Spawn(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid;
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
        std::perror("posix_spawn");
        std::exit(1);
    }
    int status = 0;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    auto t1 = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed (status %d)\n", args[0], status);
        std::exit(1);
    }
    return {std::chrono::duration<double, std::milli>(t1 - t0).count(), ru.ru_maxrss};
}

Run Median(std::vector<Run> runs) {
    std::vector<double> ms;
    std::vector<long> kb;
    for (auto& r : runs) {
        ms.push_back(r.ms);
        kb.push_back(r.maxRssKb);
    }
    std::sort(ms.begin(), ms.end());
    std::sort(kb.begin(), kb.end());
    return {ms[ms.size() / 2], kb[kb.size() / 2]};
}
}  // namespace

int main(int argc, char** argv) {
    int reps = argc > 1 ? std::atoi(argv[1]) : 15;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    const std::string bin = IDLE_BINARY_DIR;
    const std::string save = bin + "/bench-startup-save";
    const std::vector<std::string> gameArgs = {
        bin + "/idle-battle", "--scene", "Start", "--frames", "1", "--save", save};
    const std::string pictureCache = save + "/cache/pictures";
    std::vector<Run> game, cold, bare;
    Spawn(gameArgs);  // fills the raster cache, as any earlier start would have
    for (int i = 0; i < reps; ++i) {
        // Alternate so that disk cache and CPU frequency treat all alike.
        bare.push_back(Spawn({bin + "/bare_sdl"}));
        game.push_back(Spawn(gameArgs));
        std::filesystem::remove_all(pictureCache);
        cold.push_back(Spawn(gameArgs));
    }
    // The main scene, every panel opened and closed once: paced frames, so a
    // few runs only.
    std::vector<Run> panels, panelBare;
    const std::string panelSave = bin + "/bench-panels-save";
    for (int i = 0; i < 3; ++i) {
        std::filesystem::remove_all(panelSave);
        panelBare.push_back(Spawn({bin + "/bare_sdl"}));
        panels.push_back(
            Spawn({bin + "/idle-battle", "--scene", "Game", "--frames", "460", "--save", panelSave,
                   "--replay", IDLE_SOURCE_DIR "/bench/every_panel.replay"}));
    }
    Run g = Median(game), c = Median(cold), b = Median(bare);
    Run p = Median(panels), pb = Median(panelBare);
    auto ratios = [&](const Run& r) {
        std::printf("  ratio time %.2f (goal <= 1.5), ratio memory %.2f (goal <= 1.5)\n",
                    r.ms / b.ms, static_cast<double>(r.maxRssKb) / static_cast<double>(b.maxRssKb));
    };
    std::printf("start-up to first frame (median of %d):\n", reps);
    std::printf("  bare SDL2+SDL_ttf:        %7.1f ms  %6ld KiB peak\n", b.ms, b.maxRssKb);
    std::printf("  idle-battle Start:        %7.1f ms  %6ld KiB peak\n", g.ms, g.maxRssKb);
    ratios(g);
    std::printf("  idle-battle Start, cold:  %7.1f ms  %6ld KiB peak (raster cache emptied)\n",
                c.ms, c.maxRssKb);
    ratios(c);
    std::printf("  idle-battle Game, every panel opened: %7.1f ms  %6ld KiB peak (bare: %ld KiB)\n",
                p.ms, p.maxRssKb, pb.maxRssKb);
    const double coldRatio = c.ms / b.ms;
    const double memRatio = static_cast<double>(p.maxRssKb) / static_cast<double>(pb.maxRssKb);
    auto verdict = [](double v, double goal) { return v <= goal ? "met" : "NOT met"; };
    std::printf("target cold first start vs bare SDL: %.2fx (goal <= 1.5x): %s\n", coldRatio,
                verdict(coldRatio, 1.5));
    std::printf(
        "target main scene peak memory, every panel, vs bare SDL: %.2fx (goal <= 1.5x): %s\n",
        memRatio, verdict(memRatio, 1.5));
    return 0;
}
