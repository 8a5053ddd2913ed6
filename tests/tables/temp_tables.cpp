/*
 * Points the global data root at a folder of its own for as long as a TempTables object lives, so
 * nested objects must end in reverse order of creation.
 */
#include "temp_tables.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "engine/resources/text_resources.h"

namespace tabletest {

namespace fs = std::filesystem;

TempTables::TempTables() : m_previousRoot(eng::Resources::DataRoot()) {
    static std::atomic<int> counter{0};
    // The process id keeps test programs running side by side apart, the counter the objects
    // within one.
    fs::path dir = fs::temp_directory_path() /
                   ("idle-tables-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir / "CsvLoad");
    m_root = dir.string();
    eng::Resources::SetDataRoot(m_root);
}

TempTables::~TempTables() {
    eng::Resources::SetDataRoot(m_previousRoot);
    // The error_code overload keeps a failed delete from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
}

void TempTables::Write(std::string_view name, std::string_view text) const {
    std::ofstream out(fs::path(m_root) / "CsvLoad" / (std::string(name) + ".csv"),
                      std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string ShippedDataRoot() {
    return std::string(IDLE_SOURCE_DIR) + "/data";
}

}  // namespace tabletest
