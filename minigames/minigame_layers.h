#pragma once
// Contact layers, draw orders and template paths the mini-games' scenes and
// templates share. Layers keep pairs from forming where nothing can happen:
// bullets meet only enemies, falling pickups only the hero.

#include <cstdint>

namespace minigames {

inline constexpr uint32_t kPlayerLayer = 1;
inline constexpr uint32_t kEnemyLayer = 2;
inline constexpr uint32_t kBulletLayer = 3;
inline constexpr uint32_t kPickupLayer = 4;
/// The collision mask bit of `layer`.
constexpr uint32_t LayerBit(uint32_t layer) {
    return 1u << layer;
}

/// Draw orders of the world, back to front.
inline constexpr int kBackdropOrder = -100;
inline constexpr int kPickupOrder = 10;
inline constexpr int kEnemyOrder = 10;  // its bar takes the next two
inline constexpr int kBulletOrder = 15;
inline constexpr int kGroundOrder = 30;  // falling objects sink behind it
inline constexpr int kHeroOrder = 40;
inline constexpr int kEffectOrder = 50;

/// Template paths.
inline constexpr const char* kShootingEnemy = "SmallGame/L_Game/Enemy";
inline constexpr const char* kBullet = "SmallGame/L_Game/Bullet";
inline constexpr const char* kCoin = "SmallGame/L2_Game/Coin";
inline constexpr const char* kDiamond = "SmallGame/L2_Game/Diamond";
inline constexpr const char* kFallingEnemy = "SmallGame/L2_Game/Enemy";
/// The ordinary flying enemy's look (the special one's is L_Enemy::kSpecialAnim).
inline constexpr const char* kEnemyAnim = "EnemySprites/EnemyAnims/Enemy_10";

}  // namespace minigames
