/*
 * Gives pressing sources small pointer numbers by linear search over the held list, which never
 * outgrows kMaxPointers because Press adds an entry only when Idle finds a free number.
 */
#include "engine/input/pointer_slots.h"

#include <algorithm>

#include "engine/input/input.h"

namespace eng::Input {

int PointerSlots::Find(PointerSource source) const {
    for (const Held& h : m_held)
        if (h.source == source) return h.pointer;
    return -1;
}

int PointerSlots::Idle() const {
    for (int n = 0; n < kMaxPointers; ++n)
        if (std::none_of(m_held.begin(), m_held.end(),
                         [n](const Held& h) { return h.pointer == n; }))
            return n;
    return -1;
}

int PointerSlots::Press(PointerSource source) {
    if (int held = Find(source); held >= 0) return held;
    const int n = Idle();
    // With 0 and 2 held, Idle gives 1. At -1 nothing is stored.
    if (n >= 0) m_held.push_back({source, n});
    return n;
}

int PointerSlots::Release(PointerSource source) {
    const int n = Find(source);
    std::erase_if(m_held, [source](const Held& h) { return h.source == source; });
    return n;
}

}  // namespace eng::Input
