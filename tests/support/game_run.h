#pragma once
// Runs the real game binary headless in the main scene for end-to-end
// tests: a fresh store in a folder of the test's own (optionally seeded
// with saved values first), a replay script, and the JSON dump it leaves.

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace testsupport {

namespace fs = std::filesystem;

inline const fs::path kScripts = IDLE_SOURCE_DIR "/tests/game/scripts";

std::string ReadAll(const fs::path& file);

/// A folder of its own for each test, gone afterwards.
class TempDir {
public:
    explicit TempDir(const std::string& name);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    fs::path operator/(const std::string& leaf) const { return m_path / leaf; }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

struct GameRun {
    int status = -1;
    std::string log;
};

/// The binary in the main scene, headless and seeded, with its store in
/// `saveDir`; `seedStore` (may be empty) writes saved values first, through
/// the game's own preference store (Prefs::SetInt ...), before the run.
GameRun RunGame(const fs::path& saveDir, const std::string& args,
                const std::function<void()>& seedStore = {});

/// The dump's entry for the object at `path`, or nullptr.
const nlohmann::json* Entry(const nlohmann::json& dump, const std::string& path);

}  // namespace testsupport
