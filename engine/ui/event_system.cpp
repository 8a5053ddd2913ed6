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
    return m_presses.empty() ? nullptr : m_presses.front().handler.Get();
}
Behaviour* EventSystem::pressedHandler(int pointer) const {
    for (const HeldPress& p : m_presses)
        if (p.pointer == pointer) return p.handler.Get();
    return nullptr;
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

EventSystem::HeldPress* EventSystem::Held(int pointer) {
    for (HeldPress& p : m_presses)
        if (p.pointer == pointer) return &p;
    return nullptr;
}

bool EventSystem::HeldByAnother(const Behaviour* handler) const {
    for (const HeldPress& p : m_presses)
        if (p.delivered && p.handler.Get() == handler) return true;
    return false;
}

bool EventSystem::Press(int pointer, Vec2 posPx) {
    GameObject* hit = RaycastTop(posPx);
    Behaviour* handler = FindPointerHandler(hit);
    // A press anywhere but on the field being edited ends its editing.
    if (InputField* f = m_focused.Get(); f && handler != f) f->DeactivateInputField();
    HeldPress press{pointer, Ref<Behaviour>(handler), posPx, false};
    // A second finger on a control already held is swallowed: the control hears one down
    // and one up, so a hold is not ended by the other finger's lift.
    if (handler && !HeldByAnother(handler)) {
        auto* ph = dynamic_cast<PointerHandler*>(handler);
        if (ph->AcceptsPointer()) {
            press.delivered = true;
            m_presses.push_back(press);
            ph->OnPointerDown({posPx, posPx});
            return hit != nullptr;
        }
    }
    press.handler.Reset();
    m_presses.push_back(press);
    return hit != nullptr;
}

void EventSystem::Drag(int pointer, Vec2 posPx) {
    HeldPress* p = Held(pointer);
    if (!p || !p->delivered) return;
    if (Behaviour* b = p->handler.Get())
        dynamic_cast<PointerHandler*>(b)->OnPointerDrag({posPx, p->pressPos});
}

void EventSystem::Release(int pointer, Vec2 posPx, bool canClick) {
    HeldPress* held = Held(pointer);
    if (!held) return;
    const HeldPress press = *held;
    // Off the list before any hook runs: a hook may press or release in turn.
    std::erase_if(m_presses, [pointer](const HeldPress& p) { return p.pointer == pointer; });
    Behaviour* b = press.handler.Get();
    if (!b || !press.delivered) return;
    auto* ph = dynamic_cast<PointerHandler*>(b);
    // What lies under the pointer is decided before the up hook runs, so a
    // button that hides itself on release still gets its click.
    bool over = canClick && FindPointerHandler(RaycastTop(posPx)) == b;
    PointerEvent e{posPx, press.pressPos};
    ph->OnPointerUp(e);
    if (over && ph->AcceptsPointer() && b->isActiveAndEnabled()) ph->OnPointerClick(e);
}

void EventSystem::Process() {
    bool pressedOnUI = false;
    for (const Input::InputEvent& e : Input::eventsThisFrame()) {
        switch (e.type) {
            case Input::InputEvent::PointerDown:
                // A down without the up before it (a lost event) ends the old press.
                Release(e.pointer, e.posPx, false);
                pressedOnUI |= Press(e.pointer, e.posPx);
                break;
            case Input::InputEvent::PointerMove:
                Drag(e.pointer, e.posPx);
                break;
            case Input::InputEvent::PointerUp:
                Release(e.pointer, e.posPx, true);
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
    // A pointer went away without an up (Input::Reset on focus loss): end its
    // press so a held button hears its release, but do not click.
    for (size_t i = 0; i < m_presses.size();) {
        const int pointer = m_presses[i].pointer;
        if (Input::GetPointer(pointer)) {
            ++i;
            continue;
        }
        Release(pointer, Input::pointerPositionPx(pointer), false);
        i = 0;  // a release hook may have changed the list
    }

    if (InputField* f = m_focused.Get()) f->FrameUpdate();

    m_overUI = RaycastTop(Input::pointerPositionPx()) != nullptr || pressedOnUI;
    // A held control shows pressed while its own pointer is over it.
    for (const HeldPress& p : m_presses)
        if (auto* sel = dynamic_cast<Selectable*>(p.handler.Get()); sel && p.delivered)
            sel->SetPointerInside(
                FindPointerHandler(RaycastTop(Input::pointerPositionPx(p.pointer))) == sel);
}

}  // namespace eng
