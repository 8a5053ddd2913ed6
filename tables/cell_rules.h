#pragma once
// How a table cell becomes a value. Every column of a record has one rule:
// integer, float, integer into float, or text. Numbers always use a point as
// the decimal separator, whatever the device's language settings.

#include <string_view>

enum class CellRule { Integer, Float, IntegerIntoFloat, Text };

/// Why a number cell was refused (None when it was read).
/// OutOfRange: beyond what the rule's type holds (32 bits); OutsideColumnRange: readable, but
/// outside the sane range of its column.
enum class CellError { None, Empty, NotInteger, NotNumber, OutOfRange, OutsideColumnRange };

/// A signed decimal integer that fits in 32 bits, with optional white space
/// around it: "12", " -7 ", "+3". A point or a fraction ("150.0") is refused.
CellError ParseIntegerCell(std::string_view cell, int& out);

/// A decimal number with an optional sign, point, fraction and exponent, and
/// optional white space around it: "0.5", "-3", ".25", "1e3". No "inf"/"nan".
CellError ParseFloatCell(std::string_view cell, float& out);

/// An integer by the integer rule, stored as a float ("150" loads, "150.0"
/// does not): prices and durabilities are whole numbers.
CellError ParseIntegerIntoFloatCell(std::string_view cell, float& out);

/// One short phrase for an error line: "is not a whole number" and so on.
const char* DescribeCellError(CellError error);

/// The name of a rule as the table documentation uses it.
const char* DescribeCellRule(CellRule rule);
