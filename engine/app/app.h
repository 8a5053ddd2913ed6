#pragma once
// The program around the frames: window or headless output, audio, store,
// input from SDL or a replay, frame pacing, screenshots, pause and quit.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/app_config.h"
#include "engine/core/types.h"
#include "engine/input/input.h"

namespace eng {

struct AppHooks {
    /// Registers scenes and templates; called once SDL and the store are up.
    std::function<void()> registerContent;
    /// The first scene when the command line names none.
    std::string firstScene;
    /// Organisation and application names for the platform's pref path.
    std::string org = "studio";
    std::string app = "game";
    /// A player of the game's own (the autoplay bot): called once a frame,
    /// from frame 1, before the frame runs, to add that frame's input events
    /// (an output of `outputPx`). Unset: only the window or a replay plays.
    std::function<void(int64_t frame, Vec2 outputPx, std::vector<Input::InputEvent>& events)>
        driveFrame;
    /// Called after the last frame, before the scenes are unloaded; a
    /// non-zero return becomes the run's exit status.
    std::function<int(int64_t lastFrame)> endRun;
    /// Runs --export-save / --import-save on the store in `saveDir` instead of the game; its
    /// result is the exit code. Unset, those flags end the run with 2.
    std::function<int(const AppConfig& config, const std::string& saveDir)> saveCommand;
};

/// The exit status of a run that could not write a file its command line asked for
/// (--dump, --screenshot, --record); the run itself went to its end.
inline constexpr int kOutputFailedExitCode = 4;

/// Runs the game until quit (or --frames); returns the process exit code: 0,
/// 1 when SDL or the output cannot start, 2 for a bad replay or scene name,
/// 3 when a replay script named an object it could not click or wait for,
/// 4 (kOutputFailedExitCode) when a file it was asked to write could not be.
int RunApp(const AppConfig& config, const AppHooks& hooks);

/// Canvas reference units (1334 x 750 layout, origin bottom-left, y up) from
/// output pixels (origin top-left, y down) on an output of `outputPx`, and
/// back. The canvas scales by min(w / 1334, h / 750).
Vec2 PixelsToReference(Vec2 px, Vec2 outputPx);
Vec2 ReferenceToPixels(Vec2 ref, Vec2 outputPx);

}  // namespace eng
