#pragma once
// Opening resource files for reading. Only a regular file is ever opened: a
// directory reads as a file of absurd size through stdio, a FIFO blocks the
// open until a writer comes, a device streams forever. Every resource reader
// (tables, settings, pictures, animations, fonts, sounds) opens through here.

#include <SDL.h>

#include <string>

namespace eng::Resources {

/// What stands at `file` when it is there but is not a regular file ("a directory", "a FIFO",
/// "a socket", "a device", "something other than a file"); empty for a regular file and for a
/// path the file system does not hold (absent, or an Android asset that SDL finds itself).
std::string NonRegularKind(const std::string& file);

/// Opens `file` for reading through SDL's RWops, which also reaches Android assets. Something
/// other than a regular file is not opened: null, and `refusal` says what it is and that it was
/// not read ("data/x.csv is a directory, not a regular file"). Null with `refusal` empty when
/// nothing can be opened there. No log line: the caller names the resource that wanted it.
SDL_RWops* OpenRegularFile(const std::string& file, std::string& refusal);

}  // namespace eng::Resources
