/*
 * Converts between world units and output pixels and keeps a camera registered with its scene's
 * RenderWorld while it can draw. The conversions all rest on HalfHeight, so a change to the view
 * rule there reaches ViewRect and both point conversions. Attaching, detaching, enabling and
 * hierarchy changes all end in SyncRegistration.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/render/render_world.h"

namespace eng {
namespace {
Vec2 g_screenSize{1334.f, 750.f};
uint64_t g_cameraSeq = 0;
}  // namespace

void Camera::SetScreenSize(Vec2 sizePx) {
    // A size without area is ignored and the last one kept, since the conversions divide by values
    // derived from it.
    if (sizePx.x > 0.f && sizePx.y > 0.f) g_screenSize = sizePx;
}

Vec2 Camera::ScreenSize() {
    return g_screenSize;
}

Camera* Camera::main() {
    Scene* s = SceneManager::Get().active();
    if (!s) return nullptr;
    RenderWorld* w = s->FindSystem<RenderWorld>();
    return w ? w->MainCamera() : nullptr;
}

void Camera::SetEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    if (gameObject()) SyncRegistration(gameObject()->activeInHierarchy());
}

float Camera::HalfHeight(Vec2 screenSizePx) const {
    float h = std::max(orthographicSize, 1e-4f);
    if (minAspect > 0.f && screenSizePx.x > 0.f && screenSizePx.y > 0.f) {
        const float aspect = screenSizePx.x / screenSizePx.y;
        // With size 5, minAspect 1.5 and a square screen, h becomes 7.5: the view is 15 by 15, as
        // wide as 10 * 1.5.
        if (aspect < minAspect) h *= minAspect / aspect;
    }
    return h;
}

float Camera::PixelsPerUnit(Vec2 screenSizePx) const {
    return screenSizePx.y / (2.f * HalfHeight(screenSizePx));
}

Rect Camera::ViewRect(Vec2 screenSizePx) const {
    Vec3 p = transform()->position();
    float h = 2.f * HalfHeight(screenSizePx);
    float w = screenSizePx.y > 0.f ? h * screenSizePx.x / screenSizePx.y : h;
    return {p.x - w * 0.5f, p.y - h * 0.5f, w, h};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screenPx, Vec2 screenSizePx) const {
    Vec3 p = transform()->position();
    float ppu = PixelsPerUnit(screenSizePx);
    // On 1334 x 750 with half height 5 a unit is 75 pixels, so screen y 300 lies one unit above
    // the camera.
    return {p.x + (screenPx.x - screenSizePx.x * 0.5f) / ppu,
            p.y - (screenPx.y - screenSizePx.y * 0.5f) / ppu, 0.f};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world, Vec2 screenSizePx) const {
    Vec3 p = transform()->position();
    float ppu = PixelsPerUnit(screenSizePx);
    return {screenSizePx.x * 0.5f + (world.x - p.x) * ppu,
            screenSizePx.y * 0.5f - (world.y - p.y) * ppu};
}

void Camera::OnAttached() {
    m_seq = ++g_cameraSeq;
    if (transform()->localPosition == Vec3{}) transform()->localPosition = {0.f, 1.f, -10.f};
    SyncRegistration(gameObject()->activeInHierarchy());
}

void Camera::OnDetaching() {
    // Set first and not cleared here, so a later activation change cannot register the camera
    // again.
    m_detached = true;
    SyncRegistration(false);
}

void Camera::OnActiveInHierarchyChanged(bool active) {
    SyncRegistration(active);
}

void Camera::SyncRegistration(bool activeInHierarchy) {
    bool want = m_enabled && activeInHierarchy && !m_detached;
    if (want && !m_world) {
        if (Scene* s = scene()) s->System<RenderWorld>().Add(this);
    } else if (!want && m_world) {
        m_world->Remove(this);
    }
}

}  // namespace eng
