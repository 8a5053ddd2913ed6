/*
 * Moves a whole save between the store and a text file for the command line. RunSaveCommand picks
 * the direction: Export opens the store, encodes it and hands the line to WriteCodeFile, while
 * Import goes through ReadCodeFile and Decode before it replaces the store's rows. Both return 0
 * on success and 2 on failure.
 */
#include "frame/save_transfer.h"

#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "frame/sava_manager.h"

namespace savecode {
namespace {

// A save is a few kilobytes; anything this big is not one.
constexpr std::streamoff kMaxCodeBytes = 4 << 20;

int Export(const std::string& file, const std::string& saveDir) {
    if (!eng::Prefs::OpenFile(saveDir)) return 2;  // OpenFile logged why
    if (std::string error = WriteCodeFile(file, ExportStore()); !error.empty()) {
        eng::Log::Error("--export-save: {}", error);
        return 2;
    }
    eng::Log::Info("exported the save in {} to {}", saveDir, file);
    return 0;
}

int Import(const std::string& file, const std::string& saveDir) {
    std::optional<std::string> text = ReadCodeFile(file);
    if (!text) {
        eng::Log::Error("--import-save: cannot read {}", file);
        return 2;
    }
    DecodeResult code = Decode(*text);
    if (!code.save) {
        eng::Log::Error("--import-save: {} refused: {}", file, RefusalLog(code.refusal));
        return 2;
    }
    // The store is opened only after the code has decoded in full, so a refused code leaves the
    // save alone.
    if (!eng::Prefs::OpenFile(saveDir) || !SavaManager::ReplaceStore(code.save->rows)) return 2;
    eng::Log::Info("imported {} ({} keys, format {}) into {}", file, code.save->rows.size(),
                   code.save->version, saveDir);
    return 0;
}

}  // namespace

// Export wins when both paths are set; otherwise importSave is used without a check for empty.
int RunSaveCommand(const eng::AppConfig& config, const std::string& saveDir) {
    if (!config.exportSave.empty()) return Export(config.exportSave, saveDir);
    return Import(config.importSave, saveDir);
}

std::string WriteCodeFile(const std::string& path, const std::string& code) {
    const std::string scratch = path + ".new";
    {
        std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
        out << code << '\n';
        // Flushing here lets the check below see errors of buffered writes. The stream then closes
        // at the end of the block, before the rename.
        out.flush();
        if (!out) return "cannot write " + path;
    }
    // Whole or not at all: a crash mid-write leaves the old file.
    if (std::rename(scratch.c_str(), path.c_str()) != 0) {
        std::remove(scratch.c_str());
        return "cannot write " + path;
    }
    return {};
}

std::optional<std::string> ReadCodeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg gives -1 on failure. The limit is 4 << 20 = 4194304 bytes, and a file of exactly that
    // size still passes.
    if (size < 0 || size > kMaxCodeBytes) return std::nullopt;
    in.seekg(0);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) return std::nullopt;
    return text.str();
}

}  // namespace savecode
