#include "engine/ui/back_target.h"

#include <SDL2/SDL_keycode.h>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace eng {
namespace {
// The last active target in draw order under `t` (children after parents,
// later siblings above earlier ones); nested canvases are searched on their own.
BackTarget* TopTarget(Transform* t, bool root) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf()) return nullptr;
    if (!root && go->GetComponent<Canvas>()) return nullptr;
    const auto& kids = t->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (BackTarget* b = TopTarget(*it, false)) return b;
    if (auto* b = go->GetComponent<BackTarget>(); b && b->enabled()) return b;
    return nullptr;
}
}  // namespace

bool IsBackKey(int sdlKey) {
    return sdlKey == SDLK_ESCAPE || sdlKey == SDLK_AC_BACK;
}

bool DeliverBack(EventSystem& events) {
    auto canvases = events.CanvasesInDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        BackTarget* target = TopTarget((*it)->transform(), true);
        if (!target) continue;
        Button* b = target->control.Get();
        // A hidden or greyed control cannot be tapped, so the key does nothing.
        if (b && b->enabled() && b->gameObject()->activeInHierarchy() && b->interactable())
            b->onClick.Invoke();
        return true;
    }
    if (events.onBackUnhandled) events.onBackUnhandled();
    return false;
}

}  // namespace eng
