#pragma once
// Lists walked every frame in a fixed order (behaviours, roots, colliders)
// whose entries know their own position, so removing one is a hole left at
// that position: constant time, and the rest keep their order. Closing the
// holes rewrites the position of every entry after the first one, which in a
// list of thousands losing a few a frame would touch every entry every frame;
// so they are closed only once they make up half of the list, and each frame
// of removals costs its share of one pass.

#include <cstddef>
#include <vector>

namespace eng {

/// Whether a list of `size` entries, `holes` of them holes, is due to have
/// them closed: half of it or more, and more than a handful.
inline bool HolesDue(size_t holes, size_t size) {
    constexpr size_t kFewHoles = 16;
    return holes > kFewHoles && holes * 2 >= size;
}

/// Closes the holes of `list` in one pass: entries for which `live(e)` holds
/// keep their order, and `moved(e, i)` tells each of them its new position.
template <class E, class Live, class Moved>
void CloseHoles(std::vector<E>& list, Live live, Moved moved) {
    size_t w = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!live(list[i])) continue;
        if (w != i) {
            list[w] = list[i];
            moved(list[w], w);
        }
        ++w;
    }
    list.resize(w);
}

}  // namespace eng
