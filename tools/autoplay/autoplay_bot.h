#pragma once
// The autoplay bot: a player that plays the real game headless through its
// controls. Each frame it looks at the active scene as a player sees it
// (which panels are open, which buttons are usable, the balances and the
// hero's health the HUD shows, the shops' offers) and acts only through
// input events: a click presses an object's centre by name on one frame and
// releases it on the next, as a replay's click line does; the mini-games
// are played by holding and moving the pointer. Nothing of the game's state
// is written by the bot. Policies and the optimizer's value rule:
// docs/balance.md.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/types.h"
#include "engine/input/input.h"

namespace eng {
class Scene;
class GameObject;
}  // namespace eng

namespace autoplay {

class BalanceReport;

/// idle touches nothing; tapper taps 攻击 and claims what is free without a
/// video; spender also levels up, buys gear, repairs, drinks and buys
/// potions, revives, signs in, watches the videos, plays the mini-games and
/// trains; optimizer does what spender does but spends by its value rule.
enum class Policy { Idle, Tapper, Spender, Optimizer };

/// The policy called `name`, or absent.
std::optional<Policy> ParsePolicy(std::string_view name);
/// The names ParsePolicy knows, for messages.
const char* PolicyNames();
const char* PolicyName(Policy p);

class Bot {
public:
    /// `report` (may be null) hears every frame after the bot's input.
    Bot(Policy policy, BalanceReport* report);

    /// Adds this frame's input events. Call once a frame, before it runs.
    void TakeFrame(int64_t frame, eng::Vec2 outputPx, std::vector<eng::Input::InputEvent>& out);

private:
    using Events = std::vector<eng::Input::InputEvent>;
    /// Presses `target` (a name or path, as a replay's click) now and
    /// releases it next frame. False when no active object has the name.
    bool Click(eng::Scene& scene, std::string_view target, Events& out);
    bool Usable(eng::Scene& scene, std::string_view target) const;
    bool Active(eng::Scene& scene, std::string_view target) const;
    void ReleasePointer(Events& out);

    void PlayBattle(eng::Scene& scene, Events& out);
    /// One decision of the main screen with no panel open; true when it
    /// clicked something.
    bool Decide(eng::Scene& scene, Events& out);
    /// Works through an open panel or video; true when one was open.
    bool HandleOpenPanels(eng::Scene& scene, Events& out);
    bool Spend(eng::Scene& scene, Events& out);
    /// Spare diamonds and soul stones: pets, the draw, hold-to-attack time.
    bool SpendExtras(eng::Scene& scene, Events& out);
    bool HandlePetPanel(eng::Scene& scene, Events& out);
    bool HandleDraw(eng::Scene& scene, Events& out);
    bool HandleAchievements(eng::Scene& scene, Events& out);
    /// Holds 按住连击 while bought time is left; lifted for every click.
    void HoldAttack(eng::Scene& scene, Events& out);
    void LiftAttack(Events& out);
    void PlayShooting(eng::Scene& scene, Events& out);
    void PlayCollecting(eng::Scene& scene, Events& out);
    /// Moves a held pointer towards the world point, at most a finger's speed.
    void HoldTowards(eng::Vec2 targetPx, Events& out);

    /// A multi-step purchase: the clicks still to make, one per action.
    std::vector<std::string> m_plan;
    Policy m_policy;
    BalanceReport* m_report;
    int64_t m_frame = 0;
    int64_t m_nextAction = 0;
    int64_t m_nextTap = 0;
    int64_t m_adSince = -1;
    int64_t m_deadSince = -1;
    int64_t m_nextAchievementCheck = 0;
    std::string m_signedDay;
    eng::Vec2 m_outPx{1334.f, 750.f};
    std::optional<eng::Vec2> m_release;  // the up of the last click
    bool m_holding = false;              // the mini-game finger is down
    eng::Vec2 m_holdPx{};
    std::string m_scene;
    int m_drawsLeft = 0;                 // draws still to make on the open wheel
    bool m_achievementsRewound = false;  // the open panel is back on page 1
    bool m_attackHeld = false;           // a finger rests on 按住连击
    eng::Vec2 m_attackHeldPx{};
};

}  // namespace autoplay
