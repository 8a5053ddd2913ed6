#pragma once
// Frame animation: plays the clips of an AnimationController on the
// SpriteRenderer of the same object, advancing by Time::deltaTime() * speed
// each Update.

#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/render/animation_clip.h"

namespace eng {

class SpriteRenderer;

class Animator : public Behaviour {
public:
    /// Playback rate: 1 normal, 0.5 half speed, 0 paused.
    float speed = 1.f;

    /// Uses `controller`'s clips and starts its default clip.
    void SetController(std::shared_ptr<const AnimationController> controller);
    const AnimationController* controller() const { return m_controller.get(); }

    /// Starts clip `name`. With normalizedTime < 0 a clip already playing
    /// goes on where it is, else it starts at that point of the clip (0 =
    /// first frame). False plus one error line when there is no such clip.
    bool Play(const std::string& name, float normalizedTime = -1.f);
    /// Stops on the current frame.
    void Stop() { m_playing = false; }

    /// False once a non-looping clip has shown its last frame, or after Stop.
    bool isPlaying() const { return m_playing; }
    /// Progress through the current clip in [0, 1]; a looping clip wraps to
    /// 0 each pass, a finished one stays at 1.
    float normalizedTime() const;
    /// Name of the current clip, "" when none.
    const std::string& currentClip() const;
    /// Index of the frame shown, -1 when none.
    int currentFrame() const { return m_frame; }

    /// Advances by `dtSec` * speed and shows the frame for the new time.
    void Step(float dtSec);
    void Update() override;

private:
    void ShowFrame();

    std::shared_ptr<const AnimationController> m_controller;
    const AnimationClip* m_clip = nullptr;
    Ref<SpriteRenderer> m_renderer;
    double m_time = 0.0;  // seconds into the clip; double so long loops stay exact
    int m_frame = -1;
    bool m_playing = false;
};

}  // namespace eng
