#pragma once
// A one-line text box. A click focuses it and asks the app for text input
// (the phone keyboard / IME); typed text, Chinese from the IME included,
// arrives as UTF-8 and is appended up to characterLimit code points.
// Backspace removes one whole character, Return ends editing, a press
// anywhere else ends editing too. The caret blinks after the last character.

#include <string>

#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace eng {

class Text;
namespace Input {
struct InputEvent;
}

class InputField : public Selectable {
public:
    /// Fires with the new text after every change (typing or SetText).
    UiEvent<const std::string&> onValueChanged;
    /// Fires with the text when editing ends (Return or focus lost).
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return m_text; }
    /// Replaces the text (cut to characterLimit); onValueChanged fires on change.
    void SetText(const std::string& utf8);
    void SetTextWithoutNotify(const std::string& utf8);
    /// Most characters (code points) the text may hold; 0 means no limit.
    int characterLimit() const { return m_limit; }
    void SetCharacterLimit(int limit);

    /// Shows the text; shown while the field is focused or not empty.
    void SetTextComponent(Text* t);
    /// Shows the hint while the field is empty and not focused.
    void SetPlaceholder(Text* t);
    Text* textComponent() const;
    Text* placeholder() const;

    bool isFocused() const { return m_focused; }
    /// Focuses the field (as a click does) / ends editing (as Return does).
    void ActivateInputField();
    void DeactivateInputField();

    /// Caret on/off period in seconds of frame time.
    float caretBlinkPeriod = 1.f;

    void OnPointerClick(const PointerEvent& e) override;

    /// The event system hands the focused field each key and text event.
    void HandleKeyEvent(const Input::InputEvent& e);
    /// Once a frame while focused: caret blink, text input area.
    void FrameUpdate();

protected:
    void OnDisable() override;
    void OnInteractableChanged() override;

private:
    void Apply(std::string next, bool notify);
    void Refresh();

    Ref<Text> m_textComponent;
    Ref<Text> m_placeholder;
    std::string m_text;
    int m_limit = 0;
    bool m_focused = false;
    double m_caretStart = 0.0;
};

}  // namespace eng
