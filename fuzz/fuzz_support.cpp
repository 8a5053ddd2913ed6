#include "fuzz/fuzz_support.h"

#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace fuzzsupport {

void QuietLogs() {
    // Replaying one finding, its log lines say what the game made of it.
    if (const char* keep = std::getenv("FUZZ_LOGS"); keep && *keep == '1') return;
    // The engine's logger is made on first use; make it, then turn it off.
    eng::Log::Info("fuzzing: the game's log lines are off from here");
    eng::Log::SetQuiet(true);
    if (auto logger = spdlog::get("idle")) logger->set_level(spdlog::level::off);
}

const std::string& ScratchDir() {
    // Never destroyed, so the exit handler that removes the folder can still read it.
    static const std::string* dir = [] {
        namespace fs = std::filesystem;
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path d = base / ("idle-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(d);
        fs::create_directories(d);
        auto* path = new std::string(d.string());
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(ScratchDir(), ec);
        });
        return path;
    }();
    return *dir;
}

void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace fuzzsupport
