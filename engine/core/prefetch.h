#pragma once
// Walks over thousands of objects each frame (behaviours, bodies, colliders,
// renderers) reach each object through a pointer, and at scene sizes past the
// caches every such load waits for memory in turn. Asking for the objects a
// few entries ahead lets those waits overlap.

#include <cstddef>

namespace eng {

/// How many entries ahead of the one being worked on a walk asks for: a
/// short step times this should cover a wait for memory.
inline constexpr size_t kPrefetchAhead = 16;

/// Hints that `p` (and the cache line after it when `lines` is 2) is read
/// soon; never faults, whatever `p` is.
inline void Prefetch(const void* p, int lines = 1) {
#if defined(__GNUC__)
    __builtin_prefetch(p);
    if (lines > 1) __builtin_prefetch(static_cast<const char*>(p) + 64);
#else
    (void)p;
    (void)lines;
#endif
}

}  // namespace eng
