/*
 * Looks at what kind of thing a path names before SDL opens it, so that directories, FIFOs,
 * sockets and devices are turned away with a reason.
 */
#include "engine/resources/regular_file.h"

#include <filesystem>
#include <system_error>

namespace eng::Resources {

std::string NonRegularKind(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Follows symbolic links: a link to a regular file is that file.
    const fs::file_status st = fs::status(file, ec);
    if (ec || !fs::exists(st) || fs::is_regular_file(st)) return {};
    if (fs::is_directory(st)) return "a directory";
    if (fs::is_fifo(st)) return "a FIFO";
    if (fs::is_socket(st)) return "a socket";
    if (fs::is_block_file(st) || fs::is_character_file(st)) return "a device";
    return "something other than a file";
}

SDL_RWops* OpenRegularFile(const std::string& file, std::string& refusal) {
    // Cleared before the check, so null with an empty refusal can only mean that SDL failed to
    // open the path.
    refusal.clear();
    if (std::string kind = NonRegularKind(file); !kind.empty()) {
        refusal = file + " is " + kind + ", not a regular file";
        return nullptr;
    }
    return SDL_RWFromFile(file.c_str(), "rb");
}

}  // namespace eng::Resources
