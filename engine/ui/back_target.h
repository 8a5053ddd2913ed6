#pragma once
// The back key (Escape on a desktop, the back button on Android) for one
// panel or page: put a BackTarget on its root and name the control that
// closes it. A back press goes to the top-most active BackTarget (the last
// one drawn, top canvas first) and clicks its control exactly as a tap
// would: nothing happens while that control is hidden or greyed (a spinning
// wheel, a summoning, a video), and a target without a control swallows the
// key (the death panel). With no target open the scene's own handler runs
// (EventSystem::onBackUnhandled: the main screen asks whether to quit).

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace eng {

class Button;
class EventSystem;

class BackTarget : public Behaviour {
public:
    /// The close or back control; absent: the key does nothing here.
    Ref<Button> control;
};

/// True for the keys that mean "back" (SDLK_ESCAPE, SDLK_AC_BACK).
bool IsBackKey(int sdlKey);

/// Delivers one back press in `events`' scene: the top-most BackTarget's
/// control, else `onBackUnhandled`. Returns whether a target took it.
bool DeliverBack(EventSystem& events);

}  // namespace eng
