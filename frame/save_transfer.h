#pragma once
// Save codes as files: the command-line forms --export-save FILE and
// --import-save FILE (with --save DIR), and the file a desktop run keeps
// beside its store.

#include <string>

#include "engine/app/app_config.h"
#include "frame/save_code.h"

namespace savecode {

/// The file an export writes beside the store, and an import reads on the
/// desktop when nothing was pasted.
inline constexpr char kExportFileName[] = "save-code.txt";

/// Runs --export-save or --import-save against the store in `saveDir`:
/// 0 on success; 2 with one error line when the file cannot be read or
/// written, the code is refused (the store is then not even opened), or the
/// store cannot be used.
int RunSaveCommand(const eng::AppConfig& config, const std::string& saveDir);

/// Writes `code` (and a line break) to `path`; "" or what went wrong.
std::string WriteCodeFile(const std::string& path, const std::string& code);
/// The text of `path`, or nullopt when it cannot be read (or is far too big
/// to be a save).
std::optional<std::string> ReadCodeFile(const std::string& path);

}  // namespace savecode
