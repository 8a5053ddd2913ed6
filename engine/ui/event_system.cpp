#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/back_target.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/selectable.h"

namespace eng {

Behaviour* FindPointerHandler(GameObject* hit) {
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            if (!dynamic_cast<PointerHandler*>(c.get())) continue;
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->enabled()) return b;
        }
    }
    return nullptr;
}

Behaviour* EventSystem::pressedHandler() const {
    return m_press.Get();
}
InputField* EventSystem::focusedField() const {
    return m_focused.Get();
}

void EventSystem::AddCanvas(Canvas* c) {
    if (std::find(m_canvases.begin(), m_canvases.end(), c) == m_canvases.end())
        m_canvases.push_back(c);
}

void EventSystem::RemoveCanvas(Canvas* c) {
    std::erase(m_canvases, c);
}

void EventSystem::SortCanvases() {
    // sortingOrder is a plain field, so sort on use. A handful of canvases:
    // a stable insertion sort into a reused vector allocates nothing.
    m_sorted.assign(m_canvases.begin(), m_canvases.end());
    for (size_t i = 1; i < m_sorted.size(); ++i) {
        Canvas* c = m_sorted[i];
        size_t j = i;
        for (; j > 0 && m_sorted[j - 1]->sortingOrder > c->sortingOrder; --j)
            m_sorted[j] = m_sorted[j - 1];
        m_sorted[j] = c;
    }
}

std::span<Canvas* const> EventSystem::CanvasesInDrawOrder() {
    SortCanvases();
    return m_sorted;
}

void EventSystem::DrawAll(Painter& painter) {
    for (Canvas* c : CanvasesInDrawOrder()) c->Draw(painter);
}

GameObject* EventSystem::RaycastTop(Vec2 screenPx) {
    SortCanvases();
    for (auto it = m_sorted.rbegin(); it != m_sorted.rend(); ++it)
        if (GameObject* hit = (*it)->Raycast(screenPx)) return hit;
    return nullptr;
}

void EventSystem::SetFocus(InputField* field) {
    if (field) {
        field->ActivateInputField();
    } else if (InputField* f = m_focused.Get()) {
        f->DeactivateInputField();
    }
}

bool EventSystem::Press(Vec2 posPx) {
    m_pressActive = true;
    m_pressPos = posPx;
    GameObject* hit = RaycastTop(posPx);
    Behaviour* handler = FindPointerHandler(hit);
    // A press anywhere but on the field being edited ends its editing.
    if (InputField* f = m_focused.Get(); f && handler != f) f->DeactivateInputField();
    m_press = handler;
    m_pressDelivered = false;
    if (handler) {
        auto* ph = dynamic_cast<PointerHandler*>(handler);
        if (ph->AcceptsPointer()) {
            m_pressDelivered = true;
            ph->OnPointerDown({posPx, posPx});
        }
    }
    return hit != nullptr;
}

void EventSystem::Drag(Vec2 posPx) {
    if (!m_pressDelivered) return;
    if (Behaviour* b = m_press.Get())
        dynamic_cast<PointerHandler*>(b)->OnPointerDrag({posPx, m_pressPos});
}

void EventSystem::Release(Vec2 posPx, bool canClick) {
    Behaviour* b = m_press.Get();
    bool delivered = m_pressDelivered;
    m_pressActive = false;
    m_pressDelivered = false;
    m_press.Reset();
    if (!b || !delivered) return;
    auto* ph = dynamic_cast<PointerHandler*>(b);
    // What lies under the pointer is decided before the up hook runs, so a
    // button that hides itself on release still gets its click.
    bool over = canClick && FindPointerHandler(RaycastTop(posPx)) == b;
    PointerEvent e{posPx, m_pressPos};
    ph->OnPointerUp(e);
    if (over && ph->AcceptsPointer() && b->isActiveAndEnabled()) ph->OnPointerClick(e);
}

void EventSystem::Process() {
    bool pressedOnUI = false;
    for (const Input::InputEvent& e : Input::eventsThisFrame()) {
        switch (e.type) {
            case Input::InputEvent::PointerDown:
                // A down without the up before it (a lost event) ends the old press.
                if (m_pressActive) Release(e.posPx, false);
                pressedOnUI |= Press(e.posPx);
                break;
            case Input::InputEvent::PointerMove:
                if (m_pressActive) Drag(e.posPx);
                break;
            case Input::InputEvent::PointerUp:
                if (m_pressActive) Release(e.posPx, true);
                break;
            case Input::InputEvent::KeyDown:
                // Back closes what is on top; a field being typed in keeps its keys.
                if (IsBackKey(e.key) && !m_focused.Get()) {
                    DeliverBack(*this);
                    break;
                }
                [[fallthrough]];
            case Input::InputEvent::KeyUp:
                if (InputField* f = m_focused.Get()) f->HandleKeyEvent(e);
                break;
            case Input::InputEvent::Text:
                // Text input only runs while a field has focus, so text without one comes from
                // a script typing before its click on the field took effect.
                if (InputField* f = m_focused.Get())
                    f->HandleKeyEvent(e);
                else
                    Log::Warn("input: text \"{}\" typed with no text field focused; dropped",
                              e.text);
                break;
        }
    }
    // The pointer went away without an up (Input::Reset on focus loss): end
    // the press so a held button hears its release, but do not click.
    if (m_pressActive && !Input::GetPointer()) Release(Input::pointerPositionPx(), false);

    if (InputField* f = m_focused.Get()) f->FrameUpdate();

    GameObject* hover = RaycastTop(Input::pointerPositionPx());
    m_overUI = hover != nullptr || pressedOnUI;
    if (m_pressDelivered)
        if (auto* sel = dynamic_cast<Selectable*>(m_press.Get()))
            sel->SetPointerInside(FindPointerHandler(hover) == sel);
}

}  // namespace eng
