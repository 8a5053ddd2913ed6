#include "tools/autoplay/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/battle_rules.h"
#include "economy/ui_diamond_shop_panel.h"
#include "engine/app/script_player.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "frame/save_data.h"
#include "tools/autoplay/balance_report.h"
#include "tools/autoplay/gear_value.h"
#include "tools/autoplay/pet_value.h"

namespace autoplay {
namespace {
using eng::GameObject;
using eng::Scene;
using eng::Vec2;
using E = eng::Input::InputEvent;

// A player's rhythm: a fast thumb taps 攻击 five times a second; between
// the steps of a purchase (open, pick, buy) a quarter of a second passes,
// and a decision on the main screen is taken twice a second.
constexpr int kTapGapFrames = 12;
constexpr int kStepGapFrames = 15;
constexpr int kDecideGapFrames = 30;
// The simulated video lasts 5 s; the close control is pressed a little after.
constexpr int kVideoFrames = 6 * 60;
// A revival video that has not loaded after this long is given up on.
constexpr int kVideoWaitFrames = 10 * 60;
// A finger crosses the screen in about half a second.
constexpr float kFingerPxPerFrame = 1334.f / 30.f;
constexpr int kRepressFrames = 120;
// Potions are drunk below this share of health, and bought while fewer than
// two are held; gear is repaired below this share of its durability.
constexpr float kDrinkBelow = 0.4f;
constexpr int kPotionsWanted = 2;
constexpr float kRepairBelow = 0.2f;
// The spender trains once at the first level training pays, then climbs to
// the top and trains there for the most soul stones.
constexpr int kFirstTrainingLevel = 70;
constexpr int kTopLevel = 100;
// The achievements are looked through every ten minutes of play.
constexpr int kAchievementGapFrames = 10 * 60 * 60;
constexpr int kAchievementEntries = 29;  // entries 0-28 have a claim control
// Spare diamonds: pets are strengthened above a reserve that keeps two
// potions and a repair at hand; the draw is tried above kDrawAbove, in a row
// of at most kDrawsInARow, and only while the coins held are few (a draw
// can halve them); hold-to-attack time is bought above kHoldAbove.
constexpr int kDiamondReserve = 30;
constexpr int kDrawAbove = 100;
constexpr int kDrawsInARow = 10;
constexpr float kDrawWhileCoinsBelow = 0.1f;  // of the next level's price
constexpr int kHoldAbove = 160;
// Soul stones kept for a revival when no video loads.
constexpr int kStoneReserve = 0;

bool Spends(Policy p) {
    return p == Policy::Spender || p == Policy::Optimizer;
}
}  // namespace

std::optional<Policy> ParsePolicy(std::string_view name) {
    if (name == "idle") return Policy::Idle;
    if (name == "tapper") return Policy::Tapper;
    if (name == "spender") return Policy::Spender;
    if (name == "optimizer") return Policy::Optimizer;
    return std::nullopt;
}

const char* PolicyNames() {
    return "idle, tapper, spender, optimizer";
}

const char* PolicyName(Policy p) {
    switch (p) {
        case Policy::Idle:
            return "idle";
        case Policy::Tapper:
            return "tapper";
        case Policy::Spender:
            return "spender";
        case Policy::Optimizer:
            return "optimizer";
    }
    return "?";
}

Bot::Bot(Policy policy, BalanceReport* report) : m_policy(policy), m_report(report) {}

bool Bot::Active(Scene& scene, std::string_view target) const {
    return scene.Find(target) != nullptr;
}

bool Bot::Usable(Scene& scene, std::string_view target) const {
    GameObject* go = scene.Find(target);
    if (!go) return false;
    auto* sel = go->GetComponent<eng::Selectable>();
    return sel && sel->IsInteractable();
}

void Bot::ReleasePointer(Events& out) {
    if (m_release) out.push_back({E::PointerUp, *m_release, 0, {}});
    m_release.reset();
}

bool Bot::Click(Scene& scene, std::string_view target, Events& out) {
    GameObject* go = scene.Find(target);
    if (!go) return false;
    Vec2 px;
    std::string why;
    if (!eng::ClickPointPx(*go, m_outPx, px, why)) return false;
    LiftAttack(out);
    ReleasePointer(out);
    out.push_back({E::PointerDown, px, 0, {}});
    m_release = px;
    return true;
}

void Bot::TakeFrame(int64_t frame, Vec2 outputPx, Events& out) {
    m_frame = frame;
    m_outPx = outputPx;
    // A click's release comes on the frame after its press.
    ReleasePointer(out);
    Scene* scene = eng::SceneManager::Get().active();
    if (scene && scene->name() != m_scene) {
        m_scene = scene->name();
        m_plan.clear();
        if (m_holding) out.push_back({E::PointerUp, m_holdPx, 0, {}});
        m_holding = false;
        LiftAttack(out);
        m_nextAction = frame + kDecideGapFrames;
    }
    if (scene && m_policy != Policy::Idle) {
        if (m_scene == "Game")
            PlayBattle(*scene, out);
        else if (Spends(m_policy) && m_scene == "GameTans")
            PlayShooting(*scene, out);
        else if (Spends(m_policy) && m_scene == "L2_GameTans")
            PlayCollecting(*scene, out);
    }
    if (m_report) m_report->OnFrame(frame, m_scene);
}

void Bot::PlayBattle(Scene& scene, Events& out) {
    if (m_frame < m_nextAction) {
        // Between decisions the thumb keeps tapping 攻击 when nothing covers it.
        if (m_plan.empty() && m_frame >= m_nextTap && !m_release && !Active(scene, "UIDiePanel") &&
            !Active(scene, "AdOverlay")) {
            if (Spends(m_policy) && Active(scene, "HoldToAttackPanel")) {
                HoldAttack(scene, out);
            } else {
                LiftAttack(out);
                Click(scene, "basePanel/Hit", out);
            }
            m_nextTap = m_frame + kTapGapFrames;
        }
        return;
    }
    m_nextAction = m_frame + kDecideGapFrames;
    if (!m_plan.empty()) {
        std::string step = m_plan.front();
        m_plan.erase(m_plan.begin());
        if (!Click(scene, step, out)) m_plan.clear();  // the screen moved on
        m_nextAction = m_frame + kStepGapFrames;
        return;
    }
    if (HandleOpenPanels(scene, out)) return;
    if (Decide(scene, out)) m_nextAction = m_frame + kStepGapFrames;
}

bool Bot::HandleOpenPanels(Scene& scene, Events& out) {
    // A video plays to its end, then its close control is pressed.
    if (Active(scene, "AdOverlay")) {
        if (m_adSince < 0) m_adSince = m_frame;
        if (m_frame - m_adSince >= kVideoFrames) Click(scene, "AdClose", out);
        return true;
    }
    m_adSince = -1;
    if (Active(scene, "UIDiePanel")) {
        // Every policy that plays takes the free revival by video; a failed
        // one falls back on soul stones, then on giving up.
        // The video is offered once it has loaded; the bot waits for it a while.
        if (m_deadSince < 0) m_deadSince = m_frame;
        if (Usable(scene, "reliveBtn")) {
            Click(scene, "reliveBtn", out);
        } else if (m_frame - m_deadSince < kVideoWaitFrames) {
            return true;
        } else if (SaveData::SoulStone >= 2 && Spends(m_policy)) {
            Click(scene, "reliveBtn2", out);
        } else {
            Click(scene, "giveUp", out);
        }
        return true;
    }
    m_deadSince = -1;
    if (Active(scene, "rewardPanel1")) {
        Click(scene, Spends(m_policy) ? "VideoReceiveBtn" : "receiveBtn", out);
        return true;
    }
    if (Active(scene, "rewardPanel2")) {
        Click(scene, Spends(m_policy) ? "VideoReceiveBtn2" : "giveUpBtn", out);
        return true;
    }
    if (Active(scene, "SignPanelUI")) {
        if (Usable(scene, "reviceButton"))
            Click(scene, Spends(m_policy) ? "X5reviceButton" : "reviceButton", out);
        else
            Click(scene, "CloseSignPanelUI", out);
        return true;
    }
    if (Active(scene, "UIPetPanel")) return HandlePetPanel(scene, out);
    if (Active(scene, "UIDiamondDraw")) return HandleDraw(scene, out);
    if (Active(scene, "UIAchievement")) return HandleAchievements(scene, out);
    // Any other panel left open (a purchase that did not go through) is closed.
    static const char* const kClosers[][2] = {
        {"UIWeaponPanel", "CloseUIWeaponPanel"},
        {"UIArmorPanel", "CloseUIArmorPanel"},
        {"UIDiamondShopPanel", "CloseUIDiamondShopPanel"},
        {"UIExperiencePanel", "CloseUIExperiencePanel"},
    };
    for (const auto& c : kClosers)
        if (Active(scene, c[0])) {
            Click(scene, c[1], out);
            return true;
        }
    return false;
}

bool Bot::Decide(Scene& scene, Events& out) {
    // A chest flying by is caught.
    if (Click(scene, "RewardObj(Clone)/Chest", out)) return true;
    // Once a day, the sign-in.
    const std::string today = eng::Clock::Now().DateString();
    if (today != m_signedDay) {
        m_signedDay = today;
        return Click(scene, "OpenSignPanelUI", out);
    }
    if (!Spends(m_policy)) return false;
    // Now and then, the achievements: whatever has been reached is claimed.
    if (m_frame >= m_nextAchievementCheck) {
        m_nextAchievementCheck = m_frame + kAchievementGapFrames;
        m_achievementsRewound = false;
        if (Click(scene, "OpenUIAchievement", out)) return true;
    }
    return Spend(scene, out);
}

bool Bot::Spend(Scene& scene, Events& out) {
    // Health first: a potion below 40 %, bought with diamonds when few are left.
    if (SaveData::PercentageOfHPValue < kDrinkBelow && Usable(scene, "UIExpansionBar/HpRestore"))
        return Click(scene, "UIExpansionBar/HpRestore", out);
    const GearState gear = GearState::Read();
    if (SaveData::HpRestore < kPotionsWanted &&
        SaveData::Diamond >=
            UIDiamondShopPanel::kHpRestorePrice + UIDiamondShopPanel::kRepairPrice) {
        m_plan = {"HpRestoreBtn", "CloseUIDiamondShopPanel"};
        return Click(scene, "OpenUIDiamondShopPanel", out);
    }
    if (gear.WornOut(kRepairBelow) && SaveData::Diamond >= UIDiamondShopPanel::kRepairPrice) {
        m_plan = {"RepairBtn", "CloseUIDiamondShopPanel"};
        return Click(scene, "OpenUIDiamondShopPanel", out);
    }
    // Training: the spender's two moments; the optimizer's value rule.
    const int level = SaveData::Level;
    const bool train =
        m_policy == Policy::Spender
            ? (level >= kTopLevel || (level >= kFirstTrainingLevel && SaveData::TalentCount == 0))
            : OptimizerTrains(level, SaveData::TalentCount);
    if (train) {
        m_plan = {"LevelExperience"};
        return Click(scene, "OpenUIExperiencePanel", out);
    }
    if (SpendExtras(scene, out)) return true;
    const Purchase p = m_policy == Policy::Spender ? SpenderChoice(gear) : OptimizerChoice(gear);
    switch (p.kind) {
        case Purchase::Kind::Weapon:
            m_plan = {"UIWeaponPanel/Weapons" + std::to_string(p.slot), "UIWeaponPanel/Buy"};
            return Click(scene, "OpenUIWeaponPanel", out);
        case Purchase::Kind::Armor:
            m_plan = {"UIArmorPanel/Weapons" + std::to_string(p.slot), "UIArmorPanel/Buy"};
            return Click(scene, "OpenUIArmorPanel", out);
        case Purchase::Kind::Level:
            if (Usable(scene, "UIExpansionBar/btn_LevelUp"))
                return Click(scene, "UIExpansionBar/btn_LevelUp", out);
            return false;
        case Purchase::Kind::Save:
            return false;
    }
    return false;
}

bool Bot::SpendExtras(Scene& scene, Events& out) {
    const PetAction pet = PetChoice(PetState::Read(), kDiamondReserve, kStoneReserve);
    const std::string slot = "petBag" + std::to_string(pet.slot);
    switch (pet.kind) {
        case PetAction::Kind::Summon:
            m_plan = {"OpencallPanel", "callPetBtn"};
            return Click(scene, "OpenUIPetPanel", out);
        case PetAction::Kind::Equip:
            m_plan = {"OpenPetPanel", slot, "Btn_Equipment"};
            return Click(scene, "OpenUIPetPanel", out);
        case PetAction::Kind::Strengthen:
            m_plan = {"OpenPetPanel", slot, "EnhancedBtn"};
            return Click(scene, "OpenUIPetPanel", out);
        case PetAction::Kind::TripleStrengthen:
            m_plan = {"OpenPetPanel", slot, "X3EnhancedBtn"};
            return Click(scene, "OpenUIPetPanel", out);
        case PetAction::Kind::None:
            break;
    }
    const int diamonds = SaveData::Diamond;
    const float levelPrice = static_cast<float>(battle::LevelUpPrice(SaveData::Level));
    if (diamonds > kDrawAbove &&
        static_cast<float>(SaveData::Coin) < kDrawWhileCoinsBelow * levelPrice) {
        m_drawsLeft = std::min(kDrawsInARow, diamonds - kDrawAbove);
        return Click(scene, "OpenUIDiamondDraw", out);
    }
    if (diamonds >= kHoldAbove && !Active(scene, "HoldToAttackPanel")) {
        m_plan = {"HoldToAttackBtn", "CloseUIDiamondShopPanel"};
        return Click(scene, "OpenUIDiamondShopPanel", out);
    }
    return false;
}

bool Bot::HandlePetPanel(Scene& scene, Events& out) {
    // A summoning or a strengthening runs its few seconds.
    if (Active(scene, "CallLoading") || Active(scene, "EnhancedPanel")) return true;
    if (Active(scene, "showPetPanel")) {
        // The summoned pet is taken while the bag has room (the bot summons
        // only then), else let go.
        Click(scene, SaveData::PetBagIndex < 5 ? "showPetPanel/Buy" : "showPetPanel/GiveUp", out);
        return true;
    }
    if (!Click(scene, "CloseUIPetPanel", out)) Click(scene, "CloseEnhancedPanelTip", out);
    return true;
}

bool Bot::HandleDraw(Scene& scene, Events& out) {
    // The close control is hidden while the wheel turns.
    if (!Active(scene, "CloseBtn")) return true;
    if (m_drawsLeft > 0 && Usable(scene, "LotteryBtn")) {
        --m_drawsLeft;
        Click(scene, "LotteryBtn", out);
        return true;
    }
    m_drawsLeft = 0;
    Click(scene, "CloseBtn", out);
    return true;
}

bool Bot::HandleAchievements(Scene& scene, Events& out) {
    // Back to the first page, then each page in turn: an entry is claimed
    // when its progress "(have/need)" shows the goal reached and its control
    // does not yet say 已领取.
    if (!m_achievementsRewound) {
        if (Active(scene, "pageObjs0")) {
            m_achievementsRewound = true;
        } else {
            Click(scene, "Before", out);
            return true;
        }
    }
    auto text = [&](const std::string& path) -> std::string {
        GameObject* go = scene.Find(path);
        auto* t = go ? go->GetComponent<eng::Text>() : nullptr;
        return t ? t->text : std::string();
    };
    for (int i = 0; i < kAchievementEntries; ++i) {
        const std::string entry = "Achievements" + std::to_string(i);
        if (!Active(scene, entry)) continue;
        int have = 0, need = 0;
        if (std::sscanf(text(entry + "/Progress").c_str(), "(%d/%d)", &have, &need) != 2) continue;
        if (have >= need && text(entry + "/Reward/Text") != "已领取") {
            Click(scene, entry + "/Reward", out);
            return true;
        }
    }
    if (!Active(scene, "pageObjs2")) {
        Click(scene, "Next", out);
        return true;
    }
    Click(scene, "CloseUIAchievement", out);
    return true;
}

void Bot::HoldAttack(Scene& scene, Events& out) {
    if (m_attackHeld) return;
    GameObject* go = scene.Find("HoldToAttackPanel");
    std::string why;
    if (!go || !eng::ClickPointPx(*go, m_outPx, m_attackHeldPx, why)) return;
    ReleasePointer(out);
    out.push_back({E::PointerDown, m_attackHeldPx, 0, {}});
    m_attackHeld = true;
}

void Bot::LiftAttack(Events& out) {
    if (!m_attackHeld) return;
    out.push_back({E::PointerUp, m_attackHeldPx, 0, {}});
    m_attackHeld = false;
}

void Bot::HoldTowards(Vec2 targetPx, Events& out) {
    if (!m_holding) {
        m_holdPx = targetPx;
        out.push_back({E::PointerDown, m_holdPx, 0, {}});
        m_holding = true;
        return;
    }
    Vec2 d{targetPx.x - m_holdPx.x, targetPx.y - m_holdPx.y};
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len > kFingerPxPerFrame) {
        d.x *= kFingerPxPerFrame / len;
        d.y *= kFingerPxPerFrame / len;
    }
    m_holdPx = {m_holdPx.x + d.x, m_holdPx.y + d.y};
    out.push_back({E::PointerMove, m_holdPx, 0, {}});
}

void Bot::PlayShooting(Scene& scene, Events& out) {
    // Aim at the enemy that will reach the hero first: the rightmost one.
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    GameObject* best = nullptr;
    float bestX = -1e9f;
    for (GameObject* e : scene.FindGameObjectsWithTag("Enemy")) {
        float x = e->transform()->position().x;
        if (x < 7.f && x > bestX) {
            bestX = x;
            best = e;
        }
    }
    Vec2 px = cam->WorldToScreenPoint({7.3f, best ? best->transform()->position().y : 1.5f, 0.f},
                                      m_outPx);
    // The finger is lifted and put down again now and then: a press made
    // while the game was still fading in does not fire.
    if (m_holding && m_frame % kRepressFrames == 0) {
        out.push_back({E::PointerUp, m_holdPx, 0, {}});
        m_holding = false;
        return;
    }
    HoldTowards(px, out);
}

void Bot::PlayCollecting(Scene& scene, Events& out) {
    // Go for the good catch that comes down soonest within a finger's reach,
    // passing over any with a bomb close beside it.
    eng::Camera* cam = eng::Camera::main();
    GameObject* hero = scene.Find("Player");
    if (!cam || !hero) return;
    const float heroX = hero->transform()->position().x;
    struct Drop {
        float x, y;
        bool bomb;
    };
    std::vector<Drop> drops;
    scene.ForEachObject([&](GameObject* g) {
        const std::string& n = g->name;
        bool coin = n == "Coin(Clone)", dia = n == "Diamond(Clone)", bomb = n == "Enemy(Clone)";
        if (!(coin || dia || bomb) || !g->activeInHierarchy()) return;
        eng::Vec3 p = g->transform()->position();
        if (p.y > -0.5f && p.y < 6.f) drops.push_back({p.x, p.y, bomb});
    });
    const float reachPerSec = 17.f;  // world units a finger covers in a second
    std::optional<float> target;
    float soonest = 1e9f;
    for (const Drop& d : drops) {
        if (d.bomb) continue;
        float t = (d.y + 0.1f) / 2.f;
        if (std::fabs(d.x - heroX) > reachPerSec * t + 0.5f) continue;
        bool risky = std::any_of(drops.begin(), drops.end(), [&](const Drop& b) {
            return b.bomb && std::fabs(b.x - d.x) < 0.9f && std::fabs(b.y - d.y) < 0.6f;
        });
        if (!risky && t < soonest) {
            soonest = t;
            target = d.x;
        }
    }
    float x = target ? *target : heroX;
    HoldTowards(cam->WorldToScreenPoint({x, -0.1f, 0.f}, m_outPx), out);
}

}  // namespace autoplay
