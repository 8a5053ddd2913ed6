#pragma once
// What the command line asks of a run of the game.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/clock.h"
#include "engine/ui/canvas.h"

namespace eng {

struct AppConfig {
    std::string title = "game";
    bool headless = false;           // no window, no audio device, fixed frame time
    std::optional<int64_t> frames;   // quit after this many frames, exit 0
    std::optional<uint32_t> seed;    // random seed (a clock-based one otherwise)
    std::string saveDir;             // where the store lives ("" = the platform pref path)
    std::string cacheDir;            // files the game can remake ("" = <save folder>/cache)
    std::string dataDir;             // root of the text tables
    std::string assetsDir;           // root of pictures, animations, fonts
    std::string generatedAssetsDir;  // sounds made at build time
    std::string scene;               // first scene ("" = the game's own first scene)
    std::string screenshot;          // PNG written after the last frame
    std::optional<int> fps;          // frame pacing; vsync otherwise
    std::string record;              // write every input event here
    std::string replay;              // feed input events from here
    std::string dump;                // the scene tree as JSON after the last frame
    bool recordClicks = false;       // --record writes taps on named controls as click lines
    bool developer = false;          // --dev: the game shows its developer tools
    std::string exportSave;          // write the store's save code to FILE and quit
    std::string importSave;          // replace the store by the save code in FILE and quit
    std::optional<LocalDateTime>
        now;                     // --now: the local clock starts here and runs with the frames
    std::string autoplay;        // --autoplay: the game's bot plays this policy (headless)
    double autoplayHours = 1.0;  // --hours: simulated hours the bot plays
    std::string report;          // --report: folder of the bot's balance report
    std::optional<SafeInsets> safeArea;  // --safe-area: insets in pixels, over the platform's
    int windowWidth = 1334;
    int windowHeight = 750;
};

/// Parses argv into `config`. Returns an exit code when the run should end
/// at once (--help: 0, bad arguments: 2, with the message printed), else
/// nothing.
std::optional<int> ParseCommandLine(int argc, char** argv, AppConfig& config);

}  // namespace eng
