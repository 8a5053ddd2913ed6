#pragma once
// The hero's look: the body animator on this object, the left- and
// right-hand weapon sprites and the headwear sprite, dressed in the
// equipped weapon and headwear.

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/types.h"
#include "engine/render/animation_clip.h"
#include "engine/render/animator.h"

class PlayerAnim : public eng::Behaviour {
public:
    /// The two weapon sprites (one of them shows, by the weapon's hand).
    eng::Ref<eng::GameObject> Left;
    eng::Ref<eng::GameObject> Right;
    eng::Ref<eng::Animator> LeftAnim;
    eng::Ref<eng::Animator> RightAnim;
    /// The headwear sprite's animator.
    eng::Ref<eng::Animator> HeadAnim;

    static constexpr const char* kWeaponNullAnim = "WeaponAnim/NullAnim";
    static constexpr const char* kBodyArmedAnim = "WeaponAnim/Miao1";
    static constexpr const char* kHeadNullAnim = "HeadAnim/NullAnim";

    using Controller = std::shared_ptr<const eng::AnimationController>;

    /// Dresses both hands in `controller` and shows the hand the weapon is
    /// held in (right when `isRightOrLeft` is not 0); weapon 0 hides both.
    void SetAnim(Controller controller, int isRightOrLeft, int weaponId);
    /// Places both weapon sprites.
    void SetOffset(eng::Vec3 offset, float scale);
    /// Puts on headwear `headId` (1: none drawn).
    void SetHeadAnim(Controller controller, eng::Vec3 offset, eng::Vec3 scale, int headId);

private:
    eng::Animator* Body();
};
