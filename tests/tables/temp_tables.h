#pragma once
// A throw-away data root for table tests: write small tables as files under
// a fresh folder, point the resource reader at it, and restore the previous
// root (and delete the folder) at the end.

#include <string>
#include <string_view>

namespace tabletest {

class TempTables {
public:
    TempTables();
    ~TempTables();
    TempTables(const TempTables&) = delete;
    TempTables& operator=(const TempTables&) = delete;

    /// Writes `text` byte for byte to "<root>/CsvLoad/<name>.csv".
    void Write(std::string_view name, std::string_view text) const;
    const std::string& Root() const { return m_root; }

private:
    std::string m_root;
    std::string m_previousRoot;
};

/// The shipped tables' data root (data/ in the source tree).
std::string ShippedDataRoot();

}  // namespace tabletest
