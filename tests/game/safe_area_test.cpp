// The safe area's one road: the --safe-area flag and the platform's report
// (what the web page and an Android build fill) reach the same layout, the
// flag wins, a report that changes during a run is laid out by the next
// frame, and insets outside a portrait window's game band are dropped.

#include <gtest/gtest.h>

#include <optional>

#include "engine/app/app.h"
#include "engine/app/safe_area.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "scenes/scenes.h"
#include "support/game_run.h"

using namespace eng;
using namespace testsupport;

namespace {
struct Laid {
    SafeInsets canvasInsets;
    Rect hud;  // the main screen's HUD root, canvas units
    bool operator==(const Laid&) const = default;
};

// The main scene run in this process for a few frames with `flag` as --safe-area;
// `report` (when given) is what the platform says from frame `reportFrame` on.
Laid RunMainScene(std::optional<SafeInsets> flag, std::optional<SafeInsets> report,
                  int reportFrame = 1) {
    TempDir dir("idle-safe-area");
    AppConfig c;
    c.headless = true;
    c.frames = 4;
    c.seed = 1;
    c.saveDir = dir.path().string();
    c.dataDir = IDLE_SOURCE_DIR "/data";
    c.assetsDir = IDLE_SOURCE_DIR "/assets";
    c.generatedAssetsDir = IDLE_BINARY_DIR "/assets";
    c.scene = "Game";
    c.safeArea = flag;
    AppHooks hooks;
    hooks.registerContent = scenes::RegisterAll;
    hooks.driveFrame = [&](int64_t frame, Vec2, std::vector<Input::InputEvent>&) {
        if (report && frame == reportFrame) SetSafeAreaInsets(*report);
    };
    Laid laid;
    hooks.endRun = [&](int64_t) {
        laid.canvasInsets = Canvas::SafeAreaPx();
        Scene* s = SceneManager::Get().active();
        GameObject* hud = s ? s->Find("basePanel") : nullptr;
        EXPECT_NE(hud, nullptr);
        if (hud) laid.hud = static_cast<RectTransform*>(hud->transform())->CanvasRect();
        return 0;
    };
    EXPECT_EQ(RunApp(c, hooks), 0);
    SetSafeAreaInsets({});
    Canvas::SetSafeAreaPx({});
    return laid;
}
}  // namespace

TEST(SafeAreaRoad, TheFlagAndThePlatformReportGiveTheSameLayout) {
    const SafeInsets cutout{90, 0, 0, 24};
    const Laid byFlag = RunMainScene(cutout, std::nullopt);
    const Laid byReport = RunMainScene(std::nullopt, cutout);
    const Laid none = RunMainScene(std::nullopt, std::nullopt);
    EXPECT_EQ(byFlag.canvasInsets, cutout);
    EXPECT_EQ(byReport, byFlag);
    EXPECT_NE(byFlag.hud, none.hud) << "the insets moved the HUD";
    EXPECT_NEAR(byFlag.hud.x, none.hud.x + 90.f, 0.01f) << "at 1334 x 750 a pixel is a unit";
}

TEST(SafeAreaRoad, TheFlagWinsAndALaterReportIsLaidOutByTheNextFrame) {
    const Laid none = RunMainScene(std::nullopt, std::nullopt);
    EXPECT_EQ(RunMainScene(SafeInsets{}, SafeInsets{120, 0, 0, 0}), none) << "the flag wins";
    // The page turned and reported a cut-out on the right on the third frame.
    const Laid turned = RunMainScene(std::nullopt, SafeInsets{0, 0, 120, 0}, 3);
    EXPECT_EQ(turned.canvasInsets, (SafeInsets{0, 0, 120, 0}));
    EXPECT_NEAR(turned.hud.w, none.hud.w - 120.f, 0.01f);
}

TEST(SafeAreaRoad, InsetsOutsideTheGameViewAreDropped) {
    struct Case {
        const char* what;
        SafeInsets in;
        Vec2 out;
        Rect view;
        SafeInsets want;
    } cases[] = {
        {"landscape: as given", {90, 10, 0, 24}, {2340, 1080}, {0, 0, 2340, 1080}, {90, 10, 0, 24}},
        // A portrait phone: the band is 750 x 421 from row 456; the notch and the bar lie in
        // the bars above and below it.
        {"portrait notch", {0, 80, 0, 60}, {750, 1334}, {0, 456, 750, 421}, {0, 0, 0, 0}},
        {"portrait sides", {30, 0, 40, 0}, {750, 1334}, {0, 456, 750, 421}, {30, 0, 40, 0}},
        {"reaching into the band", {0, 500, 0, 0}, {750, 1334}, {0, 456, 750, 421}, {0, 44, 0, 0}},
        {"bad widths", {-5, NAN, INFINITY, 3}, {1334, 750}, {0, 0, 1334, 750}, {0, 0, 0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SafeAreaForView(c.in, c.out, c.view), c.want);
        SetSafeAreaInsets(c.in);
        EXPECT_EQ(SafeAreaForView(std::nullopt, c.out, c.view), c.want) << "the report alike";
    }
    SetSafeAreaInsets({});
}
