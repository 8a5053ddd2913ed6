/*
 * Places the hero under the pointer each frame and turns trigger contacts into coins, diamonds or
 * lost time. Both paths stop while BaseData::L_GameIsFight is false. A contact is sorted by the
 * caught object's name, paid through the coin panel or charged to the L2_GameManager instance, and
 * the object is then destroyed.
 */
#include "minigames/l2_player.h"

#include <algorithm>

#include "economy/ui_coin_panel.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/resources/templates.h"
#include "engine/tween/tweens.h"
#include "frame/base_data.h"
#include "frame/save_data.h"
#include "minigames/l2_game_manager.h"
#include "minigames/mini_game_rules.h"
#include "presentation/sound_manager.h"

using namespace eng;

void L2_Player::Update() {
    if (!BaseData::L_GameIsFight) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    Vec3 p = cam->ScreenToWorldPoint(Input::pointerPositionPx());
    // Only x follows the pointer; a pointer at world x 130 leaves the hero at 100, while y and z
    // stay fixed.
    transform()->SetPosition({std::clamp(p.x, kMinX, kMaxX), kY, 0.f});
}

void L2_Player::CatchEffect(const char* path) {
    // The effect is created under the hero's transform, so zeroing its local position and rotation
    // puts it on the hero and it follows his moves.
    if (GameObject* fx = Templates::Instantiate(*gameObject()->scene(), path, transform())) {
        fx->transform()->localPosition = {0, 0, 0};
        fx->transform()->localRotationDeg = 0.f;
    }
}

void L2_Player::ShakeCamera() {
    Camera* cam = Camera::main();
    if (!cam) return;
    Transform* t = cam->transform();
    // A shake starts from where the camera stands when it begins: ending the
    // previous one first puts the camera back at rest, so shakes that overlap
    // (catches come many a second) never walk it away from its place.
    DOKill(t, true);
    // The strength has no z part, so the shake stays in the picture plane.
    DOShakePosition(t, kShakeSec, Vec3{kShakeStrength, kShakeStrength, 0.f}, kShakeVibrato,
                    kShakeRandomness, false, true);
}

void L2_Player::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !BaseData::L_GameIsFight) return;
    GameObject* caught = other->gameObject();
    Scene& scene = *gameObject()->scene();
    SoundManager* sm = SoundManager::_instance.Get();
    UICoinPanel* panel = UICoinPanel::_instance.Get();
    // The names must match exactly, "(Clone)" included, so renaming a template breaks its reward.
    if (caught->name == "Coin(Clone)") {
        if (sm) sm->PlaySound(GetCoin);
        CatchEffect(kCoinEffect);
        if (panel)
            panel->SetCoin(
                minigames::MiniGameCoins(SaveData::Level, SaveData::KillReward, Magnification));
        scene.Destroy(caught);
    } else if (caught->name == "Diamond(Clone)") {
        CatchEffect(kDiamondEffect);
        if (sm) {
            sm->PlaySound(L2_Reward);
            sm->PlaySound(L_Hit);
        }
        if (panel) panel->SetDiamond(minigames::RewardDiamonds());
        scene.Destroy(caught);
    } else if (caught->name == "Enemy(Clone)") {
        if (sm) sm->PlaySound(L_LoseTime);
        // A negative time takes a second off the clock, 30 to 29, and skips the coin sound that
        // SetTime plays otherwise.
        if (L2_GameManager* gm = L2_GameManager::_instance.Get()) gm->SetTime(-1);
        scene.Destroy(caught);
    }
    // Reached by every contact that passes the first test, whatever its name.
    ShakeCamera();
}
