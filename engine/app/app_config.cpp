/*
 * Turns argv into an AppConfig through CLI11. Options bound to plain config members are written
 * during the parse itself, while the frame count, seed, frame rate, clock and safe area land in
 * locals first and are copied over only if the option was given, so an unset one stays as the
 * caller left it. The clock and safe-area texts go through the same helper twice: once in the
 * validator, where a non-empty result refuses the value, and once for the conversion after a good
 * parse. The autoplay step must follow the copy of the frame count, because it fills in a count
 * only where none is set.
 */
#include "engine/app/app_config.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>

namespace eng {
namespace {
// "YYYY-MM-DD HH:MM:SS", a real date and time of day.
std::optional<LocalDateTime> ParseNow(const std::string& text) {
    LocalDateTime t;
    char tail = 0;
    // sscanf returns the number of fields it filled, so exactly 6 means a full date and time with
    // nothing behind it: "2025-03-01 08:30:00x" also fills `tail`, returns 7 and is refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour,
                    &t.minute, &t.second, &tail) != 6)
        return std::nullopt;
    // The day gets no upper limit here, since that depends on the month; the comparison after
    // Normalise covers it.
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.hour < 0 || t.hour > 23 ||
        t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59)
        return std::nullopt;
    LocalDateTime n = Clock::Normalise(t);
    if (n.day != t.day) return std::nullopt;  // 2025-02-30 and the like
    return n;
}
// "L,T,R,B": four pixel counts >= 0.
std::optional<SafeInsets> ParseSafeArea(const std::string& text) {
    SafeInsets s;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%f,%f,%f,%f%c", &s.left, &s.top, &s.right, &s.bottom, &tail) !=
        4)
        return std::nullopt;
    // %f also reads "nan", which fails both comparisons; the negated form refuses it along with
    // values outside 0 to 8192.
    for (float v : {s.left, s.top, s.right, s.bottom})
        if (!(v >= 0.f && v <= 8192.f)) return std::nullopt;
    return s;
}
}  // namespace

std::optional<int> ParseCommandLine(int argc, char** argv, AppConfig& c) {
    CLI::App app{c.title};
    int64_t frames = 0;
    uint32_t seed = 0;
    int fps = 0;
    app.add_flag("--headless", c.headless, "no window, no audio device, fixed 1/60 s frames");
    // A validator of our own: CLI11's number range check names its bound, the largest double,
    // in all its 309 digits.
    auto* framesOpt =
        app.add_option("--frames", frames, "quit after N frames (exit 0)")
            ->check([](const std::string& v) {
                int64_t n = 0;
                auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
                // from_chars stops at the first character that is no digit, so the end test
                // refuses "12x"; too large a number sets `ec`, and "-1" fails n >= 0. An empty
                // string tells CLI11 that the value is good.
                if (ec == std::errc() && end == v.data() + v.size() && n >= 0) return std::string();
                return "expected a whole number of frames, 0 or more, got \"" + v + "\"";
            });
    auto* seedOpt =
        app.add_option("--seed", seed, "random seed; with --headless a run is deterministic");
    app.add_option("--save", c.saveDir,
                   "folder of the save store (default: the platform's pref path)");
    app.add_option("--data", c.dataDir, "root of the game's text tables");
    app.add_option("--assets", c.assetsDir, "root of the game's pictures, animations and fonts");
    app.add_option("--scene", c.scene, "start in this scene");
    app.add_option("--screenshot", c.screenshot,
                   "after the last frame, render to this PNG (works headless)");
    auto* fpsOpt =
        app.add_option("--fps", fps, "frame rate to pace to (default: the display's vsync)")
            ->check(CLI::Range(1, 1000));
    auto* recordOpt = app.add_option("--record", c.record,
                                     "write every input event with its frame number to FILE");
    app.add_option("--replay", c.replay, "feed input events from FILE (see docs/replay-format.md)")
        ->check(CLI::ExistingFile);
    app.add_flag("--record-clicks", c.recordClicks,
                 "with --record: write taps on named controls as click lines")
        ->needs(recordOpt);
    app.add_flag("--dev", c.developer, "developer run: show the game's developer tools");
    std::string now;
    auto* nowOpt =
        app.add_option("--now", now,
                       "start the local clock at \"YYYY-MM-DD HH:MM:SS\"; it runs with the frames")
            ->check([](const std::string& v) {
                return ParseNow(v) ? std::string()
                                   : "expected \"YYYY-MM-DD HH:MM:SS\", got \"" + v + "\"";
            });
    app.add_option("--dump", c.dump, "after the last frame, write the scene tree as JSON to FILE");
    auto* autoplayOpt = app.add_option(
        "--autoplay", c.autoplay,
        "the game's bot plays POLICY headless at full speed (the game lists its policies)");
    app.add_option("--hours", c.autoplayHours, "with --autoplay: simulated hours to play")
        ->check(CLI::Range(0.0, 1000.0))
        ->needs(autoplayOpt);
    app.add_option("--report", c.report, "with --autoplay: write the balance report to DIR")
        ->needs(autoplayOpt);
    auto* exportOpt =
        app.add_option("--export-save", c.exportSave,
                       "write the save (see --save) as a save code to FILE; no game runs");
    app.add_option("--import-save", c.importSave,
                   "replace the save (see --save) by the save code in FILE; no game runs")
        ->excludes(exportOpt);
    app.add_option("--width", c.windowWidth, "window width in pixels")
        ->check(CLI::Range(320, 8192));
    app.add_option("--height", c.windowHeight, "window height in pixels")
        ->check(CLI::Range(200, 8192));
    std::string safe;
    auto* safeOpt = app.add_option("--safe-area", safe,
                                   "insets L,T,R,B in pixels that controls and texts keep clear of "
                                   "(a notch; default: what the platform reports)")
                        ->check([](const std::string& v) {
                            return ParseSafeArea(v)
                                       ? std::string()
                                       : "expected L,T,R,B pixel counts >= 0, got \"" + v + "\"";
                        });
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 prints the message (or the help); bad arguments end with 2,
        // as every other refusal of the command line does.
        int code = app.exit(e);
        // CLI11 gives 0 for --help and non-zero codes of its own for errors; those all become 2.
        return code == 0 ? 0 : 2;
    }
    // An option tests true when it was on the command line, so "--seed 0" sets a seed of 0 while
    // no --seed leaves it unset.
    if (*framesOpt) c.frames = frames;
    if (*seedOpt) c.seed = seed;
    if (*fpsOpt) c.fps = fps;
    if (*nowOpt) c.now = ParseNow(now);
    if (*autoplayOpt) {
        // The bot plays at full speed with the fixed step, for its hours.
        c.headless = true;
        // Frames are 1/60 s long, so hours times 3600 times 60 gives the count: 1.5 hours makes
        // 324000. A --frames value wins, even 0, since only an unset optional is filled.
        if (!c.frames) c.frames = static_cast<int64_t>(c.autoplayHours * 3600.0 * 60.0);
    }
    if (*safeOpt) c.safeArea = ParseSafeArea(safe);
    return std::nullopt;
}

}  // namespace eng
