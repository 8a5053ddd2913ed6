#include "engine/core/object.h"

#include <cassert>
#include <vector>

namespace eng {
namespace detail {
HandleTable g_handles;
}  // namespace detail

namespace {
// Main thread only, like every other part of the object model.
struct Registry {
    std::vector<detail::HandleSlot> slots;
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};

Registry& Reg() {
    // Never destroyed: objects held by other statics may outlive it at exit.
    static Registry& r = *new Registry;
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
        detail::g_handles = {r.slots.data(), r.slots.size()};
    }
    detail::HandleSlot& s = r.slots[m_slot];
    s.object = this;
    m_generation = s.generation;
    ++r.live;
}

Object::~Object() {
    Registry& r = Reg();
    detail::HandleSlot& s = r.slots[m_slot];
    assert(s.object == this);
    s.object = nullptr;
    // Generation 0 is reserved for "never set" handles.
    if (++s.generation == 0) s.generation = 1;
    r.freeSlots.push_back(m_slot);
    --r.live;
}

namespace detail {
size_t LiveObjectCount() {
    return Reg().live;
}
}  // namespace detail

}  // namespace eng
