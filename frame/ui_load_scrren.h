#pragma once
// The full-screen black image of a playing scene: fades the scene in when it
// starts and out before it leaves for another scene through "Load", holding
// the battle (or the mini-game) still meanwhile.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"

class UILoadScrren : public eng::Behaviour {
public:
    static eng::Ref<UILoadScrren> _instance;
    eng::Ref<eng::Image> imageScrenn;

    /// Seconds of the fade-in.
    static constexpr float kFadeInSec = 2.f;

    /// Fades out over `timer` seconds, then goes to "Load", which loads
    /// `nxtSceneName`.
    void LoadNextScene(const std::string& nxtSceneName, float timer);
    /// Fades the black screen in over kFadeInSec; StartUnlockOnComplete follows.
    void StartUnlock();
    /// The screen is clear: taps reach the scene and its battle (or mini-game)
    /// starts.
    void StartUnlockOnComplete();
    /// The fade-out ended: goes to the "Load" scene.
    void LoadNextSceneOnComplete();

    void Awake() override;
    void Start() override;

private:
    bool InMainScene() const;
};
