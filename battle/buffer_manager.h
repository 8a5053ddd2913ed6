#pragma once
// The three timed buffs of the main scene: a kill-reward factor on the coins
// kills pay, an enemy-attack factor on enemies set up while it runs, and auto
// attack. Each counts down in play time (battle running or not), writes its
// time left to the store every frame so a restart resumes it, and shows a
// badge with its time left and, for the factors, the factor.
//
// The factors themselves live in SaveData and are read where they apply;
// when a factor buff runs out its factor goes back to 1, in SaveData and in
// the store, so no stale factor outlives its badge (docs/battle-effects.md).

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

class BufferManager : public eng::Behaviour {
public:
    /// The buffs, by the int that OpenBuferr takes.
    enum BufferEnum {
        KillReward = 0,
        EnemyAttackUp = 1,
        AutoAttack = 2,
    };

    static eng::Ref<BufferManager> _instance;

    /// Kill-reward badge (hidden in the scene); its child 1 holds the factor text.
    eng::Ref<eng::GameObject> killReardPanel;
    /// Kill-reward time left.
    eng::Ref<eng::Text> killReaTime;
    bool isKillReard = false;
    /// Enemy-attack badge (hidden in the scene); its child 1 holds the factor text.
    eng::Ref<eng::GameObject> enemyAttackUpPanel;
    /// Enemy-attack time left.
    eng::Ref<eng::Text> enemyAttackUpPanelTime;
    bool isEnemyAttackUp = false;
    /// Auto-attack badge (hidden in the scene).
    eng::Ref<eng::GameObject> autoAttackPanel;
    /// Auto-attack time left.
    eng::Ref<eng::Text> autoAttackPanelTime;
    bool isAutoAttack = false;

    /// Badge texts; the factor follows in its float text form.
    static constexpr const char* kKillRewardText = "敌人掉落金币X";
    static constexpr const char* kEnemyAttackUpText = "敌人攻击力X";

    /// Starts or extends a buff: `addTime` seconds are added to what is left
    /// (negative shortens). The two factor buffs replace their factor with
    /// `Magnification` and save it; auto attack ignores it. Any other
    /// `bufferEnum` does nothing. The time is saved by the next countdown.
    void OpenBuferr(int bufferEnum, float Magnification, float addTime);
    /// True while auto attack runs.
    bool GetAutoAttackBool() const { return isAutoAttack; }

    /// Publishes `_instance`.
    void Awake() override;
    /// Resumes every buff with saved time left: shows its badge (and factor).
    void Start() override;
    /// Counts the running buffs down, saves and shows their time left, and
    /// ends those that reach 0.
    void Update() override;

private:
    void ShowBadge(eng::GameObject* panel, const char* label, float factor);
};

/// A factor as the badges show it: the shortest text that reads back as the
/// same float (3 -> "3", 1.5 -> "1.5").
std::string BuffFactorText(float factor);
/// Seconds left as the countdowns show them: rounded to the nearest whole
/// second (halves away from zero), then "s" ("29s"); never "-0s".
std::string BuffSecondsText(float seconds);
