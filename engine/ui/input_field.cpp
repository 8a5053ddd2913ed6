/*
 * Edits one line of text and shows it through a Text and a placeholder. Typing, backspace and the
 * setters all pass through Apply, which cuts, stores, refreshes and then notifies. Focus is held
 * both in m_focused and in the scene's EventSystem, and the activate and deactivate calls change
 * the two together.
 */
#include "engine/ui/input_field.h"

#include <SDL_keycode.h>

#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/utf8.h"

namespace eng {

void InputField::SetText(const std::string& utf8) {
    Apply(utf8, true);
}
void InputField::SetTextWithoutNotify(const std::string& utf8) {
    Apply(utf8, false);
}

void InputField::SetCharacterLimit(int limit) {
    m_limit = limit < 0 ? 0 : limit;
    // Cuts the present text at once; onValueChanged fires only if that shortened it.
    Apply(m_text, true);
}

void InputField::Apply(std::string next, bool notify) {
    if (m_limit > 0) next = std::string(Utf8Prefix(next, static_cast<size_t>(m_limit)));
    bool changed = next != m_text;
    m_text = std::move(next);
    // Typing keeps the caret lit, so it never blinks off mid-word.
    m_caretStart = Time::time();
    Refresh();
    if (changed && notify) onValueChanged.Invoke(m_text);
}

void InputField::SetTextComponent(Text* t) {
    m_textComponent = t;
    Refresh();
}

void InputField::SetPlaceholder(Text* t) {
    m_placeholder = t;
    Refresh();
}

Text* InputField::textComponent() const {
    return m_textComponent.Get();
}
Text* InputField::placeholder() const {
    return m_placeholder.Get();
}

void InputField::Refresh() {
    if (Text* t = m_textComponent.Get()) {
        if (t->text != m_text) t->text = m_text;
        if (!m_focused) t->SetCaretVisible(false);
    }
    if (Text* p = m_placeholder.Get()) p->SetEnabled(m_text.empty() && !m_focused);
}

void InputField::ActivateInputField() {
    if (m_focused || !IsInteractable()) return;
    // One field edits at a time; the event system remembers which.
    EventSystem& es = scene()->System<EventSystem>();
    // The other field must let go first: its deactivation turns text input off, which would undo
    // the request made below if it ran later.
    if (InputField* other = es.focusedField(); other && other != this)
        other->DeactivateInputField();
    m_focused = true;
    es.m_focused = this;
    m_caretStart = Time::time();
    Input::SetTextInputWanted(true);
    Refresh();
    FrameUpdate();
}

void InputField::DeactivateInputField() {
    if (!m_focused) return;
    m_focused = false;
    // Clears the event system's entry only if it still names this field.
    if (auto* es = scene()->FindSystem<EventSystem>(); es && es->m_focused == this)
        es->m_focused.Reset();
    Input::SetTextInputWanted(false);
    Refresh();
    // Comes last, so a listener that focuses a field again does not have its text input switched
    // off by the lines above.
    onEndEdit.Invoke(m_text);
}

void InputField::OnPointerClick(const PointerEvent&) {
    ActivateInputField();
}

void InputField::HandleKeyEvent(const Input::InputEvent& e) {
    if (!m_focused) return;
    if (e.type == Input::InputEvent::Text) {
        std::string typed = Utf8CleanTyped(e.text);
        if (typed.empty()) return;
        Apply(m_text + typed, true);
        return;
    }
    if (e.type != Input::InputEvent::KeyDown) return;
    if (e.key == SDLK_BACKSPACE) {
        if (m_text.empty()) return;
        // Works on a copy because Apply compares the new text with m_text; shortening m_text
        // itself would look like no change and fire no event.
        std::string next = m_text;
        Utf8PopBack(next);
        Apply(std::move(next), true);
    } else if (e.key == SDLK_RETURN || e.key == SDLK_KP_ENTER) {
        DeactivateInputField();
    }
}

void InputField::FrameUpdate() {
    if (!m_focused) return;
    if (Text* t = m_textComponent.Get()) {
        double phase =
            std::fmod(Time::time() - m_caretStart, static_cast<double>(caretBlinkPeriod));
        // Lit for the first half of each period: with a period of 1, 2.3 s after the last edit
        // gives phase 0.3 (lit) and 2.7 s gives 0.7 (dark). A period of 0 or less keeps the caret
        // lit.
        t->SetCaretVisible(caretBlinkPeriod <= 0.f || phase < caretBlinkPeriod * 0.5);
    }
    // Tell the app where the field is, for the IME's candidate window.
    if (transform()->IsRect()) {
        auto* rt = static_cast<RectTransform*>(transform());
        if (Canvas* c = rt->canvas())
            Input::SetTextInputArea(c->CanvasRectToScreenPx(rt->CanvasRect()));
    }
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Does nothing unless the field was being edited; then onEndEdit fires here too.
    DeactivateInputField();
}

void InputField::OnInteractableChanged() {
    if (!interactable()) DeactivateInputField();
}

}  // namespace eng
