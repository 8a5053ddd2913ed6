#pragma once
// Greying a control: it stops taking presses and looks inactive. Every
// Selectable of the control and its children turns non-interactable, their
// Outlines turn off and every Image and Text colour turns grey. The original
// values are kept on the control, so ungreying restores them exactly.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/types.h"

namespace eng {

class GameObject;
class Graphic;
class Outline;
class Selectable;

/// The colour every Image and Text of a greyed control takes.
inline constexpr Color kGreyedColor{0.5f, 0.5f, 0.5f, 1.f};

/// Greys (or ungreys) `control` and everything under it, inactive children
/// included. Greying a greyed control again keeps the first originals.
void SetGreyed(GameObject* control, bool greyed);
bool IsGreyed(const GameObject* control);

/// What SetGreyed changed on a control, to put it back.
class GreyState : public Component {
public:
    bool greyed() const { return m_greyed; }

private:
    friend void SetGreyed(GameObject*, bool);
    template <class T, class V>
    struct Saved {
        Ref<T> target;
        V original;
    };
    std::vector<Saved<Graphic, Color>> m_colors;
    std::vector<Saved<Outline, bool>> m_outlines;
    std::vector<Saved<Selectable, bool>> m_interactable;
    bool m_greyed = false;
};

}  // namespace eng
