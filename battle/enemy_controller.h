#pragma once
// One enemy: picks its record by the hero's level band, walks in, lunges at
// the hero on its own timer (a lunge lands when it touches the hero), and on
// death spawns its successor, pays coins and counts the kill.

#include <string>

#include "battle/eff_text_enum.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/types.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"

class PPController;

class EnemyController : public eng::Behaviour {
public:
    int Level = 1;
    float hp = 0;
    float maxHp = 0;
    float def = 0;
    float rate = 0;
    float atk = 0;
    std::string enemyName;
    eng::Ref<eng::SpriteRenderer> sunSprite;
    eng::Ref<eng::Animator> sunAnim;
    float timer = 0;
    bool isHit = false;
    float rateRead = 0;
    eng::Ref<PPController> player;
    /// A lunge is under way and has not touched the hero yet.
    bool triggerHit = false;
    /// Has taken its place and fights.
    bool isFight = false;
    int playerLevel = 0;
    /// Multiplier of the coin reward.
    int Magnification = 3;

    static constexpr eng::Vec3 kFightAt{-0.4f, 0.18f, 0.f};
    static constexpr float kWalkSec = 1.5f;
    static constexpr float kLungeX = -3.59f;
    static constexpr float kReturnX = -1.15f;
    /// The developer boss, whose defeats count for the achievements.
    static constexpr const char* kDeveloperName = "Quobble开发者";

    /// "hp", "maxhp", "atk", "def", "rate", "lv" of this enemy; else 1.
    float GetAttributes(const std::string& attributesName) const;
    /// The name from its record ("" before Start).
    const std::string& GetEnemyName() const { return enemyName; }
    /// Takes `atkHurtValue` off its health and tells the spawner; the death
    /// itself is judged by its Update.
    void Hurt(float atkHurtValue);
    /// Leaves without reward; the successor starts walking in.
    void Boom();
    /// One strike on the hero: a miss or damage less the hero's defence.
    void Attack();
    /// After a lunge: steps back to its fighting place.
    void Over();
    /// Walked in: it takes its place, engages the hero and tells the spawner.
    void MoveEnd();
    /// Effect template "Effect/<effName>" on the hero (isUI: at UI scale).
    void EffLoad(const std::string& effName, bool isUI);
    /// A damage text effect on the hero: its kind and the number shown.
    void EffFightLoad(const std::string& effName, bool isUI, EffTextEnum effTextEnum,
                      const std::string& attackHurt);
    /// `hurt` spread by the battle rules' random factor.
    float randomHurt(float hurt);

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D* other) override;

private:
    void Die();
    eng::GameObject* EffectOnPlayer(const std::string& effName);
    void SpawnSuccessorAndPuff();
    float lungeSec_ = 0;
};
