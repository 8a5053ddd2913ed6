/*
 * Turns elapsed time into a sprite: Step moves m_time, the seconds into the clip, and ShowFrame
 * derives a frame index from it and hands that sprite to the SpriteRenderer. Play resets the same
 * state and calls ShowFrame itself, so a new clip is visible before the next Update. m_clip points
 * into the controller's clip list, which m_controller keeps alive.
 */
#include "engine/render/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"

namespace eng {
namespace {
const std::string kNoClip;
}  // namespace

void Animator::SetController(std::shared_ptr<const AnimationController> controller) {
    m_controller = std::move(controller);
    m_clip = nullptr;
    m_playing = false;
    m_frame = -1;
    m_time = 0.0;
    if (m_controller && !m_controller->defaultClip.empty()) Play(m_controller->defaultClip, 0.f);
}

bool Animator::Play(const std::string& name, float normalizedTime) {
    const AnimationClip* clip = m_controller ? m_controller->Find(name) : nullptr;
    if (!clip) {
        Log::Error("animator on {}: no clip \"{}\"",
                   gameObject() ? gameObject()->name : std::string("?"), name);
        return false;
    }
    if (clip == m_clip && m_playing && normalizedTime < 0.f) return true;
    m_clip = clip;
    m_time = std::clamp(normalizedTime, 0.f, 1.f) * static_cast<double>(clip->Duration());
    m_playing = true;
    // -1 matches no real index, so ShowFrame sets the sprite even if the old clip stood on the
    // same number.
    m_frame = -1;
    ShowFrame();
    return true;
}

float Animator::normalizedTime() const {
    if (!m_clip) return 0.f;
    double d = m_clip->Duration();
    return d > 0.0 ? static_cast<float>(std::clamp(m_time / d, 0.0, 1.0)) : 0.f;
}

const std::string& Animator::currentClip() const {
    return m_clip ? m_clip->name : kNoClip;
}

void Animator::Step(float dtSec) {
    if (!m_playing || !m_clip) return;
    double d = m_clip->Duration();
    if (d <= 0.0) return;
    m_time += static_cast<double>(dtSec) * speed;
    if (m_clip->loop) {
        // fmod keeps the sign, so backward playback needs the next line: with d = 0.5, a time of
        // -0.1 becomes 0.4.
        m_time = std::fmod(m_time, d);
        if (m_time < 0.0) m_time += d;
    } else if (m_time >= d || (m_time <= 0.0 && speed < 0.f)) {
        m_time = std::clamp(m_time, 0.0, d);
        m_playing = false;
    }
    ShowFrame();
}

void Animator::Update() {
    Step(Time::deltaTime());
}

void Animator::ShowFrame() {
    if (!m_clip || m_clip->frames.empty()) return;
    int n = static_cast<int>(m_clip->frames.size());
    // A hair of slack so that 0.1 s steps at 10 fps land on frame boundaries
    // despite float steps summing just short of them.
    int frame = static_cast<int>(std::floor(m_time * m_clip->fps + 1e-4));
    // A finished clip has m_time equal to its duration: 8 frames give index 8, clamped to 7.
    frame = std::clamp(frame, 0, n - 1);
    if (frame == m_frame && m_renderer) return;
    m_frame = frame;
    SpriteRenderer* r = m_renderer.Get();
    if (!r && gameObject()) {
        r = gameObject()->GetComponent<SpriteRenderer>();
        m_renderer = r;
    }
    if (r) r->sprite = m_clip->frames[static_cast<size_t>(frame)];
}

}  // namespace eng
