#pragma once
// Gives each source of presses held at once (a finger of a touch screen, the
// mouse) the small pointer number its events carry: the lowest number free
// when the press begins, kept until its release. A single finger or the mouse
// alone is always pointer 0, so a recording of one-finger play reads the same
// whatever device made it.

#include <cstdint>
#include <vector>

namespace eng::Input {

/// Who is pressing: a finger of a touch device, or the mouse.
struct PointerSource {
    int64_t device = 0;
    int64_t finger = 0;
    bool operator==(const PointerSource&) const = default;
};
/// The mouse, as a source apart from every touch device.
inline constexpr PointerSource kMouseSource{INT64_MIN, 0};

class PointerSlots {
public:
    /// A press of `source` begins: its number (the one it holds already when its
    /// up was lost), or -1 when kMaxPointers are held and this finger is ignored.
    int Press(PointerSource source);
    /// The number `source` holds, or -1 when it holds none.
    int Find(PointerSource source) const;
    /// The press of `source` ends: the number it held (now free), or -1.
    int Release(PointerSource source);
    /// The number a move of `source` carries while it holds none (a hovering
    /// mouse): the lowest free one, so it never moves another finger's press.
    int Idle() const;
    /// Forgets every press (the window lost focus).
    void Clear() { m_held.clear(); }

private:
    struct Held {
        PointerSource source;
        int pointer;
    };
    std::vector<Held> m_held;
};

}  // namespace eng::Input
