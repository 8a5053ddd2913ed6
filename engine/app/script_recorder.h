#pragma once
// Writes the recording of a run (--record). Every event is written as it
// came, in reference units; with click naming (--record-clicks) a tap on a
// named control is written as a click line instead, so the recording keeps
// working when the layout moves. A tap: a press that lands on a control, does
// not leave it and ends on it within kMaxTapFrames, where a click on the
// control's name would press the same control. Anything else (a hold, a drag,
// a press on the world or on a control no name reaches, a press during which
// another finger acts) stays positional. Replayed, a named tap releases on
// the frame after its press.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/replay.h"
#include "engine/core/object.h"
#include "engine/core/types.h"

namespace eng {

class GameObject;
class Scene;

/// The shortest name or path of `control` that a click line resolves to it
/// in `scene` (its name, then parent/name, ... up to its full path), and whose
/// click lands on it on an output of `outputPx`; "" when there is none.
std::string ClickNameFor(Scene& scene, GameObject& control, Vec2 outputPx);

class ScriptRecorder {
public:
    /// Presses held longer than this are holds, not taps (half a second).
    static constexpr int64_t kMaxTapFrames = 30;

    ScriptRecorder() = default;
    ~ScriptRecorder();
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    /// Opens `file` for writing; `nameClicks` turns taps on named controls
    /// into click lines. False (and one error line) when it cannot be written.
    bool Open(const std::string& file, bool nameClicks);
    bool isOpen() const { return m_out.isOpen(); }

    /// Records one event, in the order of the frame's events, before the
    /// frame runs (the active scene is what the press will meet); `outputPx`
    /// is the output the event's position refers to.
    void Write(const ReplayEvent& e, Vec2 outputPx);
    /// Writes out every line decided so far (a tap in progress waits for its release).
    void Flush();
    /// Writes what is still held back, as positional lines, and flushes.
    void Close();

private:
    struct Tap {
        std::string name;
        Ref<GameObject> control;
        std::vector<ReplayEvent> held;  // the down and every event since
        bool left = false;              // the pointer moved off the control
    };
    /// The control a press at `ref` goes to, or nullptr.
    GameObject* ControlAt(Vec2 ref, Vec2 outputPx) const;
    void WriteHeld(bool asClick);

    ReplayRecorder m_out;
    bool m_nameClicks = false;
    std::optional<Tap> m_tap;
};

}  // namespace eng
