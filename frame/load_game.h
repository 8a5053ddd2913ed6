#pragma once
// The title splash: the picture and the two title texts grow and fade in,
// and after six seconds the object that leads on (LoadObj) is shown.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

class LoadGame : public eng::Behaviour {
public:
    /// Wired by the scene: the splash picture, the two texts and what is
    /// shown once the splash has played.
    eng::Ref<eng::RectTransform> rectTransformImage;
    eng::Ref<eng::RectTransform> rectTransformText;
    eng::Ref<eng::RectTransform> rectTransformText2;
    eng::Ref<eng::GameObject> LoadObj;

    float timer = 0.f;
    bool isOpen = false;

    /// Seconds of splash before LoadObj is shown.
    static constexpr float kSplashSec = 6.f;

    void Start() override;
    void Update() override;
};
