#include "minigames/l_player_attack.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/resources/templates.h"
#include "frame/base_data.h"
#include "minigames/l_sound_manager.h"

using namespace eng;

void L_PlayerAttack::Update() {
    if (!BaseData::L_GameIsFight) return;
    rocketRate -= Time::deltaTime();
    if (rocketRate <= 0.f && isMouseDown) {
        Transform* from = bulletPoint.Get();
        Vec3 at = from ? from->position() : transform()->position();
        Templates::Instantiate(*gameObject()->scene(), bullet, at);
        if (L_SoundManager* sm = L_SoundManager::_instance.Get()) sm->PlaySound();
        rocketRate = configRate;
    }
    if (Input::GetPointerDown()) isMouseDown = true;
    // The trigger is released when the last finger lifts: a second finger's tap
    // (one thumb steering, the other tapping) does not stop the fire.
    if (Input::GetPointerUp() && !Input::GetPointer()) isMouseDown = false;
}
