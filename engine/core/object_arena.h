#pragma once
// Where engine objects (game objects, transforms, components) live. Every
// frame walks thousands of them a kind at a time: behaviours, then bodies,
// colliders and renderers, each with its transform. Blocks of one size come
// from slabs of their own, handed out in address order, so objects made
// together (a wave of pickups) sit side by side, and each block starts on a
// cache line, so the fields an object's first 64 bytes hold cost one line.
// Freed blocks are reused, latest first; slabs are kept for the process.
//
// Main thread only, like the rest of the object model. Sanitizer builds use
// the plain heap so that use-after-free is still caught.

#include <cstddef>

namespace eng::detail {

/// A block of at least `size` bytes, aligned to a cache line.
void* ArenaAllocate(size_t size);
/// Returns a block from ArenaAllocate of the same `size`.
void ArenaFree(void* p, size_t size);

}  // namespace eng::detail
