#pragma once
// The replay file format: one input event a line with its frame number;
// pointer positions in canvas reference units (origin bottom-left, y up) so
// a recording does not depend on the window. See docs/replay-format.md.

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/types.h"

namespace eng {

struct ReplayEvent {
    enum class Kind { Down, Move, Up, KeyDown, KeyUp, Text };
    int64_t frame = 1;
    Kind kind = Kind::Down;
    Vec2 pos;             // Down/Move/Up: reference units
    std::string keyName;  // KeyDown/KeyUp: SDL key name
    std::string text;     // Text: UTF-8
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

private:
    std::vector<ReplayEvent> m_events;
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
