/*
 * Starts a scene load that is held back, eases a slider toward its progress and releases the scene
 * once the slider reads 100 percent. Update does nothing until an operation exists. The slider
 * itself carries the eased value from frame to frame.
 */
#include "frame/async_load_scene.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "frame/base_data.h"

using namespace eng;

void AsyncLoadScene::Start() {
    loadsName = BaseData::LoadSceneName;
    if (Slider* s = loadingSlider.Get()) s->SetValue(0.f);
    const std::string& scene = gameObject()->scene()->name();
    if (scene == "Start" || scene == "Load") AsyncLoading();
}

void AsyncLoadScene::AsyncLoading() {
    operation = SceneManager::Get().LoadSceneAsync(loadsName);
    if (operation) operation->allowSceneActivation = false;
}

void AsyncLoadScene::Update() {
    if (!operation) return;
    Slider* slider = loadingSlider.Get();
    if (!slider) return;
    targetValue = operation->progress();
    // A held-back load reports 0.9 once it has finished loading.
    if (operation->progress() >= 0.9f) targetValue = 1.f;
    float value = slider->value();
    if (value != targetValue) {
        value = value + (targetValue - value) * (Time::deltaTime() * SliderLoadSpeed);
        // Easing only nears its target and the percentage is truncated, so 0.995 would read 99 and
        // keep the scene held; snapping closes the gap.
        if (std::fabs(targetValue - value) < 0.01f) value = targetValue;
        slider->SetValue(value);
    }
    int percent = static_cast<int>(slider->value() * 100.f);
    if (Text* t = loadingText.Get()) t->text = std::to_string(percent) + "%";
    if (percent == 100) operation->allowSceneActivation = true;
}
