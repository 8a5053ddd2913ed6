#pragma once
// Keeps a rect over its canvas's safe area: anchors stretched over the whole
// canvas, offsets inset by the output's safe-area insets (Canvas::SafeAreaPx)
// in canvas units. Put the HUD under such a rect so it stays clear of a notch
// while the backdrop and the dimming behind panels bleed under it.

#include "engine/core/behaviour.h"
#include "engine/core/types.h"

namespace eng {

class Canvas;

class SafeArea : public Behaviour {
public:
    /// Fits the rect at once (and again whenever the insets or output change).
    void OnEnable() override;
    void Update() override;

private:
    void Fit();
    Rect m_applied{-1.f, -1.f, -1.f, -1.f};
};

}  // namespace eng
