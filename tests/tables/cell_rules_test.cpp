// The three number rules of table cells, case by case.

#include "tables/cell_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The value counts only for cells that parse; for a refused cell the 0 is filler and is not
// compared.
struct IntCase {
    const char* cell;
    CellError error;
    int value;
};

// Spaces and tabs around the number are dropped, one sign is allowed and leading zeros stay
// decimal, so "007" is 7. Digits beyond the int limits are OutOfRange, while a wrong shape, even
// "150.0", is NotInteger. The lowest int is written -2147483647 - 1 because 2147483648 does not
// fit an int before the minus applies.
TEST(TableCellRules, Integer) {
    const IntCase cases[] = {
        {"0", CellError::None, 0},
        {"42", CellError::None, 42},
        {"-7", CellError::None, -7},
        {"+3", CellError::None, 3},
        {"007", CellError::None, 7},
        {"  12  ", CellError::None, 12},
        {"\t5\t", CellError::None, 5},
        {"2147483647", CellError::None, 2147483647},
        {"-2147483648", CellError::None, -2147483647 - 1},
        {"2147483648", CellError::OutOfRange, 0},
        {"-2147483649", CellError::OutOfRange, 0},
        {"99999999999999999999999", CellError::OutOfRange, 0},
        {"", CellError::Empty, 0},
        {"   ", CellError::Empty, 0},
        {"150.0", CellError::NotInteger, 0},
        {"150.5", CellError::NotInteger, 0},
        {"1e3", CellError::NotInteger, 0},
        {"0x10", CellError::NotInteger, 0},
        {"1 2", CellError::NotInteger, 0},
        {"-", CellError::NotInteger, 0},
        {"+-1", CellError::NotInteger, 0},
        {"abc", CellError::NotInteger, 0},
        {"１２", CellError::NotInteger, 0},  // full-width digits
    };
    for (const IntCase& c : cases) {
        // No case expects -99, so finding it afterwards shows the parser wrote nothing.
        int value = -99;
        EXPECT_EQ(ParseIntegerCell(c.cell, value), c.error) << '"' << c.cell << '"';
        if (c.error == CellError::None) {
            EXPECT_EQ(value, c.value) << '"' << c.cell << '"';
        } else {
            EXPECT_EQ(value, -99) << "a refused cell leaves the field alone: \"" << c.cell << '"';
        }
    }
}

struct FloatCase {
    const char* cell;
    CellError error;
    float value;
};

// A dot needs a digit on at least one side, and an exponent needs digits before and after it: ".5"
// and "5." pass, while ".", "e5" and "1e" do not. "1e39" has a valid shape but exceeds the largest
// float, about 3.4e38. The words inf and nan and hex numbers, which strtof would accept, are
// refused.
TEST(TableCellRules, Float) {
    const FloatCase cases[] = {
        {"0", CellError::None, 0.f},          {"1.5", CellError::None, 1.5f},
        {"-0.25", CellError::None, -0.25f},   {"+2", CellError::None, 2.f},
        {".5", CellError::None, 0.5f},        {"5.", CellError::None, 5.f},
        {"150.0", CellError::None, 150.f},    {"1e3", CellError::None, 1000.f},
        {"2.5E-1", CellError::None, 0.25f},   {"1e+2", CellError::None, 100.f},
        {" 0.1 ", CellError::None, 0.1f},     {"", CellError::Empty, 0.f},
        {".", CellError::NotNumber, 0.f},     {"e5", CellError::NotNumber, 0.f},
        {"1e", CellError::NotNumber, 0.f},    {"1.2.3", CellError::NotNumber, 0.f},
        {"inf", CellError::NotNumber, 0.f},   {"nan", CellError::NotNumber, 0.f},
        {"0x1p3", CellError::NotNumber, 0.f}, {"1 000", CellError::NotNumber, 0.f},
        {"12%", CellError::NotNumber, 0.f},   {"1e39", CellError::OutOfRange, 0.f},
    };
    for (const FloatCase& c : cases) {
        float value = -99.f;
        EXPECT_EQ(ParseFloatCell(c.cell, value), c.error) << '"' << c.cell << '"';
        if (c.error == CellError::None) {
            // Compares within a few units in the last place, as a value such as 0.1 has no exact
            // float.
            EXPECT_FLOAT_EQ(value, c.value) << '"' << c.cell << '"';
        }
    }
}

TEST(TableCellRules, IntegerIntoFloatTakesWholeNumbersOnly) {
    float value = -1.f;
    EXPECT_EQ(ParseIntegerIntoFloatCell("150", value), CellError::None);
    EXPECT_EQ(value, 150.f);
    EXPECT_EQ(ParseIntegerIntoFloatCell(" -3 ", value), CellError::None);
    EXPECT_EQ(value, -3.f);
    EXPECT_EQ(ParseIntegerIntoFloatCell("150.0", value), CellError::NotInteger);
    EXPECT_EQ(ParseIntegerIntoFloatCell("150.5", value), CellError::NotInteger);
    EXPECT_EQ(ParseIntegerIntoFloatCell("", value), CellError::Empty);
    // Still the -3 from the last accepted cell, so none of the three refusals touched the value.
    EXPECT_EQ(value, -3.f);
}

}  // namespace
