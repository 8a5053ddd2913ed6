#pragma once
// A list of listeners a widget calls when something happens to it (a click,
// a new value). Listeners may add or remove listeners while being called;
// the changes apply from the next call on.

#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener; the returned id removes just that one.
    int AddListener(Listener fn) {
        m_listeners.push_back({++m_lastId, std::move(fn)});
        return m_lastId;
    }
    void RemoveListener(int id) {
        std::erase_if(m_listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    size_t listenerCount() const { return m_listeners.size(); }

    /// Calls every listener in the order they were added.
    void Invoke(Args... args) {
        if (m_listeners.empty()) return;
        // A copy, so a listener that edits the list (or removes itself) cannot
        // invalidate the loop; events fire on taps, not every frame.
        std::vector<Entry> snapshot = m_listeners;
        for (Entry& e : snapshot) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> m_listeners;
    int m_lastId = 0;
};

}  // namespace eng
