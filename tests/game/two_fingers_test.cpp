// Two fingers at once on the main screen, played from a replay script: one
// thumb holds 按住连击 while the other taps 攻击.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "battle/pp_controller.h"
#include "engine/app/app.h"
#include "engine/app/script_player.h"
#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "frame/base_data.h"
#include "frame/game_manager.h"
#include "support/main_scene.h"
#include "support/scene_runner.h"

using namespace eng;
using namespace testsupport;

namespace {
// Where a finger lands on the named control, in the script's reference units.
Vec2 Centre(SceneRunner& run, const std::string& name) {
    Vec2 px;
    std::string why;
    EXPECT_TRUE(ClickPointPx(*run.Find(name), {1334, 750}, px, why)) << name << ": " << why;
    return PixelsToReference(px, {1334, 750});
}

struct Heard {
    int holdUps = 0;
    int hitDowns = 0;
    int hitClicks = 0;
    int attacks = 0;
};

// Finger 0 holds 按住连击 for ten seconds; with `taps`, finger 1 taps 攻击 five
// times in the first two of them.
Heard HoldFor10s(bool taps) {
    auto run = MainScene([] { Prefs::SetFloat("HoldToAttackTime", 300.f); });
    EXPECT_TRUE(run->StepUntil(
        [&] { return Hero(*run)->enemy.Get() != nullptr && BaseData::isFight; }, 400));
    Heard heard;
    run->Find("HoldToAttackPanel")->GetComponent<Button>()->onPointerUp.AddListener([&] {
        ++heard.holdUps;
    });
    auto* hit = run->Find("basePanel/Hit")->GetComponent<Button>();
    hit->onPointerDown.AddListener([&] { ++heard.hitDowns; });
    hit->onClick.AddListener([&] { ++heard.hitClicks; });
    const Vec2 hold = Centre(*run, "HoldToAttackPanel"), tap = Centre(*run, "basePanel/Hit");
    std::string script = fmt::format("1 down {} {}\n", hold.x, hold.y);
    for (int i = 0; taps && i < 5; ++i)
        script += fmt::format("{0} down {2} {3} 1\n{1} up {2} {3} 1\n", 20 + 20 * i, 23 + 20 * i,
                              tap.x, tap.y);
    const int before = Hero(*run)->attacksMade();
    EXPECT_EQ(run->Play(script, 600), 0);
    heard.attacks = Hero(*run)->attacksMade() - before;
    EXPECT_TRUE(GameManager::_instance->isHoldToAttack) << "still held after ten seconds";
    EXPECT_EQ(heard.holdUps, 0);
    EXPECT_EQ(run->Play(fmt::format("1 up {} {}\n", hold.x, hold.y), 2), 0);
    EXPECT_FALSE(GameManager::_instance->isHoldToAttack) << "the holding finger's own lift";
    EXPECT_EQ(heard.holdUps, 1);
    return heard;
}
}  // namespace

TEST(TwoFingers, TapsOnTheAttackButtonLandWhileTheHoldKeepsFiring) {
    const Heard alone = HoldFor10s(false);
    const Heard both = HoldFor10s(true);
    EXPECT_GE(alone.attacks, 5) << "the hold fires on its own";
    EXPECT_EQ(both.attacks, alone.attacks) << "the taps took nothing from the hold";
    EXPECT_EQ(both.hitDowns, 5);
    EXPECT_EQ(both.hitClicks, 5);
}
