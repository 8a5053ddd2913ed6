// The loading scene between two playing scenes: the title landscape dimmed,
// a hint and the bar of the scene being loaded.

#include "engine/core/scene.h"
#include "frame/async_load_scene.h"
#include "scenes/scenes.h"
#include "scenes/ui_build.h"

using namespace eng;

namespace scenes {

void BuildLoad(Scene& s) {
    MakeCamera(s, Color::Black());
    Transform* canvas = MakeCanvas(s)->transform();
    AddImage(FillRect(s, "Background", canvas), "Start/splash_bg", Color(0.55f, 0.55f, 0.6f, 1));
    AddText(Rect(s, "LoadHint", canvas, {0.5f, 0.5f}, {0, 40}, {900, 80}), "正在前往……", 48,
            Color::White(), 3);
    // The panel's root is named after its behaviour (docs/scripting.md).
    RectTransform* box =
        Rect(s, "AsyncLoadScene", canvas, {0.5f, 0.f}, {0, 34}, {900, 110}, {0.5f, 0.f});
    Slider* bar = MakeBar(s, "loadingSlider", box, {0.5f, 0.f}, {0, 20}, {800, 40});
    Text* pct =
        AddText(Rect(s, "loadingText", box, {0.5f, 1.f}, {0, -22}, {400, 44}), "0%", 30, kGold, 2);
    auto* loader = box->gameObject()->AddComponent<AsyncLoadScene>();
    loader->loadingSlider = bar;
    loader->loadingText = pct;
}

}  // namespace scenes
