#include "battle/buffer_manager.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "frame/sava_manager.h"
#include "frame/save_data.h"

using namespace eng;

Ref<BufferManager> BufferManager::_instance;

std::string BuffFactorText(float factor) {
    // fmt's shortest round-trip form is the plain "3" / "1.5" a player expects.
    return fmt::format("{}", factor);
}

std::string BuffSecondsText(float seconds) {
    // lround rounds halves away from zero and gives a plain 0 for the tiny
    // negative left on the frame a countdown ends, so no "-0s" flashes.
    return std::to_string(std::lround(seconds)) + "s";
}

namespace {
void SetText(Text* t, const std::string& s) {
    if (t) t->text = s;
}

void SetPanelActive(GameObject* panel, bool active) {
    if (panel) panel->SetActive(active);
}
}  // namespace

void BufferManager::Awake() {
    _instance = this;
}

void BufferManager::ShowBadge(GameObject* panel, const char* label, float factor) {
    if (!panel) return;
    panel->SetActive(true);
    if (!label) return;
    if (Transform* factorText = panel->transform()->GetChild(1))
        if (auto* t = factorText->gameObject()->GetComponent<Text>())
            t->text = label + BuffFactorText(factor);
}

void BufferManager::Start() {
    // Only time left turns a badge on; a badge is never hidden here, the scene
    // builds them hidden. A factor saved without time is left as it is.
    isKillReard = SaveData::KillRewardTime > 0.f;
    if (isKillReard) ShowBadge(killReardPanel.Get(), kKillRewardText, SaveData::KillReward);
    isEnemyAttackUp = SaveData::EnemyAttackUpTime > 0.f;
    if (isEnemyAttackUp)
        ShowBadge(enemyAttackUpPanel.Get(), kEnemyAttackUpText, SaveData::EnemyAttackUp);
    isAutoAttack = SaveData::AutoAttackTime > 0.f;
    if (isAutoAttack) ShowBadge(autoAttackPanel.Get(), nullptr, 0.f);
}

void BufferManager::OpenBuferr(int bufferEnum, float Magnification, float addTime) {
    switch (bufferEnum) {
        case KillReward:
            isKillReard = true;
            // Replaced, not multiplied: a second grant of x3 stays x3.
            SavaManager::Write(SaveData::KillReward, Magnification);
            ShowBadge(killReardPanel.Get(), kKillRewardText, SaveData::KillReward);
            SavaManager::Write(SaveData::KillRewardTime, SaveData::KillRewardTime + addTime);
            break;
        case EnemyAttackUp:
            SavaManager::Write(SaveData::EnemyAttackUp, Magnification);
            ShowBadge(enemyAttackUpPanel.Get(), kEnemyAttackUpText, SaveData::EnemyAttackUp);
            SavaManager::Write(SaveData::EnemyAttackUpTime, SaveData::EnemyAttackUpTime + addTime);
            isEnemyAttackUp = true;
            break;
        case AutoAttack:
            ShowBadge(autoAttackPanel.Get(), nullptr, 0.f);
            SavaManager::Write(SaveData::AutoAttackTime, SaveData::AutoAttackTime + addTime);
            isAutoAttack = true;
            break;
        default:
            break;
    }
}

void BufferManager::Update() {
    // Play time, not battle time: a panel that pauses the battle does not
    // stop the buffs.
    const float dt = Time::deltaTime();

    if (isKillReard) {
        SavaManager::Write(SaveData::KillRewardTime, SaveData::KillRewardTime - dt);
        SetText(killReaTime.Get(), BuffSecondsText(SaveData::KillRewardTime));
        if (SaveData::KillRewardTime <= 0.f) {
            isKillReard = false;
            SetPanelActive(killReardPanel.Get(), false);
            // Saved too: a x3 left in the store would pay triple coins after
            // the next start with no badge telling the player why.
            SavaManager::Write(SaveData::KillReward, 1.f);
            SavaManager::Write(SaveData::KillRewardTime, 0.f);
        }
    }

    if (isEnemyAttackUp) {
        SavaManager::Write(SaveData::EnemyAttackUpTime, SaveData::EnemyAttackUpTime - dt);
        SetText(enemyAttackUpPanelTime.Get(), BuffSecondsText(SaveData::EnemyAttackUpTime));
        if (SaveData::EnemyAttackUpTime <= 0.f) {
            isEnemyAttackUp = false;
            SetPanelActive(enemyAttackUpPanel.Get(), false);
            SavaManager::Write(SaveData::EnemyAttackUp, 1.f);
            SavaManager::Write(SaveData::EnemyAttackUpTime, 0.f);
        }
    }

    if (isAutoAttack) {
        SavaManager::Write(SaveData::AutoAttackTime, SaveData::AutoAttackTime - dt);
        SetText(autoAttackPanelTime.Get(), BuffSecondsText(SaveData::AutoAttackTime));
        // The time is left where it landed (0 or a hair below); a new grant
        // adds to it.
        if (SaveData::AutoAttackTime <= 0.f) {
            isAutoAttack = false;
            SetPanelActive(autoAttackPanel.Get(), false);
        }
    }
}
