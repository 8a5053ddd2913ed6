#pragma once
// Something drawn over the world sprites in screen pixels (a UI canvas).

namespace eng {

class Painter;

class OverlayDrawer {
public:
    virtual ~OverlayDrawer() = default;
    /// Lower orders draw first; equal orders draw in registration order.
    virtual int OverlayOrder() const = 0;
    virtual void DrawOverlay(Painter& painter) = 0;
};

}  // namespace eng
