#include "economy/pet_follower.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/resources/sprites.h"
#include "frame/save_data.h"

using namespace eng;

void PetFollower::Start() {
    m_table.Init();
    Refresh();
}

void PetFollower::Refresh() {
    SpriteRenderer* sr = sprite.Get();
    m_shownPetID = SaveData::petID;
    if (!sr) return;
    const PetHouse* rec = m_shownPetID > 1 ? m_table.Find(m_shownPetID) : nullptr;
    if (!rec) {
        // No picture either, so nothing of a pet that left lingers on it.
        sr->sprite = nullptr;
        sr->SetEnabled(false);
        return;
    }
    sr->sprite = Resources::LoadSprite("PetAnim/PetSprites/" + rec->Anim);
    sr->SetEnabled(sr->sprite != nullptr);
}

void PetFollower::Update() {
    // A comparison a frame: every path that changes the equipped pet writes
    // petID first, so none of them has to know this sprite exists.
    if (SaveData::petID != m_shownPetID) Refresh();
    // It floats on while the battle is paused: alive, not frozen. The clock
    // wraps on a whole number of bobs, so the wrap does not jump.
    m_bobSec += Time::deltaTime();
    const float phase = 6.2831853f * m_bobSec / bobPeriodSec;
    Vec3 p = restPosition;
    p.y += bobHeight * std::sin(phase);
    transform()->localPosition = p;
    if (m_bobSec > bobPeriodSec * 1000.f) m_bobSec = 0.f;
}
