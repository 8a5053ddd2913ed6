#pragma once
// The loading bar: loads the scene named by BaseData::LoadSceneName in the
// background and eases the bar toward the real progress, showing a whole
// percentage; at 100 % the loaded scene takes over.

#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

class AsyncLoadScene : public eng::Behaviour {
public:
    std::string loadsName;
    eng::Ref<eng::Slider> loadingSlider;
    eng::Ref<eng::Text> loadingText;
    /// Fraction of the remaining distance covered per second of frame time.
    float SliderLoadSpeed = 1.f;
    std::shared_ptr<eng::AsyncOperation> operation;
    float targetValue = 0.f;

    void Start() override;
    void Update() override;
    /// Begins the background load of `loadsName`, held until the bar is full.
    void AsyncLoading();
};
