#include "battle/enemy_spwon.h"

#include "engine/core/game_object.h"
#include "engine/resources/templates.h"

using namespace eng;

void EnemySpwon::Start() {
    Spown();
}

// A missing template is reported by Instantiate; the battle then waits.
void EnemySpwon::Spown() {
    m_current = Templates::Instantiate(*gameObject()->scene(), enemy, kSpawnAt);
}
