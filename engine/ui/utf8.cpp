#include "engine/ui/utf8.h"

namespace eng {
namespace {
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

/// Length of the well-formed sequence starting at s[i], or 0 when malformed.
size_t SequenceLength(std::string_view s, size_t i) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if (!IsContinuation(static_cast<unsigned char>(s[i + k]))) return 0;
    // Overlong forms and surrogates are malformed too.
    auto c1 = static_cast<unsigned char>(n > 1 ? s[i + 1] : 0);
    if (n == 2 && c < 0xC2) return 0;
    if (n == 3 && ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 >= 0xA0))) return 0;
    if (n == 4 && ((c == 0xF0 && c1 < 0x90) || c > 0xF4 || (c == 0xF4 && c1 >= 0x90))) return 0;
    return n;
}
}  // namespace

size_t Utf8Length(std::string_view s) {
    size_t count = 0;
    for (size_t i = 0; i < s.size();) {
        size_t n = SequenceLength(s, i);
        i += n ? n : 1;
        ++count;
    }
    return count;
}

std::string_view Utf8Prefix(std::string_view s, size_t count) {
    size_t i = 0;
    for (size_t k = 0; k < count && i < s.size(); ++k) {
        size_t n = SequenceLength(s, i);
        i += n ? n : 1;
    }
    return s.substr(0, i);
}

void Utf8PopBack(std::string& s) {
    if (s.empty()) return;
    // Step back over continuation bytes to the lead byte, but never further
    // than one sequence can be long.
    size_t i = s.size() - 1;
    size_t steps = 0;
    while (i > 0 && steps < 3 && IsContinuation(static_cast<unsigned char>(s[i]))) {
        --i;
        ++steps;
    }
    if (SequenceLength(s, i) != s.size() - i) i = s.size() - 1;  // a stray byte goes alone
    s.erase(i);
}

std::string Utf8CleanTyped(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        size_t n = SequenceLength(s, i);
        if (n == 0) {
            ++i;
            continue;
        }
        auto c = static_cast<unsigned char>(s[i]);
        bool control = n == 1 && (c < 0x20 || c == 0x7F);
        if (!control) out.append(s.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace eng
