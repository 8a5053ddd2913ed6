#pragma once
// Shared by the fuzz targets: logs kept quiet (the game logs one line for
// every refused input, which would drown the fuzzer's own output and slow it
// down), a scratch folder on a RAM disk where there is one, and a check that
// stops the run with a message when a property of the code under test fails.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzzsupport {

/// Drops every log line (errors included) from now on; Log::Capture still
/// collects them. FUZZ_LOGS=1 keeps them (for replaying one finding).
void QuietLogs();

/// A fresh empty folder for this process, under /dev/shm when it exists.
const std::string& ScratchDir();

/// Writes `bytes` to `path` exactly (replacing it).
void WriteFile(const std::string& path, std::string_view bytes);

/// The whole file, or "" when it cannot be read.
std::string ReadFile(const std::string& path);

}  // namespace fuzzsupport

/// A property of the code under test; a failure prints where and why and
/// aborts, which the fuzzer reports as a crash with the input that caused it.
#define FUZZ_CHECK(cond, what)                                                                   \
    do {                                                                                         \
        if (!(cond)) {                                                                           \
            std::fprintf(stderr, "%s:%d: property failed: %s (%s)\n", __FILE__, __LINE__, #cond, \
                         what);                                                                  \
            std::abort();                                                                        \
        }                                                                                        \
    } while (0)
