/*
 * Wraps SceneRunner for tests of the "Game" scene. MainScene returns the runner that the other
 * functions then step or search, looking objects up by name.
 */
#include "support/main_scene.h"

#include <gtest/gtest.h>

#include "battle/pp_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "frame/base_data.h"
#include "scenes/scenes.h"

namespace testsupport {

std::unique_ptr<SceneRunner> MainScene(std::function<void()> preset, SceneRunner::Options options) {
    return std::make_unique<SceneRunner>(
        "Game",
        [preset] {
            // Runs after SceneRunner has switched Prefs to memory and before the scene loads, so
            // the loading scene finds what the preset saved.
            scenes::RegisterAll();
            if (preset) preset();
        },
        options);
}

void PastLoading(SceneRunner& run) {
    run.Step(kPastLoadingFrames);
}

PPController* Hero(SceneRunner& run) {
    return run.Find("pController")->GetComponent<PPController>();
}

bool TipShowing(SceneRunner& run, const std::string& text) {
    bool found = false;
    run.scene().ForEachObject([&](eng::GameObject* g) {
        if (g->name == "Frame" && g->transform()->parent() &&
            g->transform()->parent()->gameObject()->name == "BGTip(Clone)")
            if (auto* t = g->GetComponent<eng::Text>()) found |= t->text == text;
    });
    return found;
}

void DieInBattle(SceneRunner& run) {
    // A failed ASSERT leaves only this function, with the hero unhurt; the calling test carries
    // on.
    ASSERT_TRUE(run.StepUntil([&] { return Hero(run)->enemy.Get() && BaseData::isFight; }, 600));
    PPController* h = Hero(run);
    h->Hurt(h->hp + 1.f);
    run.Step(2);
    ASSERT_NE(run.Find("UIDiePanel"), nullptr);
}

}  // namespace testsupport
