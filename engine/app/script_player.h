#pragma once
// Plays a replay script into the frames of a run. Positional, key and text
// lines become input events as written; a click line is resolved against the
// active scene on the frame it comes due (the first active object of that
// name in tree order, or a path matched from its end) and becomes a press on
// that frame and a release on the next, at the object's centre; a
// wait-until line holds back the rest of the script until its object is
// active (or inactive), and every later line moves by the frames waited.
// A click presses with the lowest pointer the script's own down lines do not
// hold, so a script can hold one button with a finger while it clicks others.
// `--replay` and the headless test runner both play scripts through here.
// Format: docs/replay-format.md; conventions and examples: docs/scripting.md.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/replay.h"
#include "engine/core/types.h"
#include "engine/input/input.h"

namespace eng {

class GameObject;
class Scene;

/// The exit status of a run whose script named an object it could not find
/// (or waited in vain).
inline constexpr int kScriptFailedExitCode = 3;

/// Where a click on `go` presses, in output pixels (y down): the centre of a
/// UI object's rect on its canvas (at the canvas's output size); for a world
/// object, where the main camera shows its sprite's centre, or its collider's
/// centre, on an output of `outputPx`. False, with the reason in `why`, when
/// it has no place on screen.
bool ClickPointPx(const GameObject& go, Vec2 outputPx, Vec2& px, std::string& why);

/// What stops a press at `px` from reaching `target`: a description of what
/// lies above it, or "" when the press reaches it (its own graphic, a child's,
/// or one whose control is the same).
std::string PressBlocker(Scene& scene, GameObject& target, Vec2 px);

/// The input event of a positional, key or text line on an output of `outputPx`.
Input::InputEvent ToInputEvent(const ReplayEvent& e, Vec2 outputPx);

class ScriptPlayer {
public:
    ScriptPlayer() = default;
    /// Plays `script`; `name` (its file) names it in log lines.
    ScriptPlayer(const ReplayScript& script, std::string name);

    /// Appends the input events of frame `frame` of the run to `out`. Call
    /// once a frame, from frame 1, before the frame runs: clicks and waits
    /// look at the active scene as the frame will find it.
    void TakeFrame(int64_t frame, Vec2 outputPx, std::vector<Input::InputEvent>& out);

    /// A click named no active object (or one with no place on screen), or a
    /// wait timed out: each logged one error line.
    bool failed() const { return m_failed; }
    /// Every line has been played (a click's release may still be due).
    bool finished() const { return m_next >= m_events.size(); }

    /// At the end of the run (after frame `lastFrame`): lines never played (a
    /// wait still waiting included) get one warning line. Returns the exit
    /// status: 0, or kScriptFailedExitCode when a click or a wait failed.
    int EndRun(int64_t lastFrame);

private:
    struct Release {
        int64_t frame;
        Vec2 px;
        int pointer;
    };
    void Click(const ReplayEvent& e, int64_t frame, Vec2 outputPx,
               std::vector<Input::InputEvent>& out);
    /// Whether the script goes on past this wait on `frame`.
    bool Wait(const ReplayEvent& e, int64_t frame);
    std::string Where(int64_t frame) const;

    std::string m_name;
    std::vector<ReplayEvent> m_events;
    std::vector<int> m_lines;
    size_t m_next = 0;
    int64_t m_shift = 0;                 // frames that waits have added so far
    std::optional<int64_t> m_waitSince;  // the frame the current wait began
    std::optional<Release> m_release;    // the up of the last click
    std::vector<int> m_held;             // pointers held by the script's down lines
    bool m_failed = false;
};

}  // namespace eng
