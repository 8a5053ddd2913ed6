#pragma once
// Line breaking shared by the painters: splits text on '\n' and wraps it to a
// width. Latin words stay whole; CJK text has no spaces, so a line may break
// between any two CJK characters, except before closing punctuation ("，。"),
// after opening punctuation ("（《"), and before a number that follows a CJK
// word (a stat keeps its value: "攻速+20").

#include <functional>
#include <string_view>
#include <vector>

namespace eng::TextLayout {

/// Decodes the UTF-8 code point at `i` and moves `i` past it; a bad byte
/// decodes as U+FFFD and advances by one.
char32_t DecodeUtf8(std::string_view s, size_t& i);
/// Ideographs, kana, hangul, CJK and fullwidth punctuation: glyphs as wide
/// as they are tall, with no spaces between words.
bool IsWide(char32_t c);
/// Punctuation that may not begin a line.
bool IsNoLineStart(char32_t c);
/// Punctuation that may not end a line.
bool IsNoLineEnd(char32_t c);

/// Width in pixels of a run of text on one line.
using MeasureFn = std::function<float(std::string_view)>;

/// Appends to `out` the lines of `text` as views into it. `maxWidth` <= 0
/// breaks only at '\n'. Spaces at a wrap point are dropped; a word wider
/// than the line is cut between characters.
void WrapLines(std::string_view text, float maxWidth, const MeasureFn& measure,
               std::vector<std::string_view>& out);

}  // namespace eng::TextLayout
