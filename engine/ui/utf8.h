#pragma once
// UTF-8 helpers for text fields: counting, cutting and deleting whole code
// points, so a Chinese character is never split into bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

/// Number of code points (a malformed byte counts as one).
size_t Utf8Length(std::string_view s);
/// The first `count` code points of `s`.
std::string_view Utf8Prefix(std::string_view s, size_t count);
/// Removes the last code point; nothing on an empty string.
void Utf8PopBack(std::string& s);
/// Typed text made safe for a one-line field: malformed sequences and control
/// characters (newlines, tabs, ...) are dropped.
std::string Utf8CleanTyped(std::string_view s);

}  // namespace eng
