/*
 * Greys a control by overwriting colours and switches throughout its subtree, after saving each
 * old value in a GreyState component on the control itself. Ungreying writes the saved values back
 * and empties the lists, so the next greying records whatever values are current by then.
 */
#include "engine/ui/grey.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/outline.h"
#include "engine/ui/selectable.h"

namespace eng {
namespace {
template <class Vec, class T>
bool Recorded(const Vec& saved, const T* target) {
    return std::any_of(saved.begin(), saved.end(),
                       [&](const auto& s) { return s.target == target; });
}
}  // namespace

bool IsGreyed(const GameObject* control) {
    const GreyState* st = control ? control->GetComponent<GreyState>() : nullptr;
    return st && st->greyed();
}

void SetGreyed(GameObject* control, bool greyed) {
    if (!control) return;
    GreyState* st = control->GetComponent<GreyState>();
    if (!greyed) {
        // Ungreying a control that is not greyed changes nothing and adds no GreyState to it.
        if (!st || !st->m_greyed) return;
        for (auto& s : st->m_colors)
            if (Graphic* g = s.target.Get()) g->color = s.original;
        for (auto& s : st->m_outlines)
            if (Outline* o = s.target.Get()) o->SetEnabled(s.original);
        for (auto& s : st->m_interactable)
            if (Selectable* sel = s.target.Get()) sel->SetInteractable(s.original);
        st->m_colors.clear();
        st->m_outlines.clear();
        st->m_interactable.clear();
        st->m_greyed = false;
        return;
    }
    if (!st) st = control->AddComponent<GreyState>();
    // Greying again keeps the first originals, but graphics added since are
    // greyed too and anything changed since is greyed again.
    for (Graphic* g : control->GetComponentsInChildren<Graphic>(true)) {
        // Saved before the overwrite, and only once: a red image greyed twice would otherwise get
        // a second entry holding grey, and the restore, which runs front to back, would leave it
        // grey.
        if (!Recorded(st->m_colors, g)) st->m_colors.push_back({g, g->color});
        g->color = kGreyedColor;
    }
    for (Outline* o : control->GetComponentsInChildren<Outline>(true)) {
        if (!Recorded(st->m_outlines, o)) st->m_outlines.push_back({o, o->enabled()});
        o->SetEnabled(false);
    }
    for (Selectable* s : control->GetComponentsInChildren<Selectable>(true)) {
        if (!Recorded(st->m_interactable, s)) st->m_interactable.push_back({s, s->interactable()});
        s->SetInteractable(false);
    }
    st->m_greyed = true;
}

}  // namespace eng
