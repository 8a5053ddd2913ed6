// The store opening a file: any bytes as prefs.sqlite (and, split off the
// end, as its -wal log). The checker and the repair must always leave the
// game a usable store, in the file or, failing that, in memory, with one
// error line whenever something was wrong, and the store must then save.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const std::string dir = fuzzsupport::ScratchDir() + "/store";
    // The folder stays; only what the last input left in it goes.
    std::error_code ec;
    fs::create_directories(dir, ec);
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) fs::remove_all(e, ec);
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The last two bytes, when present, say where the log starts.
    size_t cut = size;
    if (size > 2) {
        const size_t at = (static_cast<size_t>(data[size - 2]) << 8 | data[size - 1]) * 16;
        if (at < size - 2) cut = at;
        bytes = bytes.substr(0, size - 2);
    }
    fuzzsupport::WriteFile(dir + "/prefs.sqlite", bytes.substr(0, cut));
    if (cut < bytes.size()) fuzzsupport::WriteFile(dir + "/prefs.sqlite-wal", bytes.substr(cut));

    eng::PrefsStore store;
    store.SetWalPagesPerCheckpoint(0);
    eng::Log::Capture log;
    const bool opened = store.OpenFile(dir);
    FUZZ_CHECK(opened == store.IsFile(), "OpenFile's answer and the store disagree");
    if (!opened) FUZZ_CHECK(log.Count(eng::LogLevel::Error, "") >= 1, "a refusal without a line");
    if (!store.LastRecoveryReport().empty())
        FUZZ_CHECK(log.Count(eng::LogLevel::Error, "") >= 1, "a repair without a line");
    // Whatever was read, the game can keep playing and saving.
    store.SetInt("Coin", 7);
    store.SetFloat("PercentageOfHP", 0.5f);
    store.SetString("name", "玩家");
    FUZZ_CHECK(store.Commit() || !opened, "an opened store cannot save");
    FUZZ_CHECK(store.GetInt("Coin") == 7 && store.GetString("name") == "玩家",
               "the store lost what was just set");
    store.Close();
    return 0;
}
