#pragma once
// The equipped guardian pet drawn beside the hero in battle: a sprite behind
// and left of the hero that bobs gently, showing "PetAnim/PetSprites/<Anim>"
// of the equipped pet and nothing while no pet is equipped. It follows the
// saved equipped pet (petID), so equipping, exiling or a pet's death shows at
// once whoever changed it.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/types.h"
#include "engine/render/sprite_renderer.h"
#include "tables/pet_house_load.h"

class PetFollower : public eng::Behaviour {
public:
    /// The pet's picture (on this object or a child).
    eng::Ref<eng::SpriteRenderer> sprite;
    /// Where the pet rests, in the hero's local units.
    eng::Vec3 restPosition{-0.9f, 0.5f, 0.f};
    /// Bob: height in local units and seconds per bob.
    float bobHeight = 0.08f;
    float bobPeriodSec = 1.6f;

    /// The pet id shown now (1: none).
    int shownPetID() const { return m_shownPetID; }
    /// Shows the saved equipped pet (or hides for none) now.
    void Refresh();

    void Start() override;
    void Update() override;

private:
    PetHouseLoad m_table;
    int m_shownPetID = -1;
    float m_bobSec = 0.f;
};
