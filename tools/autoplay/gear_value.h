#pragma once
// What the bot knows of its gear and what it buys next: the equipment the
// hero wears (as the hero panel shows it), the shops' offers for the level
// (as the shops show them, with the prices of the tables), and the two
// spending rules. The optimizer's value rule, in short: every purchase is
// scored by how much it raises the hero's power P = attack x rate x health x
// (def + 50 L + 200) / (50 L + 200) - the damage it deals times the hits it
// survives - per coin, ln(P after / P now) / price; docs/balance.md.

#include <array>

namespace autoplay {

struct Piece {
    int id = 1;
    int durable = 0;
    int maxDurable = 0;
};

struct GearState {
    int level = 1;
    int coins = 0;
    Piece weapon, armor, head;
    std::array<int, 3> weaponOffer{};
    std::array<int, 3> armorOffer{};

    /// The hero's gear, level, coins and the shops' offers now.
    static GearState Read();
    /// A worn piece is below `share` of its durability.
    bool WornOut(float share) const;
};

struct Purchase {
    enum class Kind { Level, Weapon, Armor, Save };
    Kind kind = Kind::Save;
    int slot = 0;  // the shop slot, 0..2
};

/// The price of the best weapon the shop offers at `g`'s level.
int BestWeaponPrice(const GearState& g);

/// The spender: the best affordable upgrade of either shop; else it saves
/// for an upgrade that costs at most four level-ups (its weapon or armor is
/// empty or from an older bracket) or two (a better piece of the bracket);
/// else a level.
Purchase SpenderChoice(const GearState& g);
/// The optimizer: the purchase of best value (see above) when affordable;
/// it saves for it while it costs at most three times the best affordable
/// one, else takes the best affordable one.
Purchase OptimizerChoice(const GearState& g);
/// The optimizer trains at 95, the first level that pays the most soul stones.
bool OptimizerTrains(int level, int trainingsSoFar);

}  // namespace autoplay
