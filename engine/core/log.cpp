/*
 * Sends each line first to the innermost live Capture, if any, then to stderr. Captures form a
 * stack linked through m_previous, so they must die in reverse order of creation. The globals and
 * the _st logger take no locks, so logging belongs on one thread.
 */
#include "engine/core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace eng::Log {
namespace {
Capture* g_capture = nullptr;
bool g_quiet = false;

spdlog::logger& Logger() {
    static auto logger = [] {
        auto l = spdlog::stderr_color_st("idle");
        l->set_pattern("[%l] %v");
        l->set_level(spdlog::level::info);
        return l;
    }();
    return *logger;
}
}  // namespace

void Write(LogLevel level, std::string_view line) {
    // Recorded before the quiet test, so a capture also sees info and warning lines that SetQuiet
    // keeps off stderr.
    if (g_capture) {
        g_capture->m_lines.emplace_back(line);
        g_capture->m_levels.push_back(level);
    }
    switch (level) {
        case LogLevel::Info:
            if (!g_quiet) Logger().info("{}", line);
            break;
        case LogLevel::Warn:
            if (!g_quiet) Logger().warn("{}", line);
            break;
        case LogLevel::Error:
            Logger().error("{}", line);
            break;
    }
}

void SetQuiet(bool quiet) {
    g_quiet = quiet;
}

Capture::Capture() : m_previous(g_capture) {
    g_capture = this;
}
Capture::~Capture() {
    g_capture = m_previous;
}

int Capture::Count(LogLevel level, std::string_view needle) const {
    int n = 0;
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (m_levels[i] == level && m_lines[i].find(needle) != std::string::npos) ++n;
    return n;
}

}  // namespace eng::Log
