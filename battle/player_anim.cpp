/*
 * Dresses the hero by swapping animation controllers and toggling objects. Weapon and headwear
 * take separate paths, and each puts on an empty controller first, then the wanted one unless the
 * id ends the call early. Placing the weapon sprites is a call of its own, which leaves
 * controllers and visibility alone.
 */
#include "battle/player_anim.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/resources/sprites.h"

using namespace eng;

namespace {
void Give(Animator* a, const PlayerAnim::Controller& c) {
    if (a) a->SetController(c);
}
void Show(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.Get()) g->SetActive(on);
}
}  // namespace

Animator* PlayerAnim::Body() {
    return gameObject()->GetComponent<Animator>();
}

void PlayerAnim::SetAnim(Controller controller, int isRightOrLeft, int weaponId) {
    Controller none = Resources::LoadAnimation(kWeaponNullAnim);
    Give(LeftAnim.Get(), none);
    Give(RightAnim.Get(), none);
    Give(Body(), none);
    Show(Left, false);
    Show(Right, false);
    // Id 0 stops here, with both hands hidden and the body on the empty controller too.
    if (weaponId == 0) return;
    Give(LeftAnim.Get(), controller);
    Give(RightAnim.Get(), controller);
    Give(Body(), Resources::LoadAnimation(kBodyArmedAnim));
    Show(isRightOrLeft != 0 ? Right : Left, true);
}

void PlayerAnim::SetOffset(Vec3 offset, float scale) {
    for (Animator* a : {LeftAnim.Get(), RightAnim.Get()}) {
        if (!a) continue;
        a->transform()->localPosition = offset;
        a->transform()->localScale = {scale, scale, scale};
    }
}

void PlayerAnim::SetHeadAnim(Controller controller, Vec3 offset, Vec3 scale, int headId) {
    Animator* head = HeadAnim.Get();
    if (!head) return;
    head->SetController(Resources::LoadAnimation(kHeadNullAnim));
    if (headId == 1) return;
    GameObject* go = head->gameObject();
    // The object ends up active whatever its state was before; headwear 1 has already returned and
    // leaves that state alone.
    go->SetActive(false);
    go->transform()->localPosition = offset;
    go->transform()->localScale = scale;
    head->SetController(controller);
    go->SetActive(true);
}
