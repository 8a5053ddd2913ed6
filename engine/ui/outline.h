#pragma once
// Outline around the glyphs of the Text on the same object; disable it to
// drop the outline (greyed controls do).

#include "engine/core/behaviour.h"
#include "engine/core/types.h"

namespace eng {

class Outline : public Behaviour {
public:
    Color effectColor{0.f, 0.f, 0.f, 0.5f};
    /// Outline offset in reference units; the larger of |x| and |y| is its width.
    Vec2 effectDistance{1.f, -1.f};

protected:
    void OnAttached() override;
    void OnDetaching() override;
};

}  // namespace eng
