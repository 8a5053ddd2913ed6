#pragma once
// The shooting game's own shot sound: the other effects go through
// SoundManager; this one plays each bullet's launch, quietly.

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"

class L_SoundManager : public eng::Behaviour {
public:
    static eng::Ref<L_SoundManager> _instance;
    eng::Ref<eng::AudioSource> shotSound;
    /// The shot's volume with effects on: quiet, as it sounds ten times a second.
    float shotVolume = 0.35f;

    /// Plays shotSound (restarting it), at no volume when effects are off.
    void PlaySound();

    void Awake() override { _instance = this; }
};
