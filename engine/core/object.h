#pragma once
// Every engine object (game objects, components, transforms) is registered in a
// slot table, so references held across frames are checked handles: a handle
// to a destroyed object resolves to absent instead of dangling.

#include <cstddef>
#include <cstdint>

#include "engine/core/object_arena.h"

namespace eng {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Objects live in the object arena (object_arena.h); deleting through
    // a base pointer passes the whole object's size, the destructor being
    // virtual.
    static void* operator new(size_t size) { return detail::ArenaAllocate(size); }
    static void operator delete(void* p, size_t size) { detail::ArenaFree(p, size); }

    uint32_t HandleSlot() const { return m_slot; }
    uint32_t HandleGeneration() const { return m_generation; }

private:
    uint32_t m_slot;
    uint32_t m_generation;
};

namespace detail {
struct HandleSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
// The slot table's storage, read inline by every handle.
struct HandleTable {
    HandleSlot* slots = nullptr;
    size_t size = 0;
};
extern HandleTable g_handles;

/// Where the table keeps `slot` (its start when `slot` is past its end),
/// for prefetching.
inline const void* HandleSlotOf(uint32_t slot) {
    return slot < g_handles.size ? g_handles.slots + slot : g_handles.slots;
}
/// The live object at (slot, generation), or nullptr once it is gone.
inline Object* ResolveHandle(uint32_t slot, uint32_t generation) {
    if (slot >= g_handles.size) return nullptr;
    const HandleSlot& s = g_handles.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}
/// Number of live registered objects (leak checks in tests).
size_t LiveObjectCount();
}  // namespace detail

/// Checked handle to an Object of type T: slot + generation. Compares as absent
/// once the object has been destroyed; never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {  // NOLINT: implicit on purpose, like a pointer
        if (p) {
            m_slot = p->HandleSlot();
            m_generation = p->HandleGeneration();
        }
    }
    /// The object, or nullptr when absent or destroyed.
    T* Get() const {
        if (m_generation == 0) return nullptr;
        return static_cast<T*>(detail::ResolveHandle(m_slot, m_generation));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset() { m_slot = m_generation = 0; }
    /// Whether this handle was made from `p` (a live object) and so names
    /// it, read from `p` itself without the handle table.
    bool Names(const T* p) const {
        return p && m_generation != 0 && m_slot == p->HandleSlot() &&
               m_generation == p->HandleGeneration();
    }

private:
    uint32_t m_slot = 0;
    uint32_t m_generation = 0;  // 0 means "never set"
};

}  // namespace eng
