/*
 * Counts the round down, sends in enemies on a timer, and leads back to the battle when the clock
 * runs out. Other objects reach it through _instance, set in Awake, and change the remaining time
 * with SetTime. Once End has run, Update does nothing more, so neither the clock nor the spawner
 * moves again.
 */
#include "minigames/l_game_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/resources/templates.h"
#include "frame/game_events.h"
#include "frame/ui_load_scrren.h"
#include "minigames/mini_game_rules.h"
#include "presentation/sound_manager.h"

using namespace eng;

Ref<L_GameManager> L_GameManager::_instance;

void L_GameManager::Awake() {
    _instance = this;
}

void L_GameManager::Start() {
    // The first enemy comes on the first frame.
    EnmeySpownTimer = EnemySpownRate;
    if (Animator* a = anim.Get()) a->speed = minigames::kCalmAnimSpeed;
    GameEvents::Report(GameEvent::MiniGameStarted);
}

void L_GameManager::Update() {
    if (m_endRequested) return;
    if (minigames::TickClock(Time::deltaTime(), CDTimer, CDTimeInt, Tex_Time.Get(), anim.Get())) {
        End();
        return;
    }
    EnmeySpownTimer += Time::deltaTime();
    if (EnmeySpownTimer >= EnemySpownRate) {
        if (GameObject* e = Templates::Instantiate(*gameObject()->scene(), Enemy, kSpawnAt)) {
            // One draw serves all three axes, so the enemy keeps its proportions.
            const float s = Random::Range(kMinScale, kMaxScale);
            e->transform()->localScale = {s, s, s};
        }
        // Restarts from zero and drops the excess: at a rate of 1, a timer of 1.02 loses 0.02, so
        // gaps run slightly long.
        EnmeySpownTimer = 0.f;
    }
}

void L_GameManager::SetTime(int time) {
    minigames::ShowTimeEffect(Time1 ? Time1->transform() : nullptr, time);
    if (time >= 0)
        if (SoundManager* sm = SoundManager::_instance.Get()) sm->PlaySound(GetCoin);
    CDTimeInt += time;
}

void L_GameManager::End() {
    // Tested before the flag is set, so the end is reported once.
    if (!m_endRequested) GameEvents::Report(GameEvent::MiniGameEnded);
    m_endRequested = true;
    auto leave = [] {
        if (UILoadScrren* ls = UILoadScrren::_instance.Get())
            ls->LoadNextScene(minigames::kReturnScene, minigames::kLeaveFadeSec);
    };
    // The trip's earnings first, then the fade.
    if (MiniGameResults* r = results.Get())
        r->Show(leave);
    else
        leave();
}
