/*
 * Sets the hero's height from the pointer's world y, held between -2 and 5: a pointer at 7 leaves
 * him at 5.
 */
#include "minigames/l_player_move.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "frame/base_data.h"

using namespace eng;

void L_PlayerMove::Update() {
    if (!BaseData::L_GameIsFight) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    Vec3 p = cam->ScreenToWorldPoint(Input::pointerPositionPx());
    transform()->SetPosition({kX, std::clamp(p.y, kMinY, kMaxY), 0.f});
}
