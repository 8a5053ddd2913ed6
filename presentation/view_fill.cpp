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
    float scale = 1.f;
    // Each edge moves by its share of the picture above or below the pivot.
    if (growUp && pivot < 1.f && height > 0.f)
        scale = std::max(scale, (camY + halfH + marginUnits - y) / ((1.f - pivot) * height));
    if (growDown && pivot > 0.f && height > 0.f)
        scale = std::max(scale, (y - (camY - halfH - marginUnits)) / (pivot * height));
    transform()->localScale.y = m_baseScaleY * scale;
}
