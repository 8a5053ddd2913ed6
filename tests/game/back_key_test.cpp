// The back key (Escape, Android's back): it closes the top-most panel or page
// as that panel's own close control would, does nothing while that control is
// hidden, and on the bare main screen asks whether to quit.

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/prefs/prefs.h"
#include "frame/base_data.h"
#include "support/game_run.h"
#include "support/main_scene.h"

using namespace eng;
using namespace testsupport;

namespace {
// Sends Escape presses to the main scene and checks by object name which panels are still shown.
// Four of the tests build a scene in this process: Loaded steps it past the loading screen, clicks
// on named controls open the panels, and Back delivers the press. The last two start the game as a
// separate process with a replay script and judge it by its exit status and dump, one of them also
// by its store. The press and the release each get a frame of their own, so the scene has stepped
// after both before a test looks at the result.
void Back(SceneRunner& run) {
    run.KeyDown(SDLK_ESCAPE);
    run.Step();
    run.KeyUp(SDLK_ESCAPE);
    run.Step();
}
// A null from Find is read as hidden. A misspelt name would look the same, so an expectation of
// false means little unless the panel was seen open before.
bool Shown(SceneRunner& run, const std::string& name) {
    return run.Find(name) != nullptr;
}
// The preset goes to MainScene, so seeded values must be given here and not after the call. The
// 125 frames outlast the 120 in which the loading screen takes the taps.
std::unique_ptr<SceneRunner> Loaded(std::function<void()> preset = {}) {
    auto run = MainScene(std::move(preset));
    run->Step(125);
    return run;
}
}  // namespace

TEST(BackKey, ClosesTheTopMostPanelOrPageAsItsCloseControlWould) {
    struct Case {
        const char* name;
        std::vector<const char*> open;
        const char* closes;     // the page or panel the key closes
        const char* stillOpen;  // what stays open under it ("" for none)
    } cases[] = {
        {"weapon shop", {"OpenUIWeaponPanel"}, "UIWeaponPanel", ""},
        {"diamond shop", {"OpenUIDiamondShopPanel"}, "UIDiamondShopPanel", ""},
        {"odds over the draw",
         {"OpenUIDiamondDraw", "OpenoddsPanel"},
         "oddsPanel",
         "UIDiamondDraw"},
        {"pet bag page", {"OpenUIPetPanel", "OpenPetPanel"}, "PetPanel", "UIPetPanel"},
        {"pet panel", {"OpenUIPetPanel"}, "UIPetPanel", ""},
        {"training", {"OpenUIExperiencePanel"}, "UIExperiencePanel", ""},
        {"achievements", {"OpenUIAchievement"}, "UIAchievement", ""},
        {"sign-in", {"OpenSignPanelUI"}, "SignPanelUI", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each row, so a panel left open by one row cannot be the top-most one in
        // the next.
        auto run = Loaded([] { Prefs::SetInt("Diamond", 5); });
        for (const char* n : c.open) {
            ASSERT_TRUE(run->Click(n));
            run->Step(2);
        }
        // Without this, a panel that did not open would pass the expectation below as if the key
        // had closed it.
        ASSERT_TRUE(Shown(*run, c.closes));
        Back(*run);
        EXPECT_FALSE(Shown(*run, c.closes));
        // The first character of an empty name is the terminator, so rows with nothing underneath
        // skip this. For the odds row, UIDiamondDraw has to survive the press that closes
        // oddsPanel.
        if (*c.stillOpen) {
            EXPECT_TRUE(Shown(*run, c.stillOpen));
        }
        EXPECT_FALSE(Shown(*run, "QuitPanel")) << "one press closes one thing";
    }
}

TEST(BackKey, ClosingAShopResumesTheBattle) {
    auto run = Loaded();
    // The fight has to be running before the shop opens, otherwise the final check would not speak
    // of a battle that resumed.
    ASSERT_TRUE(run->StepUntil([] { return BaseData::isFight; }, 400));
    ASSERT_TRUE(run->Click("OpenUIWeaponPanel"));
    run->Step(2);
    Back(*run);
    EXPECT_FALSE(Shown(*run, "UIWeaponPanel"));
    EXPECT_TRUE(BaseData::isFight);
}

TEST(BackKey, DoesNothingWhileTheCloseControlIsHiddenOrThereIsNone) {
    // A summoning in progress hides the pet panel's close, a spinning wheel
    // the draw's; the death panel has none.
    auto summon = Loaded([] { Prefs::SetInt("SoulStone", 4); });
    ASSERT_TRUE(summon->Click("OpenUIPetPanel"));
    ASSERT_TRUE(summon->Click("OpencallPanel"));
    ASSERT_TRUE(summon->Click("callPetBtn"));
    // Proves that the summoning has begun, so that the press really falls into it.
    ASSERT_TRUE(Shown(*summon, "CallLoading"));
    Back(*summon);
    EXPECT_TRUE(Shown(*summon, "CallLoading"));
    EXPECT_TRUE(Shown(*summon, "UIPetPanel"));
    EXPECT_FALSE(Shown(*summon, "QuitPanel"));

    auto spin = Loaded([] { Prefs::SetInt("Diamond", 3); });
    ASSERT_TRUE(spin->Click("OpenUIDiamondDraw"));
    ASSERT_TRUE(spin->Click("LotteryBtn"));
    spin->Step(5);
    Back(*spin);
    EXPECT_TRUE(Shown(*spin, "UIDiamondDraw")) << "the wheel runs to its end";

    // A stored health of 0 leads to the death panel without any fighting; it gets up to 300 frames
    // beyond the loading to appear.
    auto dead = Loaded([] { Prefs::SetFloat("PercentageOfHP", 0.f); });
    ASSERT_TRUE(dead->StepUntil([&] { return Shown(*dead, "UIDiePanel"); }, 300));
    Back(*dead);
    EXPECT_TRUE(Shown(*dead, "UIDiePanel"));
    EXPECT_FALSE(Shown(*dead, "QuitPanel"));
}

TEST(BackKey, OnTheBareMainScreenAsksWhetherToQuit) {
    auto run = Loaded();
    Back(*run);
    ASSERT_TRUE(Shown(*run, "QuitPanel"));
    EXPECT_EQ(run->TextOf("QuitPanel/Card/Title"), "退出游戏？");
    Back(*run);
    EXPECT_FALSE(Shown(*run, "QuitPanel")) << "back again is 取消";
    EXPECT_FALSE(SceneManager::Get().quitRequested());

    // Asks again so that the other way to decline, the cancel button, is covered too. Neither way
    // may leave a quit request behind.
    Back(*run);
    ASSERT_TRUE(run->Click("QuitCancel"));
    EXPECT_FALSE(Shown(*run, "QuitPanel"));
    EXPECT_FALSE(SceneManager::Get().quitRequested());
}

TEST(BackKey, ConfirmingTheQuitSavesAndEndsTheRun) {
    // The real binary: 确定 ends the run at once (exit 0, long before its
    // frame limit) with the store written.
    TempDir dir("idle-back-quit");
    const fs::path script = dir / "quit.replay";
    {
        // The block closes the stream, so the script is completely on disk before the game reads
        // it.
        std::ofstream out(script);
        out << "140 key Escape down\n142 key Escape up\n144 wait-until QuitPanel active 5\n"
               "150 click QuitConfirm\n";
    }
    const fs::path dump = dir / "dump.json";
    GameRun run = RunGame(dir / "save",
                          "--replay " + script.string() + " --frames 2000 --dump " + dump.string(),
                          [] { Prefs::SetInt("Coin", 321); });
    ASSERT_EQ(run.status, 0) << run.log;
    const nlohmann::json j = nlohmann::json::parse(ReadAll(dump));
    // The confirming click is due at frame 150. A run that ignored it would go on to the limit of
    // 2000, so a last frame below 200 shows that the click ended it.
    EXPECT_LT(j["frame"].get<int>(), 200) << "the run ended when the player confirmed";
    // Opens the store the other process left behind. Going back to the memory store afterwards
    // keeps later tests off this directory.
    Prefs::OpenFile((dir / "save").string());
    EXPECT_EQ(Prefs::GetInt("Coin"), 321);
    Prefs::Close();
    Prefs::UseMemory();
}

TEST(BackKey, AReplayClosesTheWeaponShopAndAsksOnTheMainScreen) {
    struct Case {
        const char* script;
        const char* path;
        bool active;
    } cases[] = {{"back_key_shop.replay", "Canvas/UIWeaponPanel", false},
                 {"back_key_quit.replay", "Canvas/QuitPanel", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        TempDir dir("idle-back-replay");
        const fs::path dump = dir / "dump.json";
        GameRun run = RunGame(dir / "save", "--replay " + (kScripts / c.script).string() +
                                                " --frames 160 --dump " + dump.string());
        ASSERT_EQ(run.status, 0) << run.log;
        const nlohmann::json j = nlohmann::json::parse(ReadAll(dump));
        // A closed panel still has an entry in the dump, with active false. A missing entry is
        // therefore a failure and not another form of closed.
        const nlohmann::json* e = Entry(j, c.path);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ((*e)["active"], c.active);
    }
}
