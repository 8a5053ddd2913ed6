#pragma once
// The title scene's sounds: a short sting, then the title theme once the
// sting has rung out, so the two never sound over each other. Both follow the
// saved effect and music switches from the first frame: the title is heard
// before the main scene has loaded the saved state, so they are read from the
// store here.

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"

class TitleSounds : public eng::Behaviour {
public:
    /// Wired by the scene: the sting (an effect) and the theme (music).
    eng::Ref<eng::AudioSource> sting;
    eng::Ref<eng::AudioSource> theme;
    /// Seconds from the sting's start to the theme's.
    float themeDelaySec = 0.f;

    /// Applies the switches and plays the sting.
    void Start() override;
    /// Starts the theme when its time has come.
    void Update() override;

private:
    float m_elapsedSec = 0.f;
    bool m_themeStarted = false;
};
