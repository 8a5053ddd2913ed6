// Every screen of the gallery, at the reference size and at the phone shapes
// the game supports, checked by what a player sees (support/layout_check.h):
// no text cut, wrapped out of its one-line box, out of its box, or over
// another text or a control; every control at least 88 x 88 units; every text
// at least 22 units; nothing outside the screen or its safe area.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/ui_prop_panel.h"
#include "engine/ads/ad_overlay.h"
#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/canvas.h"
#include "frame/base_data.h"
#include "goals/redeem_codes.h"
#include "goals/ui_user_panel.h"
#include "scenes/scenes.h"
#include "support/layout_check.h"
#include "support/main_scene.h"
#include "support/scene_runner.h"

using namespace eng;
using namespace testsupport;

namespace {
// Lays out each screen at each shape and reports what CheckLayout finds wrong. A Screen row pairs
// a preset, which fills the store before the scene is built, with open steps, which then drive the
// running scene to the page to be measured. AllCases crosses the rows with the shapes, and the one
// parameterized test runs each pair in a scene of its own. The helpers that return Steps run
// nothing when the table is built; they only pack the work for later.
struct Shape {
    const char* name;
    Vec2 outputPx;
    SafeInsets safe;
};
// The two 2340 x 1080 shapes differ only in which inset holds the 90, so a page that makes room on
// one side alone is still caught by the other.
const Shape kShapes[] = {
    {"Reference1334x750", {1334, 750}, {}},
    {"Wide2400x1080", {2400, 1080}, {}},
    {"Notch2340x1080", {2340, 1080}, {90, 0, 0, 0}},
    {"Tablet2048x1536", {2048, 1536}, {}},
    {"NotchRight2340x1080", {2340, 1080}, {0, 0, 90, 0}},
};

// A hero mid-fight with gear, balances and buffs to show.
void Fighter() {
    // Seeds should be values that loading keeps, or the screen shows something else than what is
    // written here: a stored KillReward of 7, for instance, is brought back to 3.
    Prefs::SetInt("PlayerLevel", 12);
    Prefs::SetInt("Coin", 1234567);
    Prefs::SetInt("Diamond", 36);
    Prefs::SetInt("SoulStone", 5);
    Prefs::SetInt("HpRestore", 3);
    Prefs::SetInt("weaponID", 11);
    Prefs::SetInt("Durable", 27);
    Prefs::SetInt("armorID", 11);
    Prefs::SetInt("ArmorDurable", 30);
    Prefs::SetInt("headID", 2);
    Prefs::SetInt("HeadDurable", 117);
    Prefs::SetInt("killCount", 17);
    Prefs::SetInt("TalentCount", 2);
    Prefs::SetFloat("AutoAttackTime", 600.f);
    Prefs::SetFloat("KillRewardTime", 50.f);
    Prefs::SetFloat("KillReward", 3.f);
    Prefs::SetFloat("EnemyAttackUpTime", 40.f);
    Prefs::SetFloat("EnemyAttackUp", 2.f);
    Prefs::SetFloat("HoldToAttackTime", 120.f);
    Prefs::SetFloat("PercentageOfHP", 0.82f);
}
void Pets() {
    Fighter();
    // Replaces the 5 that Fighter stored, so Fighter has to run first.
    Prefs::SetInt("SoulStone", 40);
    Prefs::SetInt("PetBagIndex", 3);
    const int ids[] = {2, 17, 31};
    // Fills PetBag1 with pet 2 at level 3, PetBag2 with pet 17 at level 4 and PetBag3 with pet 31
    // at level 5.
    for (int i = 0; i < 3; ++i) {
        Prefs::SetInt("PetBag" + std::to_string(i + 1), ids[i]);
        Prefs::SetInt("PetBag" + std::to_string(i + 1) + "Level", 3 + i);
    }
    // The pet in use repeats a bag slot: index 1 counts from zero and means PetBag2, so the id 17
    // and level 4 here must match what the loop wrote there.
    Prefs::SetInt("petID", 17);
    Prefs::SetInt("petIDLevel", 4);
    Prefs::SetInt("petIDIndexForBag", 1);
}

// A bag whose second pet is at the strengthening cap, for the warning page.
void PetsAtTheCap() {
    Pets();
    // The level is stored twice, for the bag slot and for the pet in use, and both copies have to
    // change together.
    Prefs::SetInt("PetBag2Level", 20);
    Prefs::SetInt("petIDLevel", 20);
}

using Steps = std::function<void(SceneRunner&)>;
struct Screen {
    const char* name;
    std::function<void()> preset;
    Steps open;
    // The default lets a row leave the scene out; only those outside the main game name one.
    const char* scene = "Game";
};

// Past the loading screen, which takes every tap for its first 120 frames.
void Loaded(SceneRunner& run) {
    run.Step(125);
}
Steps Clicks(std::vector<std::string> names, int settleFrames = 40) {
    // The names are captured by value because the closure lives on in kScreens long after this
    // call has returned. A capture by reference would dangle.
    return [names, settleFrames](SceneRunner& run) {
        Loaded(run);
        for (const std::string& n : names) {
            // A failed assertion leaves only this closure, not the test, which is why the test
            // body looks for a fatal failure after running the steps.
            ASSERT_TRUE(run.Click(n)) << n;
            run.Step(2);
        }
        // The wait decides which moment is measured. DrawSpin and DrawResult make the same clicks,
        // but one stops after 30 frames with the wheel turning and the other after 600.
        run.Step(settleFrames);
    };
}
Steps Frames(int n) {
    // Does not skip the loading screen: n counts from the start of the scene, so the 420 of Main
    // include the frames spent loading.
    return [n](SceneRunner& run) { run.Step(n); };
}
Steps ChestPage(int kind) {
    return [kind](SceneRunner& run) {
        Loaded(run);
        ASSERT_TRUE(run.StepUntil([] { return BaseData::isFight; }, 400));
        UIPropPanel::_instance->ShowRewardPanel(kind, {});
        run.Step(60);
    };
}
// The stand-in video the desktop's ad service plays, over the battle.
Steps VideoCard() {
    return [](SceneRunner& run) {
        Loaded(run);
        std::unique_ptr<AdPresenter> overlay = MakeAdOverlay();
        overlay->Open({"", "飞行宝箱"}, [] {});
        for (int i = 0; i < 30; ++i) {
            // Set again before each step, so the card shows the same count whatever the number of
            // frames run.
            overlay->SetSecondsLeft(4.f);
            run.Step();
        }
    };
}

// The user panel with `code` typed and 兑换 pressed; `page` then shows (the wait first,
// the error or the headwear page after it).
Steps Redeem(const char* code, const char* page) {
    return [code, page](SceneRunner& run) {
        Loaded(run);
        // The panel is not open yet, so it is fetched with FindAny; Find is what this code uses to
        // tell whether a page shows.
        auto* user = run.FindAny("UIUserPanel")->GetComponent<UIUserPanel>();
        // Replaces the panel's lists with one known code and its headwear before anything is
        // typed. CROWN then matches and NOT-A-CODE does not, whatever the settings hold.
        user->MysteryCode = {goals::MakeCodeHash("CROWN", "06")};
        user->headId = {3};
        ASSERT_TRUE(run.Click("OpenUIUserPanel"));
        // The click comes before the typing so that the text goes into this field.
        ASSERT_TRUE(run.Click("valueDense"));
        run.TypeText(code);
        run.Step();
        ASSERT_TRUE(run.Click("Btn_OnPress"));
        ASSERT_TRUE(run.StepUntil([&] { return run.Find(page) != nullptr; }, 400)) << page;
        run.Step(20);
    };
}

Steps Summoning(bool reveal) {
    return [reveal](SceneRunner& run) {
        // Builds the click steps and runs them at once on this runner. Without reveal the screen
        // is measured 60 frames into the summoning; with it, the steps go on until the pet page
        // shows, plus 90 frames.
        Clicks({"OpenUIPetPanel", "OpencallPanel", "callPetBtn"}, 60)(run);
        if (!reveal) return;
        ASSERT_TRUE(run.StepUntil([&] { return run.Find("showPetPanel") != nullptr; }, 400));
        run.Step(90);
    };
}

const Screen kScreens[] = {
    {"Main", Fighter, Frames(420)},
    {"Death",
     [] {
         Fighter();
         // These zeros replace values that Fighter has just stored, so they have to follow it.
         Prefs::SetFloat("PercentageOfHP", 0.f);
         Prefs::SetFloat("AutoAttackTime", 0.f);
         Prefs::SetFloat("HoldToAttackTime", 0.f);
     },
     Frames(300)},
    {"Training", Fighter, Clicks({"OpenUIExperiencePanel"})},
    {"WeaponShop", Fighter, Clicks({"OpenUIWeaponPanel"})},
    {"WeaponShopDetail", Fighter, Clicks({"OpenUIWeaponPanel", "UIWeaponPanel/Weapons0"})},
    {"WeaponShopPoor",
     [] {
         Fighter();
         Prefs::SetInt("Coin", 0);
     },
     Clicks({"OpenUIWeaponPanel", "UIWeaponPanel/Weapons2"})},
    {"ArmorShopDetail", Fighter, Clicks({"OpenUIArmorPanel", "UIArmorPanel/Weapons1"})},
    {"Draw", Fighter, Clicks({"OpenUIDiamondDraw"})},
    {"DrawSpin", Fighter, Clicks({"OpenUIDiamondDraw", "LotteryBtn"}, 30)},
    {"DrawResult", Fighter, Clicks({"OpenUIDiamondDraw", "LotteryBtn"}, 600)},
    {"DrawOdds", Fighter, Clicks({"OpenUIDiamondDraw", "OpenoddsPanel"})},
    {"DrawEmpty",
     [] {
         Fighter();
         Prefs::SetInt("Diamond", 0);
     },
     Clicks({"OpenUIDiamondDraw"})},
    {"DiamondShop", Fighter, Clicks({"OpenUIDiamondShopPanel"})},
    {"PetMenu", Pets, Clicks({"OpenUIPetPanel"})},
    {"PetBag", Pets, Clicks({"OpenUIPetPanel", "OpenPetPanel"})},
    {"PetDetail", Pets, Clicks({"OpenUIPetPanel", "OpenPetPanel", "petBag1"})},
    {"PetSummoning", Pets, Summoning(false)},
    {"PetReveal", Pets, Summoning(true)},
    {"PetEnhancing", Pets,
     Clicks({"OpenUIPetPanel", "OpenPetPanel", "petBag1", "EnhancedBtn"}, 20)},
    {"PetWarning", PetsAtTheCap,
     Clicks({"OpenUIPetPanel", "OpenPetPanel", "petBag1", "EnhancedBtn"})},
    {"ChestPageCoins", Fighter, ChestPage(0)},
    {"ChestPageDiamonds", Fighter, ChestPage(1)},
    {"ChestPageAutoAttack", Fighter, ChestPage(2)},
    {"SignIn", Fighter, Clicks({"OpenSignPanelUI"})},
    {"Achievements1", Fighter, Clicks({"OpenUIAchievement"})},
    {"Achievements2", Fighter, Clicks({"OpenUIAchievement", "Next"})},
    {"Achievements3", Fighter, Clicks({"OpenUIAchievement", "Next", "Next"})},
    {"UserPanel", Fighter, Clicks({"OpenUIUserPanel"})},
    {"VideoCard", Fighter, VideoCard()},
    {"RedeemWait", Fighter, Redeem("CROWN", "CDKPanel")},
    {"RedeemError", Fighter, Redeem("NOT-A-CODE", "ErrorPanel")},
    {"RedeemHeadwear", Fighter, Redeem("CROWN", "WeaponShowPanel")},
    {"Shooting", Fighter, Frames(300), "GameTans"},
    {"Collecting", Fighter, Frames(300), "L2_GameTans"},
    // The title splash as its pictures settle, then the bar of the main scene's load.
    {"Splash", nullptr, Frames(200), "Start"},
    {"StartLoading", nullptr, Frames(380), "Start"},
    {"Load", Fighter, Frames(20), "Load"},
};

// Holds pointers into the two tables above, which are static and so outlive the tests.
struct Case {
    const Shape* shape;
    const Screen* screen;
};
// Each new screen row adds five tests, one per shape.
std::vector<Case> AllCases() {
    std::vector<Case> out;
    for (const Shape& sh : kShapes)
        for (const Screen& sc : kScreens) out.push_back({&sh, &sc});
    return out;
}

class GalleryLayout : public testing::TestWithParam<Case> {};

TEST_P(GalleryLayout, NothingCutOverlappingTooSmallOrOutsideTheSafeArea) {
    const Case& c = GetParam();
    SceneRunner::Options options;
    // A fixed seed makes random outcomes, such as the wheel's, repeat from run to run.
    options.seed = 7;
    options.outputPx = c.shape->outputPx;
    // The safe area is shared by every Canvas, so it is set before the scene exists and must be
    // cleared afterwards. Because the guard is declared before the runner, it is destroyed after
    // it: the scene is torn down first, then the insets are reset, on the early return as well.
    Canvas::SetSafeAreaPx(c.shape->safe);
    struct SafeReset {
        ~SafeReset() { Canvas::SetSafeAreaPx({}); }
    } reset;
    std::function<void()> preset = c.screen->preset;
    SceneRunner run(
        c.screen->scene,
        [preset] {
            // The scenes are registered before the runner builds one by name.
            scenes::RegisterAll();
            if (preset) preset();
        },
        options);
    c.screen->open(run);
    // If a step failed, the intended page is not on screen, and measuring whatever is there would
    // only add misleading problems.
    if (HasFatalFailure()) return;
    const std::vector<std::string> problems = CheckLayout(run.scene());
    std::string list;
    for (const std::string& p : problems) list += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << list;
}

INSTANTIATE_TEST_SUITE_P(Screens, GalleryLayout, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             // Gives names such as Main_Wide2400x1080. GoogleTest needs them
                             // unique and made of letters, digits and underscores, which limits
                             // what a row may be called.
                             return std::string(info.param.screen->name) + "_" +
                                    info.param.shape->name;
                         });
}  // namespace
