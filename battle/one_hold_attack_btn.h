#pragma once
// The hold-to-attack button's countdown. Put on the object GameManager shows
// as HoldToAttackPanel: while that object is shown, the bought hold time runs
// down (held or not, battle running or not), is saved every frame and shown
// on the tip; at 0 the hold flag is cleared and the button and tip hide.
// Pressing and releasing the button is GameManager's.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

class OneHoldAttackBtn : public eng::Behaviour {
public:
    /// The tip beside the button; its child 0 is the time text.
    eng::Ref<eng::GameObject> HoldAttackTip;
    /// The tip's time text, found in Start.
    eng::Ref<eng::Text> timer;

    /// Shows the tip each time the button is shown.
    void OnEnable() override;
    /// Finds `timer` on the tip's child 0.
    void Start() override;
    /// Counts HoldToAttackTime down; at 0 ends hold-to-attack and hides.
    void Update() override;
};
