// The loading bar eases toward the real progress, shows a truncated whole
// percentage, and lets the scene in only at 100 %.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "frame/async_load_scene.h"
#include "frame/base_data.h"
#include "scenes/scenes.h"
#include "support/scene_runner.h"

using namespace eng;
using testsupport::SceneRunner;

namespace {
// A target scene whose build takes many frames, so the bar can be watched.
void RegisterSlowTarget() {
    scenes::RegisterAll();
    // Added to the real scenes, because the real load scene is what brings this one in.
    SceneManager::Get().Register(
        {"Slow", nullptr, [](LoadPlan& p) {
             // i is captured by value because the steps run long after this loop has ended.
             for (int i = 0; i < 300; ++i)
                 p.Add([i](Scene& s) { s.CreateObject("part" + std::to_string(i)); });
         }});
}
}  // namespace

TEST(LoadingBar, NeverAheadOfTheLoadTruncatedAndActivatesAtFull) {
    // Set before the runner starts, since the load scene takes its target from here.
    BaseData::LoadSceneName = "Slow";
    // One step per frame stretches the 300 parts over at least 300 frames.
    SceneManager::Get().SetLoadStepsPerFrame(1);
    SceneRunner run("Load", RegisterSlowTarget);
    run.Step();
    auto* loader = run.Find("AsyncLoadScene")->GetComponent<AsyncLoadScene>();
    ASSERT_NE(loader, nullptr);
    ASSERT_TRUE(loader->operation);
    // A copy of the handle, so isDone() can still be asked after the load scene and its loader are
    // gone.
    auto op = loader->operation;
    bool sawFraction = false;
    for (int f = 0; f < 2000 && run.scene().name() == "Load"; ++f) {
        run.Step();
        // The step may have changed the scene, and loader must not be touched after that.
        if (run.scene().name() != "Load") break;
        float value = loader->loadingSlider->value();
        if (op->progress() < 0.9f) {
            EXPECT_LE(value, op->progress() + 1e-6f) << "frame " << f;
        }
        // The cast cuts off the fraction: 57.6 is shown as 57, where rounding would give 58.
        int shown = static_cast<int>(value * 100.f);
        EXPECT_EQ(run.TextOf("loadingText"), std::to_string(shown) + "%");
        // True for fractions from 0.5 to just under 0.7, such as 57.6: rounding would show another
        // number. Without one such frame, the text check could not tell cutting from rounding.
        if (std::fabs(value * 100.f - std::round(value * 100.f)) > 0.5f - 0.2f &&
            shown != static_cast<int>(std::round(value * 100.f)))
            sawFraction = true;
        if (shown < 100) {
            EXPECT_EQ(SceneManager::Get().activeName(), "Load");
        }
    }
    EXPECT_TRUE(sawFraction) << "some frame showed a value that rounding would have changed";
    EXPECT_EQ(run.scene().name(), "Slow");
    EXPECT_TRUE(op->isDone());
    BaseData::LoadSceneName = "Game";
    // The step count is shared by later tests, so it is set again here.
    SceneManager::Get().SetLoadStepsPerFrame(2);
}
