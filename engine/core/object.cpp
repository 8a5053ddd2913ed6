#include "engine/core/object.h"

#include <cassert>
#include <vector>

namespace eng {
namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Main thread only, like every other part of the object model.
struct Registry {
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};

Registry& Reg() {
    static Registry r;
    return r;
}
}  // namespace

Object::Object() {
    Registry& r = Reg();
    if (!r.freeSlots.empty()) {
        m_slot = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        m_slot = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back({});
    }
    Slot& s = r.slots[m_slot];
    s.object = this;
    m_generation = s.generation;
    ++r.live;
}

Object::~Object() {
    Registry& r = Reg();
    Slot& s = r.slots[m_slot];
    assert(s.object == this);
    s.object = nullptr;
    // Generation 0 is reserved for "never set" handles.
    if (++s.generation == 0) s.generation = 1;
    r.freeSlots.push_back(m_slot);
    --r.live;
}

namespace detail {
Object* ResolveHandle(uint32_t slot, uint32_t generation) {
    Registry& r = Reg();
    if (slot >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}
size_t LiveObjectCount() {
    return Reg().live;
}
}  // namespace detail

}  // namespace eng
