#include "engine/app/replay.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/log.h"
#include "engine/resources/text_resources.h"

namespace eng {
namespace {
std::string FormatNumber(float v) {
    // Whole numbers stay short; fractions keep two decimals, enough for a
    // reference unit (under a pixel on any phone).
    if (v == static_cast<float>(static_cast<int>(v))) return fmt::format("{}", static_cast<int>(v));
    return fmt::format("{:.2f}", v);
}

bool ParseFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = s.data() + s.size();
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e && std::isfinite(out);
}
}  // namespace

std::string FormatReplayLine(const ReplayEvent& e) {
    switch (e.kind) {
        case ReplayEvent::Kind::Down:
            return fmt::format("{} down {} {}", e.frame, FormatNumber(e.pos.x), FormatNumber(e.pos.y));
        case ReplayEvent::Kind::Move:
            return fmt::format("{} move {} {}", e.frame, FormatNumber(e.pos.x), FormatNumber(e.pos.y));
        case ReplayEvent::Kind::Up:
            return fmt::format("{} up {} {}", e.frame, FormatNumber(e.pos.x), FormatNumber(e.pos.y));
        case ReplayEvent::Kind::KeyDown:
            return fmt::format("{} key {} down", e.frame, e.keyName);
        case ReplayEvent::Kind::KeyUp:
            return fmt::format("{} key {} up", e.frame, e.keyName);
        case ReplayEvent::Kind::Text:
            return fmt::format("{} text {}", e.frame, e.text);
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
        e.kind = verb == "down" ? ReplayEvent::Kind::Down
                 : verb == "move" ? ReplayEvent::Kind::Move
                                  : ReplayEvent::Kind::Up;
        std::string xs, ys, extra;
        in >> xs >> ys >> extra;
        if (!ParseFloat(xs, e.pos.x) || !ParseFloat(ys, e.pos.y) || !extra.empty()) {
            error = fmt::format("\"{}\" needs two numbers: x y", verb);
            return std::nullopt;
        }
        return e;
    }
    if (verb == "key") {
        std::string name, state, extra;
        in >> name >> state >> extra;
        if (name.empty() || (state != "down" && state != "up") || !extra.empty()) {
            error = "\"key\" needs a key name and down or up";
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
        e.text = start < line.size() ? line.substr(start) : std::string();
        if (e.text.empty()) {
            error = "\"text\" needs the typed text";
            return std::nullopt;
        }
        return e;
    }
    error = fmt::format("unknown event \"{}\" (down, move, up, key, text)", verb);
    return std::nullopt;
}

bool ReplayScript::LoadFromString(const std::string& text, const std::string& name) {
    m_events.clear();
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
            Log::Error("replay {} line {}: frame {} comes after frame {}", name, lineNo, e->frame, lastFrame);
            return false;
        }
        lastFrame = e->frame;
        m_events.push_back(std::move(*e));
    }
    return true;
}

bool ReplayScript::Load(const std::string& file) {
    auto text = Resources::ReadFile(file);
    if (!text) {
        Log::Error("replay {}: cannot be read", file);
        return false;
    }
    return LoadFromString(*text, file);
}

std::vector<ReplayEvent> ReplayScript::TakeFrame(int64_t frame) {
    std::vector<ReplayEvent> out;
    // Events of frames already passed (a script starting at 0 or a late
    // start) are delivered now rather than lost.
    while (m_next < m_events.size() && m_events[m_next].frame <= frame) out.push_back(m_events[m_next++]);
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
