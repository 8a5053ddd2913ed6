#include "frame/load_game.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/tween/component_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

using namespace eng;

namespace {
void GrowAndFadeText(RectTransform* rt) {
    if (!rt) return;
    if (auto* text = rt->gameObject()->GetComponent<Text>()) DOColor(text, Color(1, 1, 1, 1), 1.5f);
    DOScale(rt, Vec3(1, 1, 1), 3.f);
}
}  // namespace

void LoadGame::Start() {
    // The starting scale and colours are those the scene authored; the
    // tweens grow and fade the splash in from there.
    if (RectTransform* img = rectTransformImage.Get()) {
        DOScale(img, Vec3(1, 1, 1), 3.f);
        if (auto* image = img->gameObject()->GetComponent<Image>())
            DOColor(image, Color(1, 1, 1, 1), 1.f);
    }
    GrowAndFadeText(rectTransformText.Get());
    GrowAndFadeText(rectTransformText2.Get());
}

void LoadGame::Update() {
    timer += Time::deltaTime();
    if (!isOpen && timer >= kSplashSec) {
        isOpen = true;
        if (GameObject* obj = LoadObj.Get()) obj->SetActive(true);
    }
}
