#pragma once
// Pointer presses for the UI of one scene. The frame loop calls Process()
// right after Input::BeginFrame. Presses are hit-tested top first: canvases
// by descending sortingOrder (equal orders: the later enabled one is on top),
// inside a canvas in reverse draw order. Only enabled graphics with
// raycastTarget count, and the first one hit decides: the press goes to the
// nearest enabled PointerHandler (Button, Toggle, Slider, InputField, or a
// behaviour of the game) on its object or above it, or to nothing, so a
// full-screen raycast image blocks everything beneath it.
//
// Every pointer (each finger held at once, the mouse) has its own press: its
// own handler, and its up or loss releases only that one, so one finger can
// hold a button while another taps elsewhere. A handler held by one pointer
// takes no second press until that one ends (its down and up stay paired).

#include <functional>
#include <span>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene_system.h"
#include "engine/core/types.h"

namespace eng {

class Behaviour;
class Canvas;
class GameObject;
class InputField;
class Painter;
class PointerHandler;

class EventSystem : public SceneSystem {
public:
    explicit EventSystem(Scene& scene) : SceneSystem(scene) {}
    SystemPhase Phase() const override { return SystemPhase::Late; }
    /// Nothing: input is handled in Process, at the start of the frame.
    void Step(float) override {}

    /// Handles this frame's pointer, key and text events, in order.
    void Process();

    /// The object of the topmost raycast-target graphic under `screenPx`, or nullptr.
    GameObject* RaycastTop(Vec2 screenPx);
    /// The pointer is over UI now, or a press of this frame began on UI: the
    /// game leaves such taps to the UI.
    bool PointerOverUI() const { return m_overUI; }
    /// The handler the earliest press still held began on, or nullptr.
    Behaviour* pressedHandler() const;
    /// The handler pointer `pointer`'s press began on while it is held, or nullptr.
    Behaviour* pressedHandler(int pointer) const;

    /// The focused text field, or nullptr.
    InputField* focusedField() const;
    /// Focuses `field` (ending the previous field's editing); nullptr ends editing.
    void SetFocus(InputField* field);

    /// Active canvases, bottom first (the order to draw them in).
    std::span<Canvas* const> CanvasesInDrawOrder();
    /// Draws every active canvas, bottom first: the frame loop calls it after
    /// the world is drawn.
    void DrawAll(Painter& painter);

    /// Runs when the back key finds no open panel or page (see back_target.h);
    /// empty: the key does nothing.
    std::function<void()> onBackUnhandled;

    /// Canvases join while active and enabled.
    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);

private:
    friend class InputField;
    /// A held press of one pointer (it may have hit nothing).
    struct HeldPress {
        int pointer = 0;
        Ref<Behaviour> handler;
        Vec2 pressPos{};
        bool delivered = false;  // its handler took it and heard OnPointerDown
    };
    /// Returns whether the press landed on UI.
    bool Press(int pointer, Vec2 posPx);
    void Drag(int pointer, Vec2 posPx);
    void Release(int pointer, Vec2 posPx, bool canClick);
    HeldPress* Held(int pointer);
    bool HeldByAnother(const Behaviour* handler) const;
    void SortCanvases();

    std::vector<Canvas*> m_canvases;   // in the order they joined
    std::vector<Canvas*> m_sorted;     // bottom first; reused every frame
    std::vector<HeldPress> m_presses;  // earliest first
    Ref<InputField> m_focused;
    bool m_overUI = false;
};

/// The PointerHandler that a press on `hit` goes to: the first enabled one on
/// `hit` or its ancestors, or nullptr.
Behaviour* FindPointerHandler(GameObject* hit);

}  // namespace eng
