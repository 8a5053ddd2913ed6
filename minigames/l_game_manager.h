#pragma once
// The shooting game ("GameTans"): its 30-second clock, the spawner that sends
// an enemy in from the left every EnemySpownRate seconds, the time changes,
// and the one request to go back to the battle when time is up.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/render/animator.h"
#include "engine/ui/text.h"
#include "minigames/results_card.h"

class L_GameManager : public eng::Behaviour {
public:
    static eng::Ref<L_GameManager> _instance;

    /// The enemy template's path.
    std::string Enemy;
    float EnemySpownRate = 1.f;
    float EnmeySpownTimer = 0.f;
    /// Parent of the time-change effects, beside the clock.
    eng::Ref<eng::GameObject> Time1;
    /// Its speed tells the last ten seconds (0.2, then 1).
    eng::Ref<eng::Animator> anim;
    eng::Ref<eng::Text> Tex_Time;
    float CDTimer = 0.f;
    int CDTimeInt = 30;
    /// The card the game ends on before the fade (absent: the fade at once).
    eng::Ref<MiniGameResults> results;

    /// Where enemies come in, and the range of their uniform scale.
    static constexpr eng::Vec3 kSpawnAt{-12.f, 0.f, 0.f};
    static constexpr float kMinScale = 0.8f;
    static constexpr float kMaxScale = 1.6f;

    /// Changes the seconds left by `time` and shows it rising by the clock.
    void SetTime(int time);
    /// The game is over and the way back has been asked for.
    bool endRequested() const { return m_endRequested; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void End();
    bool m_endRequested = false;
};
