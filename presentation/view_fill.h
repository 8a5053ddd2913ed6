#pragma once
// A backdrop layer that reaches the camera's view edges on a tall screen (a
// 4:3 tablet sees more height than the 16:9 design): its picture stretches
// vertically about its own pivot until it covers the view's top (sky) and/or
// bottom (earth). Sideways the layers tile with copies; this handles height.

#include "engine/core/behaviour.h"

class ViewFill : public eng::Behaviour {
public:
    /// The layer's upper edge follows the view's top when it would fall short.
    bool growUp = false;
    /// The layer's lower edge follows the view's bottom likewise.
    bool growDown = false;
    /// World units kept beyond the view's edge, so a camera shake shows no gap.
    float marginUnits = 0.4f;

    /// Remembers the scale the scene gave the layer.
    void Start() override;
    /// Sets the vertical scale for the current view (never below the scene's), and keeps
    /// it while the view's edge stays within the margin and twice the margin.
    void Update() override;

private:
    float m_baseScaleY = 1.f;
    bool m_placed = false;
};
