#pragma once
// The system clipboard for text, through SDL. Where SDL has none (a headless
// run on the offscreen driver, no video started), the text is kept for this
// process only, so copying and pasting still work inside one run.

#include <string>

namespace eng::Clipboard {

/// Puts `text` on the clipboard; false when only this process will see it.
bool SetText(const std::string& text);
/// The clipboard's text, "" when it holds none.
std::string GetText();

}  // namespace eng::Clipboard
