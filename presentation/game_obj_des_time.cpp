/*
 * Schedules its own object's destruction, once, when Start runs.
 */
#include "presentation/game_obj_des_time.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

void GameObjDesTime::Start() {
    scene()->Destroy(gameObject(), overTime);
}
