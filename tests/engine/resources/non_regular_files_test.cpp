// Every resource reader refuses a path that is not a regular file (a
// directory named like a table, a FIFO, ...) with one error line naming it and
// goes on as for a missing resource; nothing blocks, aborts or reads garbage.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/app/replay.h"
#include "engine/core/log.h"
#include "engine/render/font_lookup.h"
#include "engine/resources/clips.h"
#include "engine/resources/sprites.h"
#include "engine/resources/text_resources.h"
#include "support/game_run.h"
#include "tables/pet_house_load.h"

using namespace eng;
using testsupport::TempDir;
namespace fs = std::filesystem;

namespace {

// Puts a bad entry into a temporary folder, points the resource readers at that folder and checks
// both the result and the log. The first test is a table that pairs a way to make the entry with
// the reader to try on it, so another reader needs just another row. Roots swaps the global data
// and asset roots for the length of a scope, and the caches are cleared so that nothing loaded
// earlier answers for the bad path. The other tests cover a directory beside a good file and a
// whole run of the game.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

void MakeDirectory(const fs::path& p) {
    fs::create_directories(p / "inside");  // not empty, so nothing can remove it by mistake
}

// Nothing ever writes to the FIFO, so a reader that opened it in the ordinary blocking way would
// wait forever.
void MakeFifo(const fs::path& p) {
    fs::create_directories(p.parent_path());
    // A failed ASSERT leaves this helper alone: the failure is recorded, but the caller goes on to
    // its read.
    ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0) << p;
}

// Points the text and picture readers at the test's folder and back.
class Roots {
public:
    // The initialisers copy the old roots before the body replaces them.
    explicit Roots(const fs::path& dir)
        : m_data(Resources::DataRoot()), m_assets(Resources::AssetRoots()) {
        Resources::SetDataRoot((dir / "data").string());
        Resources::SetAssetRoots({(dir / "assets").string()});
        // A clip cached under the old roots must not answer for the same path under the new ones.
        Resources::ClearClipCache();
    }
    // Also runs when a failed ASSERT returns from the test early, so later tests do not inherit
    // these roots.
    ~Roots() {
        Resources::SetDataRoot(m_data);
        Resources::SetAssetRoots(m_assets);
        Resources::ClearClipCache();
    }

private:
    std::string m_data;
    std::vector<std::string> m_assets;
};

// One row of the table. `make` runs before the roots are switched and `read` after; both get the
// same folder, though readers that go by the roots ignore it.
struct Case {
    const char* name;
    std::function<void(const fs::path& dir)> make;  // the bad entry under the test folder
    std::function<bool(const fs::path& dir)> read;  // true when the reader gave a value
    const char* kind;                               // what the line says stands there
};

}  // namespace

TEST(NonRegularFiles, EveryReaderRefusesThemWithOneLine) {
    const Case cases[] = {
        {"a table that is a directory",
         [](const fs::path& d) { MakeDirectory(d / "data/CsvLoad/PetHouse.csv"); },
         [](const fs::path&) {
             PetHouseLoad pets;
             // Either sign of success counts: a true return, or rows left in the dictionary after
             // a failed one.
             return pets.Init() || !pets.csvDataDic.empty();
         },
         "is a directory"},
        {"a table that is a FIFO",
         [](const fs::path& d) { MakeFifo(d / "data/CsvLoad/PetHouse.csv"); },
         [](const fs::path&) { return Resources::LoadText("CsvLoad/PetHouse").has_value(); },
         "is a FIFO"},
        {"settings that are a directory",
         [](const fs::path& d) { MakeDirectory(d / "data/settings/ads.json"); },
         [](const fs::path&) { return Resources::LoadText("settings/ads").has_value(); },
         "is a directory"},
        {"a picture that is a directory",
         [](const fs::path& d) { MakeDirectory(d / "assets/Coin/gold.svg"); },
         [](const fs::path&) { return Resources::LoadSprite("Coin/gold") != nullptr; },
         "is a directory"},
        {"an animation that is a directory",
         [](const fs::path& d) { MakeDirectory(d / "assets/WeaponAnim/Sword.json"); },
         [](const fs::path&) { return Resources::LoadAnimation("WeaponAnim/Sword") != nullptr; },
         "is a directory"},
        {"a sound that is a FIFO", [](const fs::path& d) { MakeFifo(d / "assets/Sfx/hit.wav"); },
         [](const fs::path&) { return Resources::LoadClip("Sfx/hit") != nullptr; }, "is a FIFO"},
        {"a font list that is a directory",
         [](const fs::path& d) { MakeDirectory(d / "assets/fonts.json"); },
         [](const fs::path&) {
             // A refused list leaves the two built-in paths, so any other answer means something
             // was taken from the directory.
             return FontCandidates() !=
                    std::vector<std::string>{
                        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"};
         },
         "is a directory"},
        {"a replay that is a directory",
         [](const fs::path& d) { MakeDirectory(d / "input.replay"); },
         [](const fs::path& d) { return ReplayScript().Load((d / "input.replay").string()); },
         "is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir("idle-nonregular");
        c.make(dir.path());
        // Declared after `dir` and so destroyed before it: the old roots are back before the
        // folder object goes.
        Roots roots(dir.path());
        // Roots clears the clips alone, so the pictures are cleared here for each row.
        Resources::ClearPictureCaches();
        Log::Capture log;
        EXPECT_FALSE(c.read(dir.path()));
        // Fatal, because the messages below read Lines()[0], which needs a line to be there.
        ASSERT_EQ(log.Count(LogLevel::Error, ""), 1);
        EXPECT_TRUE(log.HasError(std::string(c.kind) + ", not a regular file")) << log.Lines()[0];
        EXPECT_TRUE(log.HasError(dir.path().string())) << "names the path: " << log.Lines()[0];
    }
    Resources::ClearPictureCaches();
}

TEST(NonRegularFiles, AFileOfTheSameNameStillLoadsBesideADirectory) {
    // A folder "CsvLoad/PetHouse" (say, of pet pictures) does not hide PetHouse.csv.
    TempDir dir("idle-nonregular");
    MakeDirectory(dir / "data/CsvLoad/PetHouse");
    Write(dir / "data/CsvLoad/PetHouse.csv", "ID\n1\n");
    Roots roots(dir.path());
    Log::Capture log;
    // The name is given without its extension, so as it stands it matches the directory, and the
    // file only once .csv is added.
    EXPECT_EQ(Resources::LoadText("CsvLoad/PetHouse"), "ID\n1\n");
    // Not even a warning is wanted, since nothing is wrong with this layout.
    EXPECT_TRUE(log.Lines().empty());
}

// The reported fault: the game aborted on std::bad_alloc (exit 134).
TEST(NonRegularFiles, TheGameGoesOnWithATableThatIsADirectory) {
    TempDir dir("idle-nonregular-game");
    fs::copy(IDLE_SOURCE_DIR "/data", dir / "data", fs::copy_options::recursive);
    // The copied file has to go first: no directory can be made where a regular file stands.
    fs::remove(dir / "data/CsvLoad/PetHouse.csv");
    MakeDirectory(dir / "data/CsvLoad/PetHouse.csv");
    testsupport::GameRun run =
        testsupport::RunGame(dir / "save", "--frames 60 --data " + (dir / "data").string());
    EXPECT_EQ(run.status, 0) << run.log;
    // The exit status alone would also pass if the game had never tried to read the table.
    EXPECT_NE(run.log.find("PetHouse.csv is a directory, not a regular file"), std::string::npos)
        << run.log;
}
