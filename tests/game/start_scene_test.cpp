// The title splash end to end: what the player sees grow and fade in, when
// the way into the game appears, what sounds, and the real binary's
// headless screenshot.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/resources/sprites.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/load_game.h"
#include "scenes/scenes.h"
#include "support/output_peak.h"
#include "support/scene_runner.h"

using namespace eng;
using testsupport::SceneRunner;

namespace {
void UseProjectAssets() {
    // Pictures are looked up under the source tree's assets and the build tree's. The roots must
    // be set before a scene is built, or the emblem's sprite could not resolve.
    Resources::SetAssetRoots({IDLE_SOURCE_DIR "/assets", IDLE_BINARY_DIR "/assets"});
}
}  // namespace

TEST(StartScene, SplashGrowsAndFadesInThenShowsTheWayOn) {
    UseProjectAssets();
    // The play log outlives a scene, so sounds left by an earlier test would otherwise count in
    // the loop at the end.
    Audio::ClearPlayLog();
    SceneRunner run("Start", scenes::RegisterAll);
    GameObject* emblem = run.Find("rectTransformImage");
    ASSERT_NE(emblem, nullptr);
    auto* image = emblem->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_NE(image->sprite, nullptr) << "the emblem picture resolves";
    EXPECT_EQ(run.TextOf("rectTransformText"), "挂机勇者");
    // Find gives null for a hidden object, so the same lookup tells hidden from shown here and
    // after the splash.
    EXPECT_FALSE(run.Find("LoadObj")) << "hidden during the splash";

    // After a single frame the emblem must still be small and nearly transparent; a splash that
    // starts at its final look fails here.
    run.Step();
    EXPECT_LT(emblem->transform()->localScale.x, 0.5f);
    EXPECT_LT(image->color.a, 0.2f);

    // 1.1 s lies between the two fade times: past the picture's 1 s and short of the texts' 1.5 s,
    // so one moment shows the first finished and the second still running.
    run.StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(image->color.a, 1.f) << "the picture is opaque after 1 s";
    auto* title = run.Find("rectTransformText")->GetComponent<Text>();
    EXPECT_LT(title->color.a, 1.f) << "the texts take 1.5 s";

    // About 3.1 s in total: both fades are over, yet the way on must stay hidden, because it waits
    // for kSplashSec and not for the fades.
    run.StepSeconds(2.f);
    EXPECT_FLOAT_EQ(emblem->transform()->localScale.x, 1.f);
    EXPECT_FLOAT_EQ(title->color.a, 1.f);
    EXPECT_FALSE(run.Find("LoadObj"));

    auto* lg = run.Find("LoadGame")->GetComponent<LoadGame>();
    ASSERT_TRUE(run.StepUntil([&] { return lg->isOpen; }, 240));
    EXPECT_GE(lg->timer, LoadGame::kSplashSec);
    // The tolerance leaves room for about one frame: opening at 6.01 s passes, at 6.03 s it fails.
    EXPECT_LT(lg->timer, LoadGame::kSplashSec + 0.02f) << "shown on the first frame past 6 s";
    EXPECT_TRUE(run.Find("LoadObj"));

    bool fanfare = false, music = false;
    // The fanfare counts only when "title" was played as a sound effect; an entry of that name
    // played as music sets just `music`.
    for (const auto& p : Audio::PlayLog()) {
        fanfare |= p.clipName == "title" && !p.music;
        music |= p.music;
    }
    EXPECT_TRUE(fanfare);
    EXPECT_TRUE(music);
}

TEST(StartScene, HeadlessScreenshotShowsTheSplash) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes running at the same time out of each other's
    // directory.
    fs::path dir = fs::temp_directory_path() / ("idle-shot-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path png = dir / "start.png";
    std::string cmd =
        std::string(IDLE_BINARY_DIR "/idle-battle --headless --frames 300 --seed 1 --save ") +
        (dir / "save").string() + " --screenshot " + png.string() + " 2>/dev/null";
    int status = std::system(cmd.c_str());
    // WEXITSTATUS means something only after a normal exit, so WIFEXITED comes first; a binary
    // killed by a signal fails here too.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    SDL_Surface* raw = IMG_Load(png.string().c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    // Conversion fixes the byte order at R, G, B, A whatever format the PNG loaded as; `px` relies
    // on that and on 4 bytes a pixel. It yields a new surface, so `raw` can be freed at once.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    EXPECT_EQ(s->w, 1334);
    EXPECT_EQ(s->h, 750);
    // The title's white glyphs sit over the dark hills below the centre.
    auto px = [&](int x, int y) {
        // Rows are stepped by pitch, since a surface row may be longer than w * 4 bytes.
        return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    };
    // The window is 460 x 120 = 55200 pixels, so the 2000 asked for are under 4% of it. Only
    // channels above 235 count, which leaves out the greyer edges of the glyphs.
    int white = 0;
    for (int y = 440; y < 560; ++y)
        for (int x = 440; x < 900; ++x) {
            const Uint8* p = px(x, y);
            if (p[0] > 235 && p[1] > 235 && p[2] > 235) ++white;
        }
    EXPECT_GT(white, 2000) << "title text drawn";
    SDL_FreeSurface(s);
    fs::remove_all(dir);
}

TEST(GameBinary, RejectsAnUnknownSceneAndABadReplay) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("idle-bad-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Both runs share this command and differ only in the argument added, so the exit status 2 can
    // be put down to that argument.
    std::string base = std::string(IDLE_BINARY_DIR "/idle-battle --headless --frames 5 --save ") +
                       (dir / "s").string();
    int status = std::system((base + " --scene Nowhere 2>/dev/null").c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
    // The script line has one number after `down`, where a position takes two. The stream is a
    // temporary in its own block, so the file is closed before the game reads it.
    fs::path bad = dir / "bad.replay";
    { std::ofstream(bad) << "10 down 1\n"; }
    status = std::system((base + " --replay " + bad.string() + " 2>/dev/null").c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
    fs::remove_all(dir);
}

TEST(GameBinary, AMalformedTableIsReportedAndTheGameGoesOn) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("idle-data-" + std::to_string(::getpid()));
    // A directory left by an earlier process with the same id must go first: fs::copy without an
    // overwrite option fails on files that exist.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The damage is done to a copy; the project's own tables stay as they are.
    fs::copy(IDLE_SOURCE_DIR "/data", dir / "data", fs::copy_options::recursive);
    fs::path weapons = dir / "data/CsvLoad/WeaponHouse.csv";
    std::string text;
    {
        std::ifstream in(weapons);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Damage the third cell (Level) of the third line: not a number any more.
    size_t line3 = text.find('\n', text.find('\n') + 1) + 1;
    size_t comma = text.find(',', text.find(',', line3) + 1);
    text.insert(comma + 1, "x");
    { std::ofstream(weapons) << text; }
    fs::path log = dir / "log.txt";
    // Standard error goes into the log file, because the report is looked for there.
    std::string cmd =
        std::string(IDLE_BINARY_DIR "/idle-battle --headless --scene Game --frames 120 --data ") +
        (dir / "data").string() + " --save " + (dir / "s").string() + " 2>" + log.string();
    int status = std::system(cmd.c_str());
    // Reporting isn't enough: the run must also reach its normal end with status 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::ifstream in(log);
    std::string out((std::istreambuf_iterator<char>(in)), {});
    // The text stops at "column", so the check pins the table and the line but leaves open how the
    // column is named.
    EXPECT_NE(out.find("CsvLoad/WeaponHouse line 3, column"), std::string::npos) << out;
    fs::remove_all(dir);
}

namespace {

// Plays the title on the (dummy) device with both switches set to `on`, and returns the loudest
// output sample of its first frames and of the theme's start.
int TitlePeak(bool on) {
    UseProjectAssets();
    Log::SetQuiet(true);
    // Paired with the Shutdown below, so that two calls in one test each begin with a newly opened
    // device.
    EXPECT_TRUE(Audio::Init(true));
    int peak = 0;
    {
        // `out` and `run` live in this inner block so that both are gone before Audio::Shutdown;
        // the peak is copied out while `out` still exists.
        testsupport::OutputPeak out;
        // The switches are written during setup, ahead of the first frame, so even the opening
        // sound is subject to them.
        SceneRunner run("Start", [on] {
            scenes::RegisterAll();
            Prefs::SetInt("GameSound", on ? 1 : 0);
            Prefs::SetInt("GameMusic", on ? 1 : 0);
        });
        run.Step();
        // Step moves the scene's time, while the device plays in real time; without a real pause
        // there would be hardly any output to measure.
        std::this_thread::sleep_for(std::chrono::milliseconds(250));  // the sting
        EXPECT_FALSE(Audio::IsMusicPlaying()) << "the theme waits for the sting";
        run.StepSeconds(2.2f);
        // This is checked with the switches off as well: the theme then counts as playing all the
        // same, and only the output has to be silent.
        EXPECT_TRUE(Audio::IsMusicPlaying()) << "and follows it";
        std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the theme's fade-in
        peak = out.Peak();
    }
    Audio::Shutdown();
    Log::SetQuiet(false);
    return peak;
}

}  // namespace

TEST(StartScene, BothSwitchesOffIsSilentFromTheFirstFrame) {
    EXPECT_EQ(TitlePeak(false), 0) << "the device put out sound with both switches off";
    // The loud run guards the silent one: a probe that never heard anything would also report 0
    // above.
    EXPECT_GT(TitlePeak(true), 1000) << "switched on, the title is heard";
}
