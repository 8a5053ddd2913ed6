#pragma once
// A small typed signal for "something happened": listeners connect a
// callback and get an id back; Emit calls every connected callback in the
// order they were connected. A listener that goes away disconnects by its id
// (typically in OnDestroy). Main thread only.

#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class Signal {
public:
    using Callback = std::function<void(Args...)>;

    /// Connects `callback`; the id it returns disconnects it. Ids are never 0.
    int Connect(Callback callback) {
        // Inside Emit the list being walked must not move: park the new one.
        (m_emitting > 0 ? m_pending : m_slots).push_back({++m_lastId, std::move(callback)});
        return m_lastId;
    }

    /// Disconnects the callback of `id`; an unknown id (or 0) does nothing.
    /// Safe inside Emit: a callback disconnected there is not called again.
    void Disconnect(int id) {
        for (Slot& s : m_slots)
            if (s.id == id) s.id = 0;
        std::erase_if(m_pending, [id](const Slot& s) { return s.id == id; });
        if (m_emitting == 0) Compact();
    }

    /// Calls every connected callback. Callbacks connected during the call
    /// are first called by the next Emit.
    void Emit(Args... args) {
        ++m_emitting;
        for (size_t i = 0; i < m_slots.size(); ++i)
            if (m_slots[i].id != 0) m_slots[i].callback(args...);
        if (--m_emitting == 0) Compact();
    }

    /// Connected callbacks.
    size_t Count() const {
        size_t n = 0;
        for (const Slot& s : m_slots) n += s.id != 0;
        return n + m_pending.size();
    }

private:
    struct Slot {
        int id;
        Callback callback;
    };
    void Compact() {
        std::erase_if(m_slots, [](const Slot& s) { return s.id == 0; });
        for (Slot& s : m_pending) m_slots.push_back(std::move(s));
        m_pending.clear();
    }
    std::vector<Slot> m_slots;
    std::vector<Slot> m_pending;
    int m_lastId = 0;
    int m_emitting = 0;
};

}  // namespace eng
