#pragma once
// What happens in play, reported where it happens: the rules say "an enemy
// fell" or "12 coins were earned" in one line and go on; whoever keeps a
// record of play (the lifetime statistics, frame/lifetime_stats.h) listens
// here, so the rule code does not know who counts.

#include "engine/core/signal.h"

enum class GameEvent {
    EnemyKilled,      // any enemy defeated (a developer boss also reports DeveloperKilled)
    DeveloperKilled,  // a developer boss defeated
    HeroFell,         // the hero's health ran out (the death panel opens)
    Revived,          // brought back by soul stones or a video
    Trained,          // the voluntary restart for soul stones
    LevelReached,     // amount: the level the hero has just gone up to
    CoinEarned,       // amount: coins added to the balance
    CoinSpent,        // amount: coins taken by a purchase, a draw or a fee (not the death halving)
    DiamondEarned,
    DiamondSpent,
    SoulStoneEarned,
    SoulStoneSpent,
    GearBought,       // a weapon, armor or headwear bought (or given by a code)
    GearWornOut,      // a piece's durability ran out in battle
    PetSummoned,      // a summoning paid for
    PetStrengthened,  // a strengthening raised a pet's level
    PetLost,          // a failed strengthening killed the pet
    Drew,             // a diamond draw's outcome applied
    DrawGained,       // ... and it was a gain
    DrawLost,         // ... and it was a loss
    ChestClaimed,     // a flying treasure chest's reward taken
    VideoWatched,     // a rewarded video watched to its reward
    MiniGameStarted,  // a mini-game began
    MiniGameEnded,    // a mini-game's time ran out
    SignedIn,         // a day's sign-in reward claimed
    SecondFought,     // one more second of battle
};

struct GameEvents {
    GameEvents() = delete;
    /// Emitted with the event and its amount (1 for a plain count).
    static inline eng::Signal<GameEvent, int> happened;
    /// Reports `e` to every listener of `happened`; callable from any rule.
    static void Report(GameEvent e, int amount = 1) { happened.Emit(e, amount); }
};
