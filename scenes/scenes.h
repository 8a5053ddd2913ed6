#pragma once
// Every scene of the game, registered by name with the scene manager, and
// the pieces several scenes share.

#include <string>

namespace eng {
class Button;
class Scene;
class Transform;
struct LoadPlan;
}  // namespace eng

namespace scenes {

/// The scene the game opens with.
inline const std::string kFirstScene = "Start";
/// Coins a battle kill pays per R of the kill-coin draw (the enemy's
/// `Magnification`, 3 by default): tuned by the autoplay runs, docs/balance.md.
inline constexpr int kKillCoinFactor = 1;

/// Registers every scene builder and template with the engine.
void RegisterAll();
/// Registers the templates (tips, currency effects).
void RegisterTemplates();
/// Registers the battle's templates (enemy, combat text, effects).
void RegisterBattleTemplates();
/// Registers the mini-games' templates (enemies, bullet, pickups, effects).
void RegisterMiniGameTemplates();

/// Builders, one per scene.
void BuildStart(eng::Scene& scene);
void BuildLoad(eng::Scene& scene);
void BuildGame(eng::LoadPlan& plan);
void BuildShootingGame(eng::Scene& scene);
void BuildCollectingGame(eng::Scene& scene);

/// The sound manager with its ten effect players and the music player;
/// the manager picks its track by the scene's name.
void BuildSoundManager(eng::Scene& scene);
/// The full-screen black image that fades a playing scene in and out.
void BuildLoadScreen(eng::Scene& scene);
/// The hero, the enemy spawner and the buff manager (main scene).
void BuildBattle(eng::Scene& scene);
/// The battle's status blocks, bar, buttons and panels (main scene).
void BuildBattleUi(eng::Scene& scene);
/// The rewarded videos, the flying chests with their reward panel and the
/// daily sign-in (main scene, after the battle's interface).
void BuildRewards(eng::Scene& scene);
/// The weapon and armor shops, the diamond draw and the diamond shop with
/// their menu controls (main scene, after the battle's interface).
void BuildShops(eng::Scene& scene);
/// The achievements panel and the user panel with its gift codes and
/// decrypt tool (main scene, after the battle's interface).
void BuildGoals(eng::Scene& scene);
/// The guardian pet panel, its menu control and the pet beside the hero
/// (main scene; after the battle UI).
void BuildPets(eng::Scene& scene);
/// A round button with an icon and a label at the end of the main screen's
/// menu row (bottom left, room for six), for the control that opens a panel.
eng::Button* AddMenuButton(eng::Scene& scene, const std::string& name, const std::string& icon,
                           const std::string& label);
/// The same, smaller, in the top row right of the save button (room for
/// three: the player's own panels such as sign-in, goals and profile).
eng::Button* AddTopButton(eng::Scene& scene, const std::string& name, const std::string& icon,
                          const std::string& label);
/// The three balances with their icons, top right of `parent`.
void BuildCoinPanel(eng::Scene& scene, eng::Transform* parent);

}  // namespace scenes
