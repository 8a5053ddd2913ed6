/*
 * Does the part of table loading that needs no record type, so the Init() template can share it
 * between tables. Init() gets the cells from LoadCellGrid, maps the header with MatchHeader and,
 * if there are data rows, passes that map to MissingColumns. The report functions only write the
 * log line; stopping or going on is decided by the caller. Nothing is kept between calls.
 */
#include "tables/table_load.h"

#include <algorithm>
#include <string_view>

#include "engine/core/log.h"
#include "engine/resources/text_resources.h"

namespace table_detail {

std::optional<CellGrid> LoadCellGrid(const std::string& tableName) {
    std::optional<std::string> text = eng::Resources::LoadText(tableName);
    if (!text) return std::nullopt;
    return ReadCellGrid(*text);
}

// The result runs parallel to `header`: {"ID", "Foo", "HP"} against {"ID", "Level", "HP"} gives
// {0, -1, 2}. Two header cells with the same text get the same index, so Init() stores both and
// the right one wins.
std::vector<int> MatchHeader(const std::vector<std::string>& header,
                             const std::vector<const char*>& names) {
    std::vector<int> match(header.size(), -1);
    for (size_t j = 0; j < header.size(); ++j)
        for (size_t k = 0; k < names.size(); ++k)
            if (header[j] == names[k]) {
                match[j] = static_cast<int>(k);
                break;
            }
    return match;
}

// `needed` must be as long as `names`. The indexes come out in the order of the column list, not
// of the header.
std::vector<size_t> MissingColumns(const std::vector<int>& match,
                                   const std::vector<const char*>& names,
                                   const std::vector<bool>& needed) {
    std::vector<bool> named(names.size(), false);
    for (int k : match)
        if (k >= 0) named[static_cast<size_t>(k)] = true;
    std::vector<size_t> missing;
    for (size_t k = 0; k < names.size(); ++k)
        if (needed[k] && !named[k]) missing.push_back(k);
    return missing;
}

namespace {

// Folds ASCII letters only; other bytes, such as those of UTF-8 text, pass unchanged.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Edits (insert, delete, replace, case ignored) between two header texts, without their
// surrounding spaces; stops counting past `limit`.
size_t EditDistance(std::string_view a, std::string_view b, size_t limit) {
    auto trim = [](std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
        return s;
    };
    a = trim(a);
    b = trim(b);
    // The difference in length is the least number of edits possible, so such a pair is already
    // too far apart. Adding `limit` instead of subtracting sizes keeps the unsigned values from
    // wrapping.
    if (a.size() > b.size() + limit || b.size() > a.size() + limit) return limit + 1;
    // One row of the edit table is enough: after pass i, row[j] holds the edits that turn the
    // first i characters of `a` into the first j of `b`.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // Keeps the previous pass's value for j - 1, which the inner loop has overwritten by the
        // time column j needs it.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            // The cheapest of dropping a character of `a`, adding one of `b`, or pairing the two.
            // Swapped letters cost two edits: "Durabel" is 2 away from "Durable".
            row[j] = std::min({row[j] + 1, row[j - 1] + 1,
                               diagonal + (Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Skips the first `from` entries of `which`; the caller passes 1 because it names the first
// missing column itself.
std::string QuotedList(const std::vector<const char*>& names, const std::vector<size_t>& which,
                       size_t from) {
    std::string out;
    for (size_t i = from; i < which.size(); ++i)
        out += (out.empty() ? "\"" : ", \"") + std::string(names[which[i]]) + "\"";
    return out;
}

}  // namespace

void ReportMissingColumns(const std::string& tableName, int line,
                          const std::vector<std::string>& header, const std::vector<int>& match,
                          const std::vector<const char*>& names,
                          const std::vector<size_t>& missing) {
    const std::string also =
        missing.size() > 1 ? " (also missing: " + QuotedList(names, missing, 1) + ")" : "";
    // `missing` must not be empty; Init() calls this only when it has an entry.
    const std::string first = names[missing[0]];
    // A header cell that names no column and is a letter or two away from the missing
    // one is most likely it, misspelt.
    for (size_t j = 0; j < header.size(); ++j) {
        // A cell that already names a column can't be the misspelt one, however close its text is.
        if (match[j] >= 0) continue;
        // Short names get one edit, as two would let any two-letter text pass for "HP". For "Atk",
        // "Atc" is suggested but "Akt", two edits away, is not.
        const size_t limit = first.size() >= 4 ? 2 : 1;
        if (EditDistance(header[j], first, limit) > limit) continue;
        eng::Log::Error(
            "table {} line {}, column {} \"{}\": names no column; is it \"{}\"? That column "
            "is missing from the header{}, and every row needs it; nothing loaded",
            tableName, line, j + 1, header[j], first, also);
        // The leftmost close cell ends the search, so one bad header gives one error line.
        return;
    }
    eng::Log::Error(
        "table {} line {}, column \"{}\": missing from the header{}, and every row needs it; "
        "nothing loaded",
        tableName, line, first, also);
}

// `column` counts from 0 here and in the two reports below; the log counts from 1.
void ReportOutsideRange(const std::string& tableName, int line, size_t column,
                        const std::string& headerText, const std::string& cell, double min,
                        double max, size_t kept) {
    eng::Log::Error(
        "table {} line {}, column {} \"{}\": \"{}\" is outside the column's range {} to {}; "
        "loading stopped at this row (records kept: {})",
        tableName, line, column + 1, headerText, cell, min, max, kept);
}

void ReportRowFault(const std::string& tableName, int line, size_t column,
                    const std::string& headerText, const std::string& cell, const std::string& why,
                    size_t kept) {
    eng::Log::Error(
        "table {} line {}, column {} \"{}\": \"{}\" {}; loading stopped at this row (records "
        "kept: {})",
        tableName, line, column + 1, headerText, cell, why, kept);
}

void ReportBadCell(const std::string& tableName, int line, size_t column,
                   const std::string& headerText, const std::string& cell, CellRule rule,
                   CellError error, size_t kept) {
    eng::Log::Error(
        "table {} line {}, column {} \"{}\": \"{}\" {} ({} column); loading stopped at this row "
        "(records kept: {})",
        tableName, line, column + 1, headerText, cell, DescribeCellError(error),
        DescribeCellRule(rule), kept);
}

// `cells` is also the index of the first header cell without a partner, so it must be below
// header.size(). A row of 5 under 11 headers is reported at column 6, with the text of header[5].
void ReportShortRow(const std::string& tableName, int line, size_t cells,
                    const std::vector<std::string>& header, size_t kept) {
    eng::Log::Error(
        "table {} line {}, column {} \"{}\": missing, the row has {} cells and the header {}; "
        "loading stopped at this row (records kept: {})",
        tableName, line, cells + 1, header[cells], cells, header.size(), kept);
}

void ReportRepeatedId(const std::string& tableName, int line, int id, int firstLine) {
    eng::Log::Warn(
        "table {} line {}, column \"ID\": ID {} was already used on line {}; the later "
        "row replaces it",
        tableName, line, id, firstLine);
}

// Logged by Find() just before it returns null.
void ReportMissingId(const std::string& tableName, int id) {
    eng::Log::Error("table {}: no row with ID {}", tableName, id);
}

}  // namespace table_detail
