// The user panel in the real main scene: gift codes of the two diamond
// lists and their shared one-time flags, mystery codes and their headwear
// page, the error page, the wait before a check, the sound switches, and
// the decrypt tool behind the same field. The panel's code lists are
// replaced by test codes (hashed as the tool hashes them).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/app/frame_pacer.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "frame/base_data.h"
#include "frame/save_data.h"
#include "goals/redeem_codes.h"
#include "goals/ui_user_panel.h"
#include "presentation/sound_manager.h"
#include "scenes/scenes.h"
#include "support/scene_runner.h"

using namespace eng;
using testsupport::SceneRunner;

namespace {
// Shared by the panel's setup and the last test, which searches the log for it to make sure that
// pressing decrypt does not print the key.
const std::string kKey = "Qb7yZk2LmN4pR8sT1vW3xY5aC6dE9fGh";

std::unique_ptr<SceneRunner> MainScene(std::function<void()> preset = {}) {
    auto run = std::make_unique<SceneRunner>("Game", [preset] {
        scenes::RegisterAll();
        if (preset) preset();
    });
    // The panel is still closed at this point, so it is looked up with FindAny. The lists are
    // replaced before the first frames are stepped, and each test gets a new scene with the same
    // codes.
    UIUserPanel* p = run->FindAny("UIUserPanel")->GetComponent<UIUserPanel>();
    // Positions matter here, since the one-time flag is named after them. GIFT-A and QUN-A both
    // stand at 0, while BOTH stands at 1 in this list and at 2 in the other, which lets a test
    // tell which list was used.
    p->DiamondCode = {goals::MakeCodeHash("GIFT-A", "01"), goals::MakeCodeHash("BOTH", "02")};
    p->QunDiamondCode = {goals::MakeCodeHash("QUN-A", "03"), goals::MakeCodeHash("QUN-B", "04"),
                         goals::MakeCodeHash("BOTH", "05")};
    // Paired by position with headId below: CROWN gives headwear 3 and NOWHERE points to 99.
    p->MysteryCode = {goals::MakeCodeHash("CROWN", "06"), goals::MakeCodeHash("NOWHERE", "07")};
    p->headId = {3, 99};  // 99: a settings fault, no such headwear
    p->keyValue = kKey;
    run->StepSeconds(2.2f);
    return run;
}

// Uses FindAny so the panel can be reached while closed, as when a test reads its fields after the
// panel has shut itself.
UIUserPanel* Panel(SceneRunner& run) {
    return run.FindAny("UIUserPanel")->GetComponent<UIUserPanel>();
}
// Relies on Find passing over hidden objects, which FindAny still returns, so a closed page counts
// as not shown although it exists.
bool Shown(SceneRunner& run, const std::string& name) {
    return run.Find(name) != nullptr;
}

// Clicks the button only if the panel is closed, so a test may call this, or Redeem, whatever
// state the panel was left in.
void Open(SceneRunner& run) {
    if (!Shown(run, "UIUserPanel")) {
        ASSERT_TRUE(run.Click("OpenUIUserPanel"));
    }
    run.Step();
}

// Opens the panel, types `code` and presses 兑换; returns with the wait over.
void Redeem(SceneRunner& run, const std::string& code) {
    Open(run);
    InputField* field = Panel(run)->valueDense.Get();
    // Text left from an earlier code would otherwise stay in front of or around the typed one. The
    // click that follows gives the field the focus it needs to receive typing.
    field->SetText("");
    ASSERT_TRUE(run.Click("valueDense"));
    run.Step();
    run.TypeText(code);
    run.Step();
    ASSERT_TRUE(run.Click("Btn_OnPress"));
    // isCDKP is set while a check is waiting. The limit of 360 frames is 6 s, one more than the
    // longest wait of 5 s, so reaching it means the check never ran.
    ASSERT_TRUE(run.StepUntil([&] { return !Panel(run)->isCDKP; }, 6 * 60));
    run.Step();
}

// The error page shows, then closes the whole panel after 2 s.
void ExpectErrorPage(SceneRunner& run) {
    EXPECT_TRUE(Shown(run, "ErrorPanel"));
    // Steps just past the 2 s after which the page closes, then expects the fight to be running
    // again.
    run.StepSeconds(2.1f);
    EXPECT_FALSE(Shown(run, "UIUserPanel"));
    EXPECT_TRUE(BaseData::isFight);
}
}  // namespace

TEST(UserPanel, DiamondCodesPayOnceAndShareTheirFlagAcrossTheLists) {
    // A flag belongs to a position and not to a code, so using GIFT-A also blocks QUN-A, and the
    // other way round. The amount depends on the list: 22 from the first, 222 from the second.
    struct Case {
        const char* first;
        int diamonds;
        const char* flag;
        const char* second;  // then refused
    } cases[] = {
        {"GIFT-A", 22, "CDKDia0", "GIFT-A"},
        {"GIFT-A", 22, "CDKDia0", "QUN-A"},
        {"QUN-A", 222, "CDKDia0", "GIFT-A"},
        {"BOTH", 22, "CDKDia1", "BOTH"},  // in both lists: the first list's position and amount
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        auto run = MainScene();
        Redeem(*run, c.first);
        EXPECT_EQ(Prefs::GetInt("Diamond"), c.diamonds);
        EXPECT_EQ(Prefs::GetInt(c.flag), 1);
        // This would be the flag of BOTH if its position in the second list had been used.
        EXPECT_EQ(Prefs::HasKey("CDKDia2"), false);
        EXPECT_FALSE(Shown(*run, "UIUserPanel"));
        EXPECT_TRUE(BaseData::isFight);
        EXPECT_EQ(run->TextOf("UI_Diamond"), std::to_string(c.diamonds));
        Redeem(*run, c.second);
        ExpectErrorPage(*run);
        EXPECT_EQ(Prefs::GetInt("Diamond"), c.diamonds);
    }
    // Other positions stay free: QUN-B pays after GIFT-A.
    auto run = MainScene();
    Redeem(*run, "GIFT-A");
    Redeem(*run, "QUN-B");
    // GIFT-A at position 0 pays 22 and QUN-B at position 1 pays 222, together 244.
    EXPECT_EQ(Prefs::GetInt("Diamond"), 244);
}

TEST(UserPanel, BadCodesShowTheErrorPageAndGrantNothing) {
    // Case and trailing spaces count, so near misses of a good code are refused. NOWHERE is a
    // listed code whose headwear does not exist; it must fail like an unknown one and leave its
    // flag unset, or the code would be used up for nothing.
    for (const char* code : {"", "gift-a", "GIFT-A ", "NOT-A-CODE", "NOWHERE"}) {
        SCOPED_TRACE(std::string("\"") + code + "\"");
        auto run = MainScene();
        Redeem(*run, code);
        EXPECT_FALSE(BaseData::isFight);  // paused while the page shows
        ExpectErrorPage(*run);
        EXPECT_EQ(Prefs::GetInt("Diamond"), 0);
        // The second argument is the value returned when the key is missing, so this holds both
        // for an absent key and for a stored 1.
        EXPECT_EQ(Prefs::GetInt("headID", 1), 1);
        EXPECT_FALSE(Prefs::HasKey("CDKDia0") || Prefs::HasKey("CDKSP0") ||
                     Prefs::HasKey("CDKSP1"));
    }
}

TEST(UserPanel, AMysteryCodeShowsItsHeadwearUntilConfirmed) {
    auto run = MainScene();
    // The first pass closes the page without confirming and the second enters the same code again,
    // which works only if viewing did not spend it. The second pass leaves the page open for the
    // confirm click after the loop.
    for (int view = 0; view < 2; ++view) {
        Redeem(*run, "CROWN");
        ASSERT_TRUE(Shown(*run, "WeaponShowPanel")) << view;
        EXPECT_FALSE(BaseData::isFight);
        EXPECT_EQ(Panel(*run)->WeaponName->text, "王者之冠");
        EXPECT_EQ(
            Panel(*run)->WeaponDet->text,
            "只赠予真正的王者\n生命+3000 防御+300 攻击+20\n生命加成+10% 防御加成+10% 攻击加成+5%");
        EXPECT_EQ(Panel(*run)->WeaponSprite->sprite->path, "HeadAnim/HeadSprites/KingsCrown");
        if (view == 0) {
            ASSERT_TRUE(run->Click("DisAllPanel"));  // closed without confirming
            run->Step();
            EXPECT_FALSE(Prefs::HasKey("CDKSP0"));
            EXPECT_EQ(Prefs::GetInt("headID", 1), 1);
        }
    }
    ASSERT_TRUE(run->Click("exchangBtn"));
    run->Step();
    // The 3 comes from the first headId entry, and the flag is number 0 after the code's position
    // in its list.
    EXPECT_EQ(Prefs::GetInt("headID"), 3);
    EXPECT_EQ(Prefs::GetInt("CDKSP0"), 1);
    EXPECT_EQ(Prefs::GetInt("HeadDurable"), 200);
    EXPECT_FALSE(Shown(*run, "UIUserPanel"));
    EXPECT_TRUE(BaseData::isFight);
    Redeem(*run, "CROWN");
    ExpectErrorPage(*run);
}

TEST(UserPanel, TheWaitIsTwoToFiveWholeSeconds) {
    auto run = MainScene();
    Open(*run);
    UIUserPanel* p = Panel(*run);
    std::set<float> waits;
    // Calls the handler directly, so 60 waits are drawn without stepping a frame. Comparing the
    // whole set demands that each of the four values turns up and that no fraction or other number
    // does.
    for (int i = 0; i < 60; ++i) {
        p->Btn_OnPress();
        waits.insert(p->timerCDK);
    }
    EXPECT_EQ(waits, (std::set<float>{2.f, 3.f, 4.f, 5.f}));
    // Closes the panel with a wait still pending, so the timing below starts from a newly opened
    // one.
    p->DisAllPanel();
    run->Step();

    // A check of a code runs once its whole seconds have passed, not before.
    Open(*run);
    p->Btn_OnPress();
    // The wait is drawn at random, so it is read back and the steps are measured from it: 0.05 s
    // short of the end the code page must still show, and 0.05 s past it the error page.
    const float wait = p->timerCDK;
    run->StepSeconds(wait - 0.05f);
    EXPECT_TRUE(Shown(*run, "CDKPanel"));
    run->StepSeconds(0.1f);
    EXPECT_FALSE(Shown(*run, "CDKPanel"));
    EXPECT_TRUE(Shown(*run, "ErrorPanel"));  // the field was empty
}

TEST(UserPanel, EffectsOffIsShownAndSurvivesARestart) {
    {
        // The inner braces end this scene before the next one is built, as a restart would.
        auto run = MainScene();
        Open(*run);
        EXPECT_FALSE(Shown(*run, "soundClose"));
        ASSERT_TRUE(run->Click("soundBtn"));
        run->Step();
        EXPECT_TRUE(Shown(*run, "soundClose"));
        EXPECT_FALSE(Shown(*run, "musicClose"));
        EXPECT_EQ(Prefs::GetInt("GameSound"), 0);
        EXPECT_EQ(SoundManager::_instance->getCoin->volume(), 0.f);
        // Effects and music are switched separately: silencing the coin sound must leave the music
        // at full volume.
        EXPECT_EQ(SoundManager::_instance->bgm->volume(), 1.f);
    }
    // The saved setting is handed to the new scene as a preset, so this half tests reading it at
    // the start and does not lean on the first half.
    auto run = MainScene([] { Prefs::SetInt("GameSound", 0); });
    Open(*run);
    EXPECT_TRUE(Shown(*run, "soundClose"));
    EXPECT_FALSE(Shown(*run, "musicClose"));
    ASSERT_TRUE(run->Click("musicBtn"));
    run->Step();
    EXPECT_TRUE(Shown(*run, "musicClose"));
    EXPECT_EQ(Prefs::GetInt("GameMusic"), 0);
    EXPECT_EQ(SoundManager::_instance->bgm->volume(), 0.f);
}

TEST(UserPanel, BatterySavingPacesTheAppAndSurvivesARestart) {
    {
        auto run = MainScene();
        EXPECT_FALSE(eng::BatteryMode());
        Open(*run);
        // The mark shows that the mode is off, as with the other two switches, but here off is the
        // starting state.
        EXPECT_TRUE(Shown(*run, "batteryClose"));
        ASSERT_TRUE(run->Click("batteryBtn"));
        run->Step();
        EXPECT_FALSE(Shown(*run, "batteryClose"));
        EXPECT_EQ(Prefs::GetInt("GameBattery"), 1);
        EXPECT_TRUE(eng::BatteryMode());
        // The other two switches are left as they were.
        EXPECT_FALSE(Shown(*run, "soundClose"));
        EXPECT_FALSE(Shown(*run, "musicClose"));
    }
    // The mode belongs to the app and outlives the scene. Without this reset the check after the
    // restart would pass even if the saved setting were never read.
    eng::SetBatteryMode(false);
    auto run = MainScene([] { Prefs::SetInt("GameBattery", 1); });
    EXPECT_TRUE(eng::BatteryMode());
    Open(*run);
    EXPECT_FALSE(Shown(*run, "batteryClose"));
    // Switching it off covers the other direction and also leaves the app in normal mode for the
    // tests that follow.
    ASSERT_TRUE(run->Click("batteryBtn"));
    run->Step();
    EXPECT_TRUE(Shown(*run, "batteryClose"));
    EXPECT_EQ(Prefs::GetInt("GameBattery"), 0);
    EXPECT_FALSE(eng::BatteryMode());
}

TEST(UserPanel, ShowsTheProfileTime) {
    auto run = MainScene([] {
        Prefs::SetInt("WhetherToRegister", 1);
        Prefs::SetString("RegistrationTime", "14:05:09 2023/06/01_07");
    });
    Open(*run);
    EXPECT_EQ(run->TextOf("Tex_RegistrationTime"), "注册时间:14:05:09 2023/06/01_07");
}

TEST(UserPanel, DecryptReplacesTheFieldOnlyWithAGoodResult) {
    auto run = MainScene();
    Open(*run);
    InputField* field = Panel(*run)->valueDense.Get();
    // The second text is the first without its closing "=", so one missing character is enough to
    // be refused. In each refused case the field must keep exactly what was typed, so that the
    // player can correct it.
    const struct {
        const char* typed;
        const char* after;
    } cases[] = {
        {"iI4/JSq6b1XR35wyTIONzfQ0ujA3ywzp73CDShSQsqg=", "勇者的宝藏在城堡地下"},
        {"iI4/JSq6b1XR35wyTIONzfQ0ujA3ywzp73CDShSQsqg",
         "iI4/JSq6b1XR35wyTIONzfQ0ujA3ywzp73CDShSQsqg"},
        {"6L6Vshe4g0whjE2kKcHrIw==", "6L6Vshe4g0whjE2kKcHrIw=="},  // wrong padding
        {"OnUgw0HXWR1vtEBDVG9CQw==", "OnUgw0HXWR1vtEBDVG9CQw=="},  // not UTF-8 inside
    };
    for (const auto& c : cases) {
        field->SetText(c.typed);
        ASSERT_TRUE(run->Click("OnBtnDecrypt"));
        run->Step();
        EXPECT_EQ(field->text(), c.after) << c.typed;
    }
    field->SetText("");
    // Starts after the cases above, so the lines it holds belong to the press on an empty field,
    // which must give one hint and leave the field empty.
    Log::Capture log;
    ASSERT_TRUE(run->Click("OnBtnDecrypt"));
    run->Step();
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(log.Count(LogLevel::Info, "请输入需要解密的值"), 1);
    for (const std::string& line : log.Lines())
        EXPECT_EQ(line.find(kKey), std::string::npos) << line;
}
