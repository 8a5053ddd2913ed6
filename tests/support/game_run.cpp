/*
 * Plays the game binary as a separate process through the shell, optionally seeding its store
 * first, and brings back exit code and stderr.
 */
#include "support/game_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/prefs/prefs.h"

namespace testsupport {

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

TempDir::TempDir(const std::string& name)
    : m_path(fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    // The path is name plus process id, so a second live TempDir of the same name would wipe the
    // first.
    fs::remove_all(m_path);
    fs::create_directories(m_path);
}

TempDir::~TempDir() {
    fs::remove_all(m_path);
}

GameRun RunGame(const fs::path& saveDir, const std::string& args,
                const std::function<void()>& seedStore) {
    if (seedStore) {
        fs::create_directories(saveDir);
        eng::Prefs::OpenFile(saveDir.string());
        seedStore();
        // Saved and closed here because the game, another process, opens the same store next.
        eng::Prefs::Commit();
        eng::Prefs::Close();
        eng::Prefs::UseMemory();
    }
    fs::path logFile = saveDir.string() + ".log";
    std::string cmd =
        std::string(IDLE_BINARY_DIR "/idle-battle --headless --seed 1 --scene Game --save ") +
        saveDir.string() + " " + args + " 2>" + logFile.string();
    int status = std::system(cmd.c_str());
    GameRun run;
    // The wait status packs the exit code (on Linux, 3 arrives as 768); an abnormal end becomes
    // -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.log = ReadAll(logFile);
    return run;
}

const nlohmann::json* Entry(const nlohmann::json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

}  // namespace testsupport
