#pragma once
// The program around the frames: window or headless output, audio, store,
// input from SDL or a replay, frame pacing, screenshots, pause and quit.

#include <functional>
#include <string>

#include "engine/app/app_config.h"
#include "engine/core/types.h"

namespace eng {

struct AppHooks {
    /// Registers scenes and templates; called once SDL and the store are up.
    std::function<void()> registerContent;
    /// The first scene when the command line names none.
    std::string firstScene;
    /// Organisation and application names for the platform's pref path.
    std::string org = "studio";
    std::string app = "game";
};

/// Runs the game until quit (or --frames); returns the process exit code: 0,
/// 1 when SDL or the output cannot start, 2 for a bad replay or scene name,
/// 3 when a replay script named an object it could not click or wait for.
int RunApp(const AppConfig& config, const AppHooks& hooks);

/// Canvas reference units (1334 x 750 layout, origin bottom-left, y up) from
/// output pixels (origin top-left, y down) on an output of `outputPx`, and
/// back. The canvas scales by min(w / 1334, h / 750).
Vec2 PixelsToReference(Vec2 px, Vec2 outputPx);
Vec2 ReferenceToPixels(Vec2 ref, Vec2 outputPx);

}  // namespace eng
