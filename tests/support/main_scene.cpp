#include "support/main_scene.h"

#include <gtest/gtest.h>

#include "battle/pp_controller.h"
#include "engine/core/game_object.h"
#include "frame/base_data.h"
#include "scenes/scenes.h"

namespace testsupport {

std::unique_ptr<SceneRunner> MainScene(std::function<void()> preset, SceneRunner::Options options) {
    return std::make_unique<SceneRunner>(
        "Game",
        [preset] {
            scenes::RegisterAll();
            if (preset) preset();
        },
        options);
}

void DieInBattle(SceneRunner& run) {
    auto hero = [&run] { return run.Find("pController")->GetComponent<PPController>(); };
    ASSERT_TRUE(run.StepUntil([&] { return hero()->enemy.Get() && BaseData::isFight; }, 600));
    PPController* h = hero();
    h->Hurt(h->hp + 1.f);
    run.Step(2);
    ASSERT_NE(run.Find("UIDiePanel"), nullptr);
}

}  // namespace testsupport
