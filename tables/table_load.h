#pragma once
// Header-driven loading shared by every table loader: read the text resource,
// take the first row as the header, and turn each later row into a record by
// matching header cells against the record's column names. Records are kept
// in `csvDataDic` under their `ID`; a later row with the same ID replaces an
// earlier one. The first unreadable cell, value outside its column's range or
// short row stops the loading with one error line naming the table, the line
// and the column; the rows before it stay loaded. A header that lacks a
// column every row needs (often a misspelt one) loads nothing.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tables/cell_grid.h"
#include "tables/cell_rules.h"
#include "tables/table_column.h"

namespace table_detail {

/// For each header cell, the index of the column it names in `names`, or -1.
/// Names are compared exactly: case-sensitive, no trimming.
std::vector<int> MatchHeader(const std::vector<std::string>& header,
                             const std::vector<const char*>& names);

/// For each needed column that no header cell names (indexes into `names`).
std::vector<size_t> MissingColumns(const std::vector<int>& match,
                                   const std::vector<const char*>& names,
                                   const std::vector<bool>& needed);
/// One error line for a header without the needed columns `missing`; an unknown header cell
/// that looks like one of them (a misspelling) is named with its place.
void ReportMissingColumns(const std::string& tableName, int line,
                          const std::vector<std::string>& header, const std::vector<int>& match,
                          const std::vector<const char*>& names,
                          const std::vector<size_t>& missing);
/// One log line each, naming the table, the line and what was wrong: a cell
/// its rule refuses (`kept` the records loaded before it), a value outside
/// its column's range, a row rule broken (`why`), a row shorter than the
/// header, an id seen before (on `firstLine`), an id asked for that the table
/// does not hold.
void ReportBadCell(const std::string& tableName, int line, size_t column,
                   const std::string& headerText, const std::string& cell, CellRule rule,
                   CellError error, size_t kept);
/// See ReportBadCell.
void ReportOutsideRange(const std::string& tableName, int line, size_t column,
                        const std::string& headerText, const std::string& cell, double min,
                        double max, size_t kept);
/// See ReportBadCell.
void ReportRowFault(const std::string& tableName, int line, size_t column,
                    const std::string& headerText, const std::string& cell, const std::string& why,
                    size_t kept);
/// See ReportBadCell.
void ReportShortRow(const std::string& tableName, int line, size_t cells,
                    const std::vector<std::string>& header, size_t kept);
/// See ReportBadCell.
void ReportRepeatedId(const std::string& tableName, int line, int id, int firstLine);
/// See ReportBadCell.
void ReportMissingId(const std::string& tableName, int id);

}  // namespace table_detail

template <class Record>
class TableLoad {
public:
    using Dictionary = std::map<int, Record>;

    /// Every loaded record by its `ID`; owned by the loader.
    Dictionary csvDataDic;

    /// Reads the loader's resource and fills `csvDataDic` anew. False when the
    /// resource is missing, the header lacks a needed column or a row is bad
    /// (one error line says which); rows before a bad row stay loaded.
    bool Init();

    /// The loaded records (the same as reading `csvDataDic`).
    const Dictionary& GetData() const { return csvDataDic; }

    /// The record with `ID`, or null plus one error line naming the table and
    /// the ID. The tables must hold every ID the game asks for.
    const Record* Find(int ID) const;

    /// The resource path this loader reads, e.g. "CsvLoad/WeaponHouse".
    const std::string& TableName() const { return m_tableName; }

protected:
    explicit TableLoad(std::string tableName) : m_tableName(std::move(tableName)) {}

private:
    /// The resource's cells, or absent (the resource reader logs why).
    std::optional<CellGrid> GetTxtInfo(const std::string& tableName) const;

    std::string m_tableName;
};

// --- implementation ---------------------------------------------------------

namespace table_detail {
/// The cells of text resource `tableName`, or absent (the resource reader logs why).
std::optional<CellGrid> LoadCellGrid(const std::string& tableName);
}  // namespace table_detail

template <class Record>
std::optional<CellGrid> TableLoad<Record>::GetTxtInfo(const std::string& tableName) const {
    return table_detail::LoadCellGrid(tableName);
}

template <class Record>
bool TableLoad<Record>::Init() {
    csvDataDic.clear();
    std::optional<CellGrid> grid = GetTxtInfo(m_tableName);
    if (!grid) return false;
    if (grid->rows.empty()) return true;

    const auto& columns = Record::Columns();
    std::vector<const char*> names;
    names.reserve(columns.size());
    for (const auto& column : columns) names.push_back(column.header);
    std::vector<bool> needed;
    for (const auto& column : columns) needed.push_back(column.needed);
    const std::vector<std::string>& header = grid->rows[0];
    const std::vector<int> match = table_detail::MatchHeader(header, names);
    if (grid->rows.size() > 1) {
        const std::vector<size_t> missing = table_detail::MissingColumns(match, names, needed);
        if (!missing.empty()) {
            table_detail::ReportMissingColumns(m_tableName, grid->lineNumbers[0], header, match,
                                               names, missing);
            return false;
        }
    }

    std::map<int, int> firstLineOfId;
    for (size_t r = 1; r < grid->rows.size(); ++r) {
        const std::vector<std::string>& row = grid->rows[r];
        const int line = grid->lineNumbers[r];
        Record record{};
        // The header decides how many cells are read; a longer row's extra
        // cells are ignored, a shorter one is an error.
        for (size_t j = 0; j < header.size(); ++j) {
            if (j >= row.size()) {
                table_detail::ReportShortRow(m_tableName, line, row.size(), header,
                                             csvDataDic.size());
                return false;
            }
            if (match[j] < 0) continue;
            const auto& column = columns[match[j]];
            CellError error = column.Store(record, row[j]);
            if (error == CellError::OutsideColumnRange) {
                table_detail::ReportOutsideRange(m_tableName, line, j, header[j], row[j],
                                                 column.min, column.max, csvDataDic.size());
                return false;
            }
            if (error != CellError::None) {
                table_detail::ReportBadCell(m_tableName, line, j, header[j], row[j], column.rule,
                                            error, csvDataDic.size());
                return false;
            }
        }
        if constexpr (requires(const Record& r) { Record::CheckRow(r); }) {
            if (std::optional<RowFault> fault = Record::CheckRow(record)) {
                // The rightmost cell of that column is the one that was kept.
                size_t j = header.size();
                while (j > 0 && header[j - 1] != fault->column) --j;
                if (j > 0) {
                    table_detail::ReportRowFault(m_tableName, line, j - 1, header[j - 1],
                                                 row[j - 1], fault->why, csvDataDic.size());
                    return false;
                }
            }
        }
        const int id = record.ID;
        auto [seen, first] = firstLineOfId.try_emplace(id, line);
        if (!first) table_detail::ReportRepeatedId(m_tableName, line, id, seen->second);
        csvDataDic.insert_or_assign(id, std::move(record));
    }
    return true;
}

template <class Record>
const Record* TableLoad<Record>::Find(int ID) const {
    auto it = csvDataDic.find(ID);
    if (it == csvDataDic.end()) {
        table_detail::ReportMissingId(m_tableName, ID);
        return nullptr;
    }
    return &it->second;
}
