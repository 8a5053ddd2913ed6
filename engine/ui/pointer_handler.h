#pragma once
// Implemented by a Behaviour that wants pointer presses on its object's UI
// (or on UI inside it): class Foo : public Behaviour, public PointerHandler.

#include "engine/core/types.h"

namespace eng {

struct PointerEvent {
    /// Pointer position of this event, output pixels (y down).
    Vec2 positionPx;
    /// Where the press began, output pixels.
    Vec2 pressPositionPx;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    /// Whether a press beginning now is taken. A refused press is still
    /// swallowed (it does not reach anything beneath), but no hook runs for it.
    virtual bool AcceptsPointer() const { return true; }
    /// A press began on this handler.
    virtual void OnPointerDown(const PointerEvent&) {}
    /// The press that began here moved.
    virtual void OnPointerDrag(const PointerEvent&) {}
    /// The press that began here ended, wherever the pointer is and whatever
    /// happened to the handler meanwhile (it still exists).
    virtual void OnPointerUp(const PointerEvent&) {}
    /// The press ended over this same handler, which still accepts presses.
    virtual void OnPointerClick(const PointerEvent&) {}
};

}  // namespace eng
