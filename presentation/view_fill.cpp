#include "presentation/view_fill.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

using namespace eng;

void ViewFill::Start() {
    m_baseScaleY = transform()->localScale.y;
}

void ViewFill::Update() {
    const Camera* cam = Camera::main();
    const auto* sr = gameObject()->GetComponent<SpriteRenderer>();
    if (!cam || !sr || !sr->sprite) return;
    const float halfH = cam->HalfHeight(Camera::ScreenSize());
    const float camY = cam->transform()->position().y;
    const float y = transform()->position().y;
    const float height = sr->sprite->WorldSize().y * m_baseScaleY;
    const float pivot = sr->sprite->pivot.y;
    // The scale whose growing edges lie `margin` beyond the view; each edge
    // moves by its share of the picture above or below the pivot.
    auto scaleFor = [&](float margin) {
        float scale = 1.f;
        if (growUp && pivot < 1.f && height > 0.f)
            scale = std::max(scale, (camY + halfH + margin - y) / ((1.f - pivot) * height));
        if (growDown && pivot > 0.f && height > 0.f)
            scale = std::max(scale, (y - (camY - halfH - margin)) / (pivot * height));
        return scale;
    };
    // A camera shake within the margin leaves the scale as it is, so the
    // picture keeps its size (and its raster) while the camera moves; the
    // edge goes back to the margin once it would show, or once it lies twice
    // as far out (a shorter screen).
    const float now = m_baseScaleY != 0.f ? transform()->localScale.y / m_baseScaleY : 1.f;
    if (!m_placed || now < scaleFor(0.f) || now > scaleFor(2.f * marginUnits)) {
        transform()->localScale.y = m_baseScaleY * scaleFor(marginUnits);
        m_placed = true;
    }
}
