// The table reader: any bytes as any of the game's tables. The first byte
// picks the table, the rest is its file. A refused table says why in one
// error line; an accepted one holds only records its rows gave.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/resources/text_resources.h"
#include "fuzz/fuzz_support.h"
#include "tables/armor_house_load.h"
#include "tables/csv_attributes_load_android.h"
#include "tables/cumulative_achievements_load.h"
#include "tables/enemy_warehouse_load.h"
#include "tables/headwear_house_load.h"
#include "tables/jewelry_house_load.h"
#include "tables/pet_house_load.h"
#include "tables/weapon_house_load.h"

namespace {

template <class Loader>
void Load(std::string_view text) {
    static const std::string root = fuzzsupport::ScratchDir() + "/tables";
    static const bool ready = [] {
        std::filesystem::create_directories(root + "/CsvLoad");
        eng::Resources::SetDataRoot(root);
        return true;
    }();
    (void)ready;
    Loader loader;
    fuzzsupport::WriteFile(root + "/" + Loader::kTableName + ".csv", text);
    eng::Log::Capture log;
    const bool ok = loader.Init();
    const int errors = log.Count(eng::LogLevel::Error, "");
    if (ok)
        FUZZ_CHECK(errors == 0, "an accepted table logged an error");
    else
        FUZZ_CHECK(errors == 1, "a refused table must say why in exactly one error line");
    // Every record is reachable by its ID, and none came from nowhere: a table
    // has at most one record a row after the header.
    size_t lines = 0;
    for (char c : text) lines += (c == '\n' || c == '\r');
    FUZZ_CHECK(loader.csvDataDic.size() <= lines + 1, "more records than rows");
    for (const auto& [id, record] : loader.csvDataDic)
        FUZZ_CHECK(loader.Find(id) == &record, "a record not found under its own ID");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 8) {
        case 0:
            Load<WeaponHouseLoad>(text);
            break;
        case 1:
            Load<ArmorHouseLoad>(text);
            break;
        case 2:
            Load<HeadwearHouseLoad>(text);
            break;
        case 3:
            Load<PetHouseLoad>(text);
            break;
        case 4:
            Load<JewelryHouseLoad>(text);
            break;
        case 5:
            Load<EnemyWarehouseLoad>(text);
            break;
        case 6:
            Load<CSVAttributesLoadAndroid>(text);
            break;
        case 7:
            Load<CumulativeAchievementsLoad>(text);
            break;
    }
    return 0;
}
