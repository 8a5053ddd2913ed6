#pragma once
// The engine's log: normal and error lines to the platform log (stderr on the
// desktop). Tests capture lines to check that bad data was reported.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warn, Error };

namespace Log {

/// Writes one line at the given level.
void Write(LogLevel level, std::string_view line);

template <class... A>
void Info(fmt::format_string<A...> f, A&&... args) {
    Write(LogLevel::Info, fmt::format(f, std::forward<A>(args)...));
}
template <class... A>
void Warn(fmt::format_string<A...> f, A&&... args) {
    Write(LogLevel::Warn, fmt::format(f, std::forward<A>(args)...));
}
template <class... A>
void Error(fmt::format_string<A...> f, A&&... args) {
    Write(LogLevel::Error, fmt::format(f, std::forward<A>(args)...));
}

/// Silences info lines (benchmarks, quiet tests). Errors always print.
void SetQuiet(bool quiet);

/// Collects every line written while it lives; for tests that expect a report.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<std::string>& Lines() const { return m_lines; }
    /// Number of lines at `level` that contain `needle`.
    int Count(LogLevel level, std::string_view needle) const;
    bool HasError(std::string_view needle) const { return Count(LogLevel::Error, needle) > 0; }

private:
    friend void Write(LogLevel, std::string_view);
    std::vector<std::string> m_lines;
    std::vector<LogLevel> m_levels;
    Capture* m_previous = nullptr;
};

}  // namespace Log
}  // namespace eng
