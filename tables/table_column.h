#pragma once
// One column of a record type: the header text that names it, its parse rule,
// the record field it fills, the range of values it accepts and whether every
// row needs it. A record type lists its columns once; the loaders look each
// header cell up in that list.

#include <limits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tables/cell_rules.h"

template <class R>
struct TableColumn {
    using Record = R;
    using Field = std::variant<int R::*, float R::*, std::string R::*>;

    /// An integer column (`int` field).
    TableColumn(const char* headerText, int R::*field)
        : header(headerText), rule(CellRule::Integer), target(field) {}
    /// A float column; pass CellRule::IntegerIntoFloat for whole-number floats.
    TableColumn(const char* headerText, float R::*field, CellRule floatRule = CellRule::Float)
        : header(headerText), rule(floatRule), target(field) {}
    /// A text column: the cell is kept exactly as written.
    TableColumn(const char* headerText, std::string R::*field)
        : header(headerText), rule(CellRule::Text), target(field) {}

    /// The same column accepting only numbers from `lo` to `hi` (both included).
    TableColumn Within(double lo, double hi) const {
        TableColumn c = *this;
        c.min = lo;
        c.max = hi;
        return c;
    }
    /// The same column, which a table may leave out: no rule reads it.
    TableColumn Unread() const {
        TableColumn c = *this;
        c.needed = false;
        return c;
    }

    /// Parses `cell` by the column's rule into `record`; the field is left
    /// unchanged when the cell is refused. A number outside [min, max] is
    /// stored but refused with CellError::OutsideColumnRange.
    CellError Store(R& record, std::string_view cell) const {
        if (auto* text = std::get_if<std::string R::*>(&target)) {
            record.*(*text) = std::string(cell);
            return CellError::None;
        }
        double value = 0;
        CellError error = CellError::None;
        if (auto* whole = std::get_if<int R::*>(&target)) {
            error = ParseIntegerCell(cell, record.*(*whole));
            value = record.*(*whole);
        } else if (rule == CellRule::IntegerIntoFloat) {
            // The range is checked on the whole number as written: 16777217 would round to
            // 16777216 as a float.
            int whole = 0;
            error = ParseIntegerCell(cell, whole);
            if (error == CellError::None)
                record.*std::get<float R::*>(target) = static_cast<float>(whole);
            value = whole;
        } else {
            float R::*number = std::get<float R::*>(target);
            error = ParseFloatCell(cell, record.*number);
            value = record.*number;
        }
        if (error == CellError::None && (value < min || value > max))
            return CellError::OutsideColumnRange;
        return error;
    }

    const char* header;
    CellRule rule;
    Field target;
    /// The values a number column accepts.
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    /// Every row needs it: a header without it loads nothing.
    bool needed = true;
};

/// A rule over a whole row that no single column's range can say: the header text of the
/// column at fault and what is wrong with its value ("is below 1: ...").
struct RowFault {
    const char* column;
    std::string why;
};

template <class R>
using TableColumns = std::vector<TableColumn<R>>;
