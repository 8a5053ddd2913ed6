#pragma once
// What the bot does with guardian pets and its spare diamonds: the bag as
// the pet pages show it (ids, strengthening levels, the pet that fights),
// the balances, and the choice of the next pet action. A pet's worth is the
// power its bonuses give the hero at its strengthening level, by the same
// measure the optimizer scores gear with (docs/balance.md).

#include <array>

namespace autoplay {

struct PetState {
    std::array<int, 5> ids{1, 1, 1, 1, 1};
    std::array<int, 5> levels{1, 1, 1, 1, 1};
    int count = 0;      // pets in the bag
    int equipped = -1;  // the slot of the pet that fights, or -1
    int soulStones = 0;
    int diamonds = 0;

    /// The bag, the equipped slot and the balances now.
    static PetState Read();
};

struct PetAction {
    enum class Kind { None, Summon, Equip, Strengthen, TripleStrengthen };
    Kind kind = Kind::None;
    int slot = 0;  // the bag slot, 0..4
};

/// How much a pet of table id `id` at strengthening level `level` raises
/// the hero's power (a factor of 1 or more); 1 for the empty pet.
double PetWorth(int id, int level);

/// The next pet action: equip the best pet in the bag when another one
/// fights; strengthen the one that fights (diamonds up to level 10, kept
/// above `diamondReserve`; three-fold by soul stones from 10 to 16, where it
/// cannot fail); summon while the bag has room. Soul stones are spent only
/// above `stoneReserve` (a revival's price).
PetAction PetChoice(const PetState& s, int diamondReserve, int stoneReserve);

}  // namespace autoplay
