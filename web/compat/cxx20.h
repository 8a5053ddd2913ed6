#pragma once
// The parts of C++20's library the game uses that the web build's C++ library (Emscripten
// 3.1.6's libc++ 13) lacks: std::bit_cast and floating-point std::from_chars. Included ahead of
// every source of the web build (web/web.cmake); the desktop build uses its library's own.
//
// from_chars has the standard's contract, format general: no leading blanks or '+', a "0x" prefix
// is read as the "0" before it, and on failure the value is left alone with invalid_argument (no
// number) or result_out_of_range (too large or too small).

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 17000
namespace std {
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

namespace idle_web_detail {
template <class T, class Parse>
from_chars_result FromCharsFloat(const char* first, const char* last, T& value, Parse parse) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (p == last || !(*p == '.' || (*p >= '0' && *p <= '9') || *p == 'i' || *p == 'I' ||
                       *p == 'n' || *p == 'N'))
        return {first, errc::invalid_argument};
    // strtod would read a hexadecimal number; the general format stops after the "0".
    string text(first, last);
    if (p + 1 < last && p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))
        text.resize(static_cast<size_t>(p - first) + 1);
    char* end = nullptr;
    errno = 0;
    const T v = parse(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = v;
    return {stop, errc{}};
}
}  // namespace idle_web_detail

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return idle_web_detail::FromCharsFloat(
        first, last, value, [](const char* s, char** e) { return std::strtof(s, e); });
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return idle_web_detail::FromCharsFloat(
        first, last, value, [](const char* s, char** e) { return std::strtod(s, e); });
}
}  // namespace std
#endif
