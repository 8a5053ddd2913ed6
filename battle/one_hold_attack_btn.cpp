/*
 * Spends the saved hold time frame by frame and keeps the tip's visibility in step with its own
 * object's: OnEnable shows the tip, and the Update that finds no time left hides both.
 */
#include "battle/one_hold_attack_btn.h"

#include "battle/buffer_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "frame/game_manager.h"
#include "frame/sava_manager.h"
#include "frame/save_data.h"

using namespace eng;

void OneHoldAttackBtn::OnEnable() {
    if (GameObject* tip = HoldAttackTip.Get()) tip->SetActive(true);
}

void OneHoldAttackBtn::Start() {
    if (GameObject* tip = HoldAttackTip.Get())
        if (Transform* first = tip->transform()->GetChild(0))
            timer = first->gameObject()->GetComponent<Text>();
}

void OneHoldAttackBtn::Update() {
    SavaManager::Write(SaveData::HoldToAttackTime, SaveData::HoldToAttackTime - Time::deltaTime());
    if (Text* t = timer.Get()) t->text = BuffSecondsText(SaveData::HoldToAttackTime);
    // With 0.01 s left, a 0.016 s frame gives -0.006, which goes on below and is saved as exactly
    // 0.
    if (SaveData::HoldToAttackTime > 0.f) return;

    // Out of time: the hero stops attacking by hold this very frame, even
    // with the finger still on the button.
    SavaManager::Write(SaveData::HoldToAttackTime, 0.f);
    if (GameManager* gm = GameManager::_instance.Get()) gm->isHoldToAttack = false;
    if (GameObject* tip = HoldAttackTip.Get()) tip->SetActive(false);
    gameObject()->SetActive(false);
}
