#pragma once
// A picture stretched over its rect, or a solid rectangle when it has no
// sprite. fillAmount cuts it horizontally (health and progress bars).

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace eng {

class Image : public Graphic {
public:
    SpritePtr sprite;
    /// Fits the picture inside the rect keeping its proportions, placed by the pivot.
    bool preserveAspect = false;
    /// Fraction drawn from the left, 0..1.
    float fillAmount = 1.f;

    /// Sets the rect's size to the sprite's natural size (reference pixels).
    void SetNativeSize();
    void Draw(Painter& painter, const GraphicDrawArgs& args) override;
};

}  // namespace eng
