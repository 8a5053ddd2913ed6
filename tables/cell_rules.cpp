/*
 * Reads numbers from table cells in strict steps: trim the blanks, check the shape of the text,
 * drop a plus sign, then convert with std::from_chars, which ignores the locale. A failure comes
 * back as a CellError and leaves the output untouched, so the caller's earlier value stays. The
 * describe functions supply the words for messages.
 */
#include "tables/cell_rules.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace {

// The white space a spreadsheet might leave around a number (line ends never
// reach a cell).
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}
// Compared directly because std::isdigit is undefined for negative char values, which bytes of
// non-ASCII text can be.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Returns a view into the same text, without a copy. A cell of blanks alone becomes empty and is
// reported as Empty.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// from_chars takes a leading '-' but not a leading '+'; a sign is checked
// here and only the minus is handed on.
std::string_view StripPlus(std::string_view s) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    return s;
}

bool IsIntegerText(std::string_view s) {
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
    // A sign by itself is not a number.
    if (s.empty()) return false;
    for (char c : s)
        if (!IsDigit(c)) return false;
    return true;
}

// Optional sign, digits with an optional point and fraction (at least one
// digit in all), optional exponent with its own sign and digits.
bool IsDecimalText(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    }
    // Digits on both sides of the point count together, so "5." and ".5" pass while "." and "-"
    // fail.
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < s.size() && IsDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    // Anything left over refuses the cell: "1.2.3" stops at the second point.
    return i == s.size();
}

}  // namespace

CellError ParseIntegerCell(std::string_view cell, int& out) {
    std::string_view s = Trim(cell);
    if (s.empty()) return CellError::Empty;
    // This has to come before StripPlus: "+-5" would otherwise turn into "-5" and be read as a
    // number.
    if (!IsIntegerText(s)) return CellError::NotInteger;
    s = StripPlus(s);
    // Read in 64 bits so that 3000000000 converts and is then caught by the int limits; a number
    // too long even for 64 bits is caught through ec.
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec == std::errc::result_out_of_range || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max())
        return CellError::OutOfRange;
    if (ec != std::errc() || end != s.data() + s.size()) return CellError::NotInteger;
    out = static_cast<int>(value);
    return CellError::None;
}

CellError ParseFloatCell(std::string_view cell, float& out) {
    std::string_view s = Trim(cell);
    if (s.empty()) return CellError::Empty;
    // std::from_chars would accept "inf" and "nan"; this check keeps them out.
    if (!IsDecimalText(s)) return CellError::NotNumber;
    s = StripPlus(s);
    float value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec == std::errc::result_out_of_range) return CellError::OutOfRange;
    if (ec != std::errc() || end != s.data() + s.size()) return CellError::NotNumber;
    out = value;
    return CellError::None;
}

CellError ParseIntegerIntoFloatCell(std::string_view cell, float& out) {
    int value = 0;
    CellError error = ParseIntegerCell(cell, value);
    // A float holds whole numbers exactly only up to 16777216; 16777217 would be stored as
    // 16777216.
    if (error == CellError::None) out = static_cast<float>(value);
    return error;
}

const char* DescribeCellError(CellError error) {
    switch (error) {
        case CellError::None:
            return "is fine";
        case CellError::Empty:
            return "is empty, a number is needed";
        case CellError::NotInteger:
            return "is not a whole number";
        case CellError::NotNumber:
            return "is not a number";
        case CellError::OutOfRange:
            return "is out of range";
        // The parsers above never return this one, as they know nothing of a column's range.
        case CellError::OutsideColumnRange:
            return "is outside the column's range";
    }
    // With no default label, a compiler can warn when a new CellError has no phrase; this line
    // covers values outside the enumeration.
    return "is not readable";
}

const char* DescribeCellRule(CellRule rule) {
    switch (rule) {
        case CellRule::Integer:
            return "integer";
        case CellRule::Float:
            return "float";
        case CellRule::IntegerIntoFloat:
            return "integer into float";
        case CellRule::Text:
            return "text";
    }
    return "unknown";
}
