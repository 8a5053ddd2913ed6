#include "engine/core/object_arena.h"

#include <algorithm>
#include <array>
#include <functional>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define IDLE_ARENA_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define IDLE_ARENA_OFF 1
#endif
#endif

namespace eng::detail {
namespace {
constexpr size_t kLine = 64;
#ifndef IDLE_ARENA_OFF
// Larger objects (few, and rarely walked) go to the plain heap.
constexpr size_t kLargest = 1024;
constexpr size_t kSlabBytes = 64 * 1024;

// The free blocks of one size class, a stack whose top is handed out next.
// After many blocks came back at once (a scene unloaded), the stack is
// sorted so the lowest addresses go first: the next scene's objects are then
// laid out in the order they are made, as in fresh slabs, instead of in the
// order the last scene's objects happened to die.
struct SizeClass {
    std::vector<void*> free;
    size_t freedSinceSort = 0;
};

struct Arena {
    std::array<SizeClass, kLargest / kLine + 1> classes;
    std::vector<void*> slabs;
};

Arena& TheArena() {
    // Never destroyed: objects held by other statics may be freed at exit.
    static Arena& a = *new Arena;
    return a;
}

size_t ClassOf(size_t size) {
    return (size + kLine - 1) / kLine;
}

void Refill(Arena& a, size_t cls) {
    const size_t block = cls * kLine;
    auto* slab = static_cast<char*>(::operator new (kSlabBytes, std::align_val_t{kLine}));
    a.slabs.push_back(slab);
    // From the end, so the lowest address is on top.
    std::vector<void*>& free = a.classes[cls].free;
    for (size_t i = kSlabBytes / block; i-- > 0;) free.push_back(slab + i * block);
}

void SortIfScattered(SizeClass& c) {
    constexpr size_t kFewFreed = 256;
    if (c.freedSinceSort < kFewFreed || c.freedSinceSort * 2 < c.free.size()) return;
    c.freedSinceSort = 0;
    std::sort(c.free.begin(), c.free.end(), std::greater<>());
}
#endif
}  // namespace

void* ArenaAllocate(size_t size) {
#ifdef IDLE_ARENA_OFF
    return ::operator new (size, std::align_val_t{kLine});
#else
    if (size == 0 || size > kLargest) return ::operator new (size, std::align_val_t{kLine});
    Arena& a = TheArena();
    const size_t cls = ClassOf(size);
    SizeClass& c = a.classes[cls];
    SortIfScattered(c);
    if (c.free.empty()) Refill(a, cls);
    void* b = c.free.back();
    c.free.pop_back();
    return b;
#endif
}

void ArenaFree(void* p, size_t size) {
    if (!p) return;
#ifdef IDLE_ARENA_OFF
    (void)size;
    ::operator delete (p, std::align_val_t{kLine});
#else
    if (size == 0 || size > kLargest) {
        ::operator delete (p, std::align_val_t{kLine});
        return;
    }
    SizeClass& c = TheArena().classes[ClassOf(size)];
    c.free.push_back(p);
    ++c.freedSinceSort;
#endif
}

}  // namespace eng::detail
