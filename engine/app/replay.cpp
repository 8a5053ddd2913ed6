#include "engine/app/replay.h"

#include <SDL.h>
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/resources/text_resources.h"

namespace eng {
namespace {
std::string FormatNumber(float v) {
    // Whole numbers stay short; fractions keep two decimals, enough for a
    // reference unit (under a pixel on any phone). Whole is tested in float:
    // a cast to int would overflow for positions far off screen.
    if (std::isfinite(v) && v == std::trunc(v)) return fmt::format("{:.0f}", v);
    // Trailing zeros go, so the text is the same whether it was written from
    // the fraction or from the number it reads back as (120.004 and 120 both
    // give "120"; 0.5 gives "0.5" either way): a line read and written again
    // stays the same.
    std::string text = fmt::format("{:.2f}", v);
    if (text.find('.') == std::string::npos) return text;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

// Names and typed text run to the end of their line, which drops blanks at
// the ends of a name and can hold no line break: such characters are
// written as escapes, and a backslash as two.
std::string Escape(const std::string& s, bool keepEdgeBlanks) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        const bool edge = i == 0 || i + 1 == s.size();
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c == ' ' && edge && !keepEdgeBlanks)
            out += "\\s";
        else
            out += c;
    }
    return out;
}

// The reverse of Escape; false on a backslash that starts no escape.
bool Unescape(const std::string& s, std::string& out, std::string& error) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        const char next = i + 1 < s.size() ? s[i + 1] : '\0';
        switch (next) {
            case '\\':
                out += '\\';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 's':
                out += ' ';
                break;
            default:
                error = fmt::format(
                    "\"\\{}\" is no escape (\\\\ \\n \\r \\t \\s are; write a backslash as \\\\)",
                    next == '\0' ? std::string() : std::string(1, next));
                return false;
        }
        ++i;
    }
    return true;
}

// A key name SDL knows ("J", "Return", "Left Shift"), by its scancode table, which needs no
// video subsystem.
bool KnownKeyName(const std::string& name) {
    return SDL_GetScancodeFromName(name.c_str()) != SDL_SCANCODE_UNKNOWN ||
           SDL_GetKeyFromName(name.c_str()) != SDLK_UNKNOWN;
}

bool ParseFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = s.data() + s.size();
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e && std::isfinite(out);
}

bool ParseInt(const std::string& s, int64_t& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// What follows the frame number and the verb, without the blanks around it:
// object names may hold spaces ("Main Camera"), so they run to the end of the line.
std::string RestAfterVerb(const std::string& line) {
    size_t i = 0;
    for (int token = 0; token < 2; ++token) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
    }
    while (i < line.size() && IsBlank(line[i])) ++i;
    size_t end = line.size();
    while (end > i && IsBlank(line[end - 1])) --end;
    return line.substr(i, end - i);
}

// Splits off the last blank-separated word of `s` (both trimmed).
std::string TakeLastWord(std::string& s) {
    size_t cut = s.find_last_of(" \t");
    std::string word = cut == std::string::npos ? s : s.substr(cut + 1);
    s = cut == std::string::npos ? std::string() : s.substr(0, cut);
    while (!s.empty() && IsBlank(s.back())) s.pop_back();
    return word;
}

// "<frame> <verb> <x> <y>", then the pointer's number unless it is the first one, so a
// one-finger recording reads as it always has.
std::string PointerLine(const ReplayEvent& e, const char* verb) {
    std::string line =
        fmt::format("{} {} {} {}", e.frame, verb, FormatNumber(e.pos.x), FormatNumber(e.pos.y));
    if (e.pointer != 0) line += fmt::format(" {}", e.pointer);
    return line;
}
}  // namespace

std::string FormatReplayLine(const ReplayEvent& e) {
    switch (e.kind) {
        case ReplayEvent::Kind::Down:
            return PointerLine(e, "down");
        case ReplayEvent::Kind::Move:
            return PointerLine(e, "move");
        case ReplayEvent::Kind::Up:
            return PointerLine(e, "up");
        case ReplayEvent::Kind::KeyDown:
            return fmt::format("{} key {} down", e.frame, e.keyName);
        case ReplayEvent::Kind::KeyUp:
            return fmt::format("{} key {} up", e.frame, e.keyName);
        case ReplayEvent::Kind::Text:
            return fmt::format("{} text {}", e.frame, Escape(e.text, true));
        case ReplayEvent::Kind::Click:
            return fmt::format("{} click {}", e.frame, Escape(e.target, false));
        case ReplayEvent::Kind::WaitUntil: {
            std::string line = fmt::format("{} wait-until {} {}", e.frame, Escape(e.target, false),
                                           e.untilActive ? "active" : "inactive");
            if (e.timeoutFrames != ReplayEvent::kDefaultWaitFrames)
                line += fmt::format(" {}", e.timeoutFrames);
            return line;
        }
    }
    return {};
}

std::optional<ReplayEvent> ParseReplayLine(const std::string& raw, std::string& error) {
    error.clear();
    std::string line = raw;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') return std::nullopt;
    std::istringstream in(line);
    std::string frameStr, verb;
    in >> frameStr >> verb;
    ReplayEvent e;
    auto fr = std::from_chars(frameStr.data(), frameStr.data() + frameStr.size(), e.frame);
    if (fr.ec != std::errc() || fr.ptr != frameStr.data() + frameStr.size() || e.frame < 1) {
        error = fmt::format("frame number expected, got \"{}\"", frameStr);
        return std::nullopt;
    }
    if (verb == "down" || verb == "move" || verb == "up") {
        e.kind = verb == "down"   ? ReplayEvent::Kind::Down
                 : verb == "move" ? ReplayEvent::Kind::Move
                                  : ReplayEvent::Kind::Up;
        std::string xs, ys, pointer, extra;
        in >> xs >> ys >> pointer >> extra;
        if (!ParseFloat(xs, e.pos.x) || !ParseFloat(ys, e.pos.y) || !extra.empty()) {
            error = fmt::format("\"{}\" needs two numbers: x y, then an optional pointer", verb);
            return std::nullopt;
        }
        if (int64_t n = 0; !pointer.empty()) {
            if (!ParseInt(pointer, n) || n < 0 || n >= Input::kMaxPointers) {
                error =
                    fmt::format("\"{}\" pointer must be a whole number from 0 to {}, got \"{}\"",
                                verb, Input::kMaxPointers - 1, pointer);
                return std::nullopt;
            }
            e.pointer = static_cast<int>(n);
        }
        return e;
    }
    if (verb == "key") {
        // SDL's names may hold spaces ("Left Shift"): the state is the last word.
        std::string name = RestAfterVerb(line);
        const std::string state = TakeLastWord(name);
        if (name.empty() || (state != "down" && state != "up")) {
            error = "\"key\" needs a key name and down or up";
            return std::nullopt;
        }
        if (!KnownKeyName(name)) {
            error = fmt::format(
                "\"{}\" is no key name (SDL names keys J, K, Return, Escape, "
                "Space, Backspace, Left Shift ...)",
                name);
            return std::nullopt;
        }
        e.kind = state == "down" ? ReplayEvent::Kind::KeyDown : ReplayEvent::Kind::KeyUp;
        e.keyName = name;
        return e;
    }
    if (verb == "text") {
        size_t at = line.find("text", line.find(frameStr) + frameStr.size());
        size_t start = at + 4;
        if (start < line.size() && line[start] == ' ') ++start;
        e.kind = ReplayEvent::Kind::Text;
        if (!Unescape(start < line.size() ? line.substr(start) : std::string(), e.text, error))
            return std::nullopt;
        if (e.text.empty()) {
            error = "\"text\" needs the typed text";
            return std::nullopt;
        }
        return e;
    }
    if (verb == "click") {
        e.kind = ReplayEvent::Kind::Click;
        if (!Unescape(RestAfterVerb(line), e.target, error)) return std::nullopt;
        if (e.target.empty()) {
            error = "\"click\" needs the name or path of an object";
            return std::nullopt;
        }
        return e;
    }
    if (verb == "wait-until") {
        // <name or path> active|inactive [timeout]: read from the end, as the
        // name may hold spaces.
        e.kind = ReplayEvent::Kind::WaitUntil;
        std::string rest = RestAfterVerb(line);
        std::string word = TakeLastWord(rest);
        if (int64_t timeout = 0; ParseInt(word, timeout)) {
            e.timeoutFrames = timeout;
            if (timeout < 1) {
                error = fmt::format(
                    "\"wait-until\" timeout must be a whole number of frames >= 1, got \"{}\"",
                    word);
                return std::nullopt;
            }
            word = TakeLastWord(rest);
        }
        if ((word != "active" && word != "inactive") || rest.empty()) {
            error =
                "\"wait-until\" needs a name or path, then active or inactive, then an optional "
                "timeout in frames";
            return std::nullopt;
        }
        e.untilActive = word == "active";
        if (!Unescape(rest, e.target, error)) return std::nullopt;
        return e;
    }
    error =
        fmt::format("unknown event \"{}\" (down, move, up, key, text, click, wait-until)", verb);
    return std::nullopt;
}

bool ReplayScript::LoadFromString(const std::string& text, const std::string& name) {
    m_events.clear();
    m_lines.clear();
    m_next = 0;
    std::istringstream in(text);
    std::string line, error;
    int lineNo = 0;
    int64_t lastFrame = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        auto e = ParseReplayLine(line, error);
        if (!error.empty()) {
            Log::Error("replay {} line {}: {}", name, lineNo, error);
            return false;
        }
        if (!e) continue;
        if (e->frame < lastFrame) {
            Log::Error("replay {} line {}: frame {} comes after frame {}", name, lineNo, e->frame,
                       lastFrame);
            return false;
        }
        lastFrame = e->frame;
        m_events.push_back(std::move(*e));
        m_lines.push_back(lineNo);
    }
    return true;
}

bool ReplayScript::Load(const std::string& file) {
    std::string refusal;
    auto text = Resources::ReadFile(file, &refusal);
    if (!text) {
        if (!refusal.empty())
            Log::Error("replay {}: not read: {}", file, refusal);
        else
            Log::Error("replay {}: cannot be read", file);
        return false;
    }
    return LoadFromString(*text, file);
}

std::vector<ReplayEvent> ReplayScript::TakeFrame(int64_t frame) {
    std::vector<ReplayEvent> out;
    // Events of frames already passed (a script starting at 0 or a late
    // start) are delivered now rather than lost.
    while (m_next < m_events.size() && m_events[m_next].frame <= frame)
        out.push_back(m_events[m_next++]);
    return out;
}

bool ReplayRecorder::Open(const std::string& file) {
    m_out.open(file, std::ios::out | std::ios::trunc);
    if (!m_out) {
        Log::Error("record {}: cannot be written", file);
        return false;
    }
    m_out << "# idle-battle input recording; see docs/replay-format.md\n";
    return true;
}

void ReplayRecorder::Write(const ReplayEvent& e) {
    if (m_out) m_out << FormatReplayLine(e) << '\n';
}

void ReplayRecorder::Flush() {
    if (m_out) m_out.flush();
}

}  // namespace eng
