#include "engine/core/object_arena.h"

#include <array>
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
// Larger objects (few, and rarely walked) go to the plain heap.
constexpr size_t kLargest = 1024;
constexpr size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct Arena {
    // One free list per size class, a class being a whole number of lines.
    std::array<FreeBlock*, kLargest / kLine + 1> free{};
    std::vector<void*> slabs;
};

Arena& TheArena() {
    static Arena a;
    return a;
}

size_t ClassOf(size_t size) {
    return (size + kLine - 1) / kLine;
}

void Refill(Arena& a, size_t cls) {
    const size_t block = cls * kLine;
    auto* slab = static_cast<char*>(::operator new (kSlabBytes, std::align_val_t{kLine}));
    a.slabs.push_back(slab);
    // Pushed from the end, so the first handed out is the lowest address.
    for (size_t i = kSlabBytes / block; i-- > 0;) {
        auto* b = reinterpret_cast<FreeBlock*>(slab + i * block);
        b->next = a.free[cls];
        a.free[cls] = b;
    }
}
}  // namespace

void* ArenaAllocate(size_t size) {
#ifdef IDLE_ARENA_OFF
    return ::operator new (size, std::align_val_t{kLine});
#else
    if (size == 0 || size > kLargest) return ::operator new (size, std::align_val_t{kLine});
    Arena& a = TheArena();
    const size_t cls = ClassOf(size);
    if (!a.free[cls]) Refill(a, cls);
    FreeBlock* b = a.free[cls];
    a.free[cls] = b->next;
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
    Arena& a = TheArena();
    const size_t cls = ClassOf(size);
    auto* b = static_cast<FreeBlock*>(p);
    b->next = a.free[cls];
    a.free[cls] = b;
#endif
}

}  // namespace eng::detail
