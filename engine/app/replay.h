#pragma once
// The replay file format: one input event a line with its frame number;
// pointer positions in canvas reference units (origin bottom-left, y up) so
// a recording does not depend on the window, and scripted lines that name
// objects (click, wait-until) so a script survives layout changes. See
// docs/replay-format.md and docs/scripting.md.

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/types.h"

namespace eng {

struct ReplayEvent {
    enum class Kind { Down, Move, Up, KeyDown, KeyUp, Text, Click, WaitUntil };
    /// How long a wait-until line waits when it gives no timeout (10 s).
    static constexpr int64_t kDefaultWaitFrames = 600;

    int64_t frame = 1;
    Kind kind = Kind::Down;
    Vec2 pos;                 // Down/Move/Up: reference units
    int pointer = 0;          // Down/Move/Up: which finger (0 the first, or the mouse)
    std::string keyName;      // KeyDown/KeyUp: SDL key name
    std::string text;         // Text: UTF-8
    std::string target;       // Click/WaitUntil: object name, or a path matched from its end
    bool untilActive = true;  // WaitUntil: for active, or for inactive
    int64_t timeoutFrames = kDefaultWaitFrames;  // WaitUntil: frames before it fails
    bool operator==(const ReplayEvent&) const = default;
};

/// One line of the format for `e` (no newline).
std::string FormatReplayLine(const ReplayEvent& e);
/// Parses one line; comments and blank lines give an empty result with an
/// empty `error`; a bad line gives an empty result and says why in `error`.
std::optional<ReplayEvent> ParseReplayLine(const std::string& line, std::string& error);

/// A whole replay, read at once; events sorted by frame as written.
class ReplayScript {
public:
    /// Reads `file`; false (and one error line naming file, line and cause)
    /// when it cannot be read, a line is malformed or frames go backward.
    bool Load(const std::string& file);
    bool LoadFromString(const std::string& text, const std::string& nameForErrors);
    /// Events of `frame`, in file order; call with increasing frames.
    std::vector<ReplayEvent> TakeFrame(int64_t frame);
    bool finished() const { return m_next >= m_events.size(); }
    const std::vector<ReplayEvent>& events() const { return m_events; }
    /// The line of the file each event was read from, for messages.
    const std::vector<int>& lineNumbers() const { return m_lines; }

private:
    std::vector<ReplayEvent> m_events;
    std::vector<int> m_lines;
    size_t m_next = 0;
};

/// Appends events to a recording file, flushed every frame so a crash
/// keeps the session up to the last frame.
class ReplayRecorder {
public:
    bool Open(const std::string& file);
    bool isOpen() const { return m_out.is_open(); }
    void Write(const ReplayEvent& e);
    void Flush();

private:
    std::ofstream m_out;
};

}  // namespace eng
