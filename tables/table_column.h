#pragma once
// One column of a record type: the header text that names it, its parse rule
// and the record field it fills. A record type lists its columns once; the
// loaders look each header cell up in that list.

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

    /// Parses `cell` by the column's rule into `record`; the field is left
    /// unchanged when the cell is refused.
    CellError Store(R& record, std::string_view cell) const {
        if (auto* text = std::get_if<std::string R::*>(&target)) {
            record.*(*text) = std::string(cell);
            return CellError::None;
        }
        if (auto* whole = std::get_if<int R::*>(&target))
            return ParseIntegerCell(cell, record.*(*whole));
        float R::*number = std::get<float R::*>(target);
        return rule == CellRule::IntegerIntoFloat ? ParseIntegerIntoFloatCell(cell, record.*number)
                                                  : ParseFloatCell(cell, record.*number);
    }

    const char* header;
    CellRule rule;
    Field target;
};

template <class R>
using TableColumns = std::vector<TableColumn<R>>;
