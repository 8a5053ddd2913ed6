// The two mini-game scenes: their backdrop, music, balances and loading
// screen, and the way back to the battle. Their games are added on top.

#include "engine/core/scene.h"
#include "frame/sava_manager.h"
#include "frame/ui_load_scrren.h"
#include "scenes/scenes.h"
#include "scenes/ui_build.h"

using namespace eng;

namespace scenes {
namespace {
constexpr float kLeaveFadeSec = 2.f;

void BuildMiniGame(Scene& s, const char* title, Color sky) {
    // The saved state is reloaded here too, so a mini-game started on its
    // own (a test, a replay) never writes stale balances over saved ones.
    s.CreateObject("SavaManager")->AddComponent<SavaManager>();
    BuildSoundManager(s);
    MakeCamera(s, sky);
    Transform* canvas = MakeCanvas(s)->transform();
    AddImage(FillRect(s, "Background", canvas), "Game/bg_sky");
    AddText(Rect(s, "Title", canvas, {0.5f, 0.5f}, {0, 80}, {900, 120}), title, 72, kGold, 4);
    BuildCoinPanel(s, canvas);
    // Named after what it runs: no field holds it (docs/scripting.md).
    Button* back = MakeButton(s, "LoadNextScene", canvas, {0.5f, 0.5f}, {0, -80}, {280, 96},
                              "UI/button_gold", "返回战场", 34);
    back->onClick.AddListener([] {
        if (UILoadScrren* ls = UILoadScrren::_instance.Get())
            ls->LoadNextScene("Game", kLeaveFadeSec);
    });
    BuildLoadScreen(s);
}
}  // namespace

void BuildShootingGame(Scene& s) {
    BuildMiniGame(s, "射击挑战", Color::Bytes(40, 60, 110));
}
void BuildCollectingGame(Scene& s) {
    BuildMiniGame(s, "收集挑战", Color::Bytes(90, 170, 220));
}

}  // namespace scenes
