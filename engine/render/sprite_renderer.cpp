#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"

namespace eng {
namespace {
uint32_t g_rendererSeq = 0;

// Where the picture lies around the object's position, in world units.
struct Placement {
    Vec3 position;
    float w = 0.f, h = 0.f;      // world size, scale applied
    float px = 0.5f, py = 0.5f;  // pivot after flipping, y up
    float rotationDeg = 0.f;     // counter-clockwise
    bool flipX = false, flipY = false;
};

Placement Place(const SpriteRenderer& r) {
    Placement pl;
    const Transform* t = r.transform();
    pl.position = t->position();
    if (!r.sprite) return pl;
    Vec3 s = t->lossyScale();
    Vec2 ws = r.sprite->WorldSize();
    pl.w = ws.x * std::fabs(s.x);
    pl.h = ws.y * std::fabs(s.y);
    // A negative scale mirrors like a flip; the pivot mirrors with the
    // picture so the object's position stays on the same point of it.
    pl.flipX = r.flipX != (s.x < 0.f);
    pl.flipY = r.flipY != (s.y < 0.f);
    pl.px = pl.flipX ? 1.f - r.sprite->pivot.x : r.sprite->pivot.x;
    pl.py = pl.flipY ? 1.f - r.sprite->pivot.y : r.sprite->pivot.y;
    pl.rotationDeg = t->rotationDeg();
    return pl;
}

Rect Bounds(const Placement& pl) {
    float x0 = -pl.px * pl.w, x1 = (1.f - pl.px) * pl.w;
    float y0 = -pl.py * pl.h, y1 = (1.f - pl.py) * pl.h;
    if (pl.rotationDeg == 0.f) return {pl.position.x + x0, pl.position.y + y0, pl.w, pl.h};
    float rad = pl.rotationDeg * std::numbers::pi_v<float> / 180.f;
    float c = std::cos(rad), s = std::sin(rad);
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (float x : {x0, x1})
        for (float y : {y0, y1}) {
            float rx = x * c - y * s, ry = x * s + y * c;
            minX = std::min(minX, rx), maxX = std::max(maxX, rx);
            minY = std::min(minY, ry), maxY = std::max(maxY, ry);
        }
    return {pl.position.x + minX, pl.position.y + minY, maxX - minX, maxY - minY};
}
}  // namespace

SpriteRenderer::SpriteRenderer() : m_seq(++g_rendererSeq) {}
SpriteRenderer::SpriteRenderer(SpritePtr s) : sprite(std::move(s)), m_seq(++g_rendererSeq) {}

void SpriteRenderer::SetEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    if (gameObject()) SyncRegistration(gameObject()->activeInHierarchy());
}

Rect SpriteRenderer::WorldBounds() const {
    return Bounds(Place(*this));
}

namespace {
ImageDraw MakeDraw(const SpriteRenderer& r, const Placement& pl, const Camera& cam,
                   Vec2 screenSizePx) {
    float ppu = cam.PixelsPerUnit(screenSizePx);
    Vec2 at = cam.WorldToScreenPoint(pl.position, screenSizePx);
    ImageDraw d;
    d.sprite = r.sprite.get();
    d.tint = r.color;
    float wPx = pl.w * ppu, hPx = pl.h * ppu;
    // Screen y runs down, so the pivot's distance from the top is 1 - py.
    d.pivotPx = {pl.px * wPx, (1.f - pl.py) * hPx};
    d.dstPx = {at.x - d.pivotPx.x, at.y - d.pivotPx.y, wPx, hPx};
    // World rotation is counter-clockwise with y up; on screen that is the
    // opposite of the painter's clockwise angle.
    d.rotationDeg = pl.rotationDeg == 0.f ? 0.f : -pl.rotationDeg;
    d.flipX = pl.flipX;
    d.flipY = pl.flipY;
    d.backdrop = r.backdrop;
    return d;
}
}  // namespace

ImageDraw SpriteRenderer::ScreenDraw(const Camera& cam, Vec2 screenSizePx) const {
    return MakeDraw(*this, Place(*this), cam, screenSizePx);
}

bool SpriteRenderer::DrawInView(const Camera& cam, const Rect& view, Vec2 screenSizePx,
                                ImageDraw& out) const {
    Placement pl = Place(*this);
    Rect b = Bounds(pl);
    if (!(view.x <= b.x + b.w && b.x <= view.x + view.w && view.y <= b.y + b.h &&
          b.y <= view.y + view.h))
        return false;
    out = MakeDraw(*this, pl, cam, screenSizePx);
    return true;
}

void SpriteRenderer::OnAttached() {
    SyncRegistration(gameObject()->activeInHierarchy());
}

void SpriteRenderer::OnDetaching() {
    m_detached = true;
    SyncRegistration(false);
}

void SpriteRenderer::OnActiveInHierarchyChanged(bool active) {
    SyncRegistration(active);
}

void SpriteRenderer::SyncRegistration(bool activeInHierarchy) {
    bool want = m_enabled && activeInHierarchy && !m_detached;
    if (want && !m_world) {
        if (Scene* s = scene()) s->System<RenderWorld>().Add(this);
    } else if (!want && m_world) {
        m_world->Remove(this);
    }
}

void SpriteRenderer::SetVisible(bool visible) {
    m_visible = visible;
    if (m_detached) return;
    // Only behaviours that run hear it: one deactivated together with its
    // renderer (a pooled object put away) gets no OnBecameInvisible.
    const auto& comps = gameObject()->components();
    size_t n = comps.size();
    for (size_t i = 0; i < n && i < comps.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(comps[i].get());
        if (!b || !b->isActiveAndEnabled()) continue;
        if (visible)
            b->OnBecameVisible();
        else
            b->OnBecameInvisible();
    }
}

}  // namespace eng
