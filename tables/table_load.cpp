#include "tables/table_load.h"

#include "engine/core/log.h"
#include "engine/resources/text_resources.h"

namespace table_detail {

std::optional<CellGrid> LoadCellGrid(const std::string& tableName) {
    std::optional<std::string> text = eng::Resources::LoadText(tableName);
    if (!text) return std::nullopt;
    return ReadCellGrid(*text);
}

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

void ReportBadCell(const std::string& tableName, int line, size_t column,
                   const std::string& headerText, const std::string& cell, CellRule rule,
                   CellError error, size_t kept) {
    eng::Log::Error(
        "table {} line {}, column {} \"{}\": \"{}\" {} ({} column); loading stopped at this row "
        "(records kept: {})",
        tableName, line, column + 1, headerText, cell, DescribeCellError(error),
        DescribeCellRule(rule), kept);
}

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

void ReportNoIdColumn(const std::string& tableName) {
    eng::Log::Warn("table {}: the header has no \"ID\" column; every row is stored under ID 0",
                   tableName);
}

void ReportMissingId(const std::string& tableName, int id) {
    eng::Log::Error("table {}: no row with ID {}", tableName, id);
}

}  // namespace table_detail
