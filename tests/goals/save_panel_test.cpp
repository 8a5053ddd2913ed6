// The save page of the user panel in the real main scene: export puts the
// whole store on the clipboard, import shows the incoming save beside the
// current one and changes nothing until 覆盖当前存档, which keeps a backup
// and starts the main scene over on the new save; a code that does not read
// is refused with its message and changes nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/clipboard.h"
#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_store.h"
#include "frame/save_code.h"
#include "frame/save_data.h"
#include "goals/ui_save_panel.h"
#include "support/main_scene.h"
#include "support/scene_runner.h"

using namespace eng;
using testsupport::MainScene;
using testsupport::SceneRunner;

namespace {
// Brings up the page by the route a player takes: main scene, user panel, then save panel, with a
// frame after each click so the next button can be found. The clicks are checked with EXPECT
// because a GoogleTest ASSERT can't be used in a function that returns a value. After a failed
// click the caller still gets a runner, so each test has to check what is on screen.
std::unique_ptr<SceneRunner> OnSavePage(std::function<void()> preset) {
    auto run = MainScene(std::move(preset));
    run->StepSeconds(2.2f);
    EXPECT_TRUE(run->Click("OpenUIUserPanel"));
    run->Step();
    EXPECT_TRUE(run->Click("OpenSavePanel"));
    run->Step();
    return run;
}

// Another player's save, as its code.
std::string OtherSave() {
    // The values differ from the 1480 coins the tests preset, so the two sides of a preview can't
    // be mistaken for each other. The sound key is left out on purpose: the import test relies on
    // its absence to show that the store is replaced, not merged.
    return savecode::Encode({{SaveData::LevelTag, 57},
                             {SaveData::CoinTag, 88210},
                             {SaveData::StatKillsTag, 9120},
                             {SaveData::RegistrationTimeTag, std::string("21:40:02 2026/11/30_77")},
                             {SaveData::WhetherToRegisterTag, 1}});
}
}  // namespace

TEST(SavePanel, ExportPutsTheWholeStoreOnTheClipboard) {
    auto run = OnSavePage([] { Prefs::SetInt("Coin", 1480); });
    ASSERT_NE(run->Find("SavePanel"), nullptr);
    EXPECT_EQ(run->Find("NPanel"), nullptr);
    EXPECT_NE(run->TextOf("CurrentSummary").find("金币  1480"), std::string::npos);
    // Emptied first, so the text decoded below can only come from the export and not from an
    // earlier use of the clipboard.
    Clipboard::SetText("");
    ASSERT_TRUE(run->Click("ExportBtn"));
    run->Step();
    const savecode::DecodeResult back = savecode::Decode(Clipboard::GetText());
    ASSERT_TRUE(back.save);
    // Counted against the live store, so keys the scene wrote by itself must be exported too, not
    // just the preset coin.
    EXPECT_EQ(back.save->rows.size(), Prefs::Store().Entries().size());
    EXPECT_EQ(back.save->summary.coin, 1480);
    // With a start position of 0, rfind works as a "starts with" test, so the status may carry
    // more text after the fixed part.
    EXPECT_EQ(run->TextOf("StatusText").rfind(UISavePanel::kCopiedText, 0), 0u);
}

TEST(SavePanel, ImportPreviewsThenReplacesOnlyOnConfirm) {
    auto run = OnSavePage([] { Prefs::SetInt("Coin", 1480); });
    Clipboard::SetText(OtherSave());
    ASSERT_TRUE(run->Click("ImportBtn"));
    run->Step();
    ASSERT_NE(run->Find("ImportPreview"), nullptr);
    EXPECT_NE(run->TextOf("PreviewCurrent").find("金币  1480"), std::string::npos);
    EXPECT_NE(run->TextOf("PreviewIncoming").find("金币  88210"), std::string::npos);
    EXPECT_EQ(Prefs::GetInt("Coin"), 1480) << "nothing changes before the choice";

    ASSERT_TRUE(run->Click("CancelImportBtn"));
    run->Step();
    EXPECT_NE(run->Find("SavePanel"), nullptr);
    EXPECT_EQ(Prefs::GetInt("Coin"), 1480);

    // The clipboard still holds the same code, so a second import needs no new text and shows that
    // cancelling did not use it up.
    ASSERT_TRUE(run->Click("ImportBtn"));
    run->Step();
    ASSERT_TRUE(run->Click("ConfirmImportBtn"));
    run->Step(3);
    // The store and the loaded SaveData values are checked separately: the store could be right
    // while the game still ran on the old 1480 coins.
    EXPECT_EQ(Prefs::GetInt("Coin"), 88210);
    EXPECT_EQ(Prefs::HasKey(SaveData::SoundTag), false) << "keys the code lacks are gone";
    EXPECT_EQ(SaveData::Coin, 88210) << "the main scene loaded the new save";
    EXPECT_EQ(SaveData::Level, 57);
    EXPECT_EQ(SaveData::StatKills, 9120);
    EXPECT_EQ(run->Find("UIUserPanel"), nullptr) << "the scene started over";
}

TEST(SavePanel, ACodeThatDoesNotReadIsRefusedAndChangesNothing) {
    std::string damaged = OtherSave();
    // Changes one character in the middle and keeps the length. An 'A' becomes 'B' and anything
    // else becomes 'A', so the code differs whatever was there.
    damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == 'A' ? 'B' : 'A';
    struct Case {
        std::string clipboard;
        const char* shown;
    };
    const Case cases[] = {
        {damaged, "存档码已损坏，无法导入"},
        {savecode::Encode({{"Coin", 1}}, savecode::kFormatVersion + 1),
         "存档码来自更新版本的游戏，请先更新"},
        {"GIFT-A", "这不是存档码"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        auto run = OnSavePage([] { Prefs::SetInt("Coin", 1480); });
        // Taken once the page is open, so what the scene writes while starting is not mistaken for
        // a change made by the import.
        const auto before = Prefs::Store().Entries();
        Clipboard::SetText(c.clipboard);
        ASSERT_TRUE(run->Click("ImportBtn"));
        run->Step();
        ASSERT_NE(run->Find("ImportRefused"), nullptr);
        EXPECT_EQ(run->TextOf("RefusedText"), c.shown);
        EXPECT_EQ(run->Find("ConfirmImportBtn"), nullptr);
        EXPECT_EQ(Prefs::Store().Entries(), before);
        ASSERT_TRUE(run->Click("RefusedBackBtn"));
        run->Step();
        EXPECT_NE(run->Find("SavePanel"), nullptr);
    }
    Clipboard::SetText("");
}

TEST(SavePanel, TheStatisticsPageShowsEveryCountAndClosingStartsOverOnTheNormalPage) {
    auto run = OnSavePage([] {
        Prefs::SetInt("StatKills", 1843);
        // 3723 s is 1 x 3600 + 2 x 60 + 3, hence the "1小时02分03秒" looked for below, with minutes
        // and seconds padded to two digits.
        Prefs::SetInt("StatSecondsFought", 3723);
    });
    ASSERT_TRUE(run->Click("StatsBtn"));
    run->Step();
    ASSERT_NE(run->Find("StatsPanel"), nullptr);
    EXPECT_EQ(run->TextOf("StatLabel0"), "击杀敌人");
    EXPECT_EQ(run->TextOf("StatValue0"), "1843");
    bool fought = false;
    // Searches by value, so the row may move within the first 30. The FindAny check comes first so
    // that TextOf is not asked for a row that does not exist.
    for (int i = 0; i < 30; ++i)
        fought |= run->FindAny("StatValue" + std::to_string(i)) &&
                  run->TextOf("StatValue" + std::to_string(i)) == "1小时02分03秒";
    EXPECT_TRUE(fought);
    ASSERT_TRUE(run->Click("DisAllPanel"));
    run->Step();
    ASSERT_TRUE(run->Click("OpenUIUserPanel"));
    run->Step();
    EXPECT_NE(run->Find("NPanel"), nullptr);
    EXPECT_EQ(run->Find("StatsPanel"), nullptr);
}
