#pragma once
// The collecting game ("L2_GameTans"): its 30-second clock, the spawner that
// rains waves of 9 coins, diamonds and enemies from above the view, the time
// changes, and the one request to go back to the battle when time is up.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/render/animator.h"
#include "engine/ui/text.h"
#include "minigames/results_card.h"

class L2_GameManager : public eng::Behaviour {
public:
    static eng::Ref<L2_GameManager> _instance;

    /// Paths of the three falling templates: coin (drawn 86 in 100),
    /// diamond (10), enemy (4).
    std::vector<std::string> Enemys;
    /// Seconds between waves; at the default every frame brings one.
    float EnemySpownRate = 0.0001f;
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

    /// Across the field a wave falls over, world units, on a view `SpawnViewWidth` wide;
    /// a wider view widens it in proportion, so every share of a wide screen gets its
    /// share of the rain. With no view width set (0) the range is taken as it is.
    float SpawnMinX = -10.f;
    float SpawnMaxX = 10.f;
    float SpawnViewWidth = 0.f;

    static constexpr int kWaveSize = 9;
    /// Heights above the view a wave starts from, world units.
    static constexpr float kMinY = 8.65f;
    static constexpr float kMaxY = 10.f;

    /// Changes the seconds left by `time` and shows it rising by the clock.
    void SetTime(int time);
    /// Where one falling object of a wave starts: x drawn over the spawn range widened
    /// to the main camera's view, then y over [kMinY, kMaxY] (two draws, in that order).
    eng::Vec3 DrawSpawnPoint() const;
    /// The game is over and the way back has been asked for.
    bool endRequested() const { return m_endRequested; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    /// The weighted pick of a template index.
    int RandomValue() const;
    void End();
    bool m_endRequested = false;
};
