// Set-up, stat recomputation and the stat query of the hero.

#include "battle/pp_controller.h"

#include "battle/battle_rules.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/resources/sprites.h"
#include "frame/save_data.h"

using namespace eng;

namespace {
// Looks `id` up in `load`; a missing id (the loader logs it) leaves an empty
// record, so the hero keeps playing with zero stats for that piece.
template <class Load, class Record>
void Lookup(const Load& load, int id, Record& out) {
    if (const auto* r = load.Find(id))
        out = *r;
    else
        out = Record{};
}

// The wear values of one piece from the save; a hits-per-point value at or
// below the lower bound is redrawn (in memory only).
void LoadWear(int id, int& count, int& counter, int& durable, int savedCount, int savedCounter,
              int savedDurable, int lo, int hi) {
    count = savedCount;
    counter = savedCounter;
    durable = savedDurable;
    // Wear takes a durability point once the counter reaches this count, so a count of 0 would
    // cost a point on every use. With the weapon's bounds 7 and 16, a saved 3 is replaced by a
    // draw from 7 to 15. Item 1 never wears and needs no count.
    if (id != 1 && count <= lo) count = Random::Range(lo, hi);
}
}  // namespace

void PPController::Start() {
    Init();
}

// Each table is initialised before its lookup, and all records are in place before UpdateProperty
// adds them up.
void PPController::Init() {
    playerAnim = gameObject()->GetComponent<PlayerAnim>();
    Level = SaveData::Level;
    weaponID = SaveData::weaponID;
    armorID = SaveData::armorID;
    headID = SaveData::headID;
    petID = SaveData::petID;
    petLevel = SaveData::petIDLevel;
    PercentageOfHP = SaveData::PercentageOfHPValue;
    weaponHouseLoad.Init();
    Lookup(weaponHouseLoad, weaponID, weaponHouse);
    armorHouseLoad.Init();
    Lookup(armorHouseLoad, armorID, armorHouse);
    jewelryHouseLoad.Init();
    // Jewelry has no saved id here; record 1 is the one used.
    Lookup(jewelryHouseLoad, 1, jewelryHouse);
    headwearHouseLoad.Init();
    Lookup(headwearHouseLoad, headID, headwearHouse);
    petHouseLoad.Init();
    Lookup(petHouseLoad, petID, petHouse);
    UpdateProperty();
    // Needs the rate UpdateProperty has just computed. A timer equal to the interval makes the
    // first attack due on the first battle frame.
    rateRead = timer = battle::AttackInterval(rate);
}

void PPController::ShowWeapon(const WeaponHouse& w, int id) {
    PlayerAnim* look = playerAnim.Get();
    if (!look) return;
    look->SetAnim(Resources::LoadAnimation("WeaponAnim/" + w.Anim), w.IsRightOrLeft, id);
    look->SetOffset({w.V3OffsetX, w.V3OffsetY, 0.f}, w.Scale);
}

// Level, health fraction and wear are read back from the save, while ids and records come from the
// members. Callers that change wear, such as Wear and Equip, must therefore write the save first,
// or their new values are overwritten here.
void PPController::UpdateProperty() {
    const WeaponHouse& W = weaponHouse;
    const ArmorHouse& A = armorHouse;
    const JewelryHouse& J = jewelryHouse;
    const HeadwearHouse& H = headwearHouse;
    const PetHouse& P = petHouse;
    Level = SaveData::Level;
    const float L = static_cast<float>(Level);
    const float n = static_cast<float>(petLevel);

    // Every percentage applies to the same flat sum, so bonuses add up instead of compounding: 0.1
    // from the weapon and 0.2 from the armor give 1.3 B, not 1.32 B. The pet's share is also
    // multiplied by its level. At level 10 with empty records B is 20 + 9999 + 6666 = 16685.
    const float B = 2.f * L + 9999.f + W.HP + A.HP + J.HP + H.HP + P.HP + 6666.f;
    maxHp = B + B * W.HPPercent + B * A.HPPercent + B * H.HPPercent + B * P.HPPercent * n;
    hp = maxHp * SaveData::PercentageOfHPValue;

    ShowWeapon(W, weaponID);
    if (PlayerAnim* look = playerAnim.Get())
        look->SetHeadAnim(Resources::LoadAnimation("HeadAnim/" + H.Anim),
                          {H.V3OffsetX, H.V3OffsetY, 0.f}, {H.Scale, H.Scale, H.Scale}, headID);

    LoadWear(weaponID, HitCount, HitCounter, Durable, SaveData::HitCount, SaveData::HitCounter,
             SaveData::Durable, minDurable, maxDurable);
    LoadWear(armorID, ArmorHitCount, ArmorHitCounter, ArmorDurable, SaveData::ArmorHitCount,
             SaveData::ArmorHitCounter, SaveData::ArmorDurable, ArmorminDurable, ArmormaxDurable);
    LoadWear(headID, HeadHitCount, HeadHitCounter, HeadDurable, SaveData::HeadHitCount,
             SaveData::HeadHitCounter, SaveData::HeadDurable, HeadminDurable, HeadmaxDurable);

    // A tenth of the flat sum is added on top: level 10 with empty records gives K = 25 and an
    // attack of 27.5.
    const float K = 10.f + 1.5f * L + W.Atk + A.Atk + J.Atk + H.Atk + P.Atk;
    atk = K + K * W.AtkPercent + K * A.AtkPercent + K * H.AtkPercent + K * P.AtkPercent * n +
          K * 0.1f;
    const float D = W.Def + 4.f * L + A.Def + J.Def + H.Def + P.Def + 66.f;
    def = D + D * W.DefPercent + D * A.DefPercent + D * H.DefPercent + D * P.DefPercent * n;
    // Level plays no part in the rate. Empty records give 13, an interval of about 0.77 s.
    const float R = W.Rate + 10.f + A.Rate + J.Rate + H.Rate + P.Rate + 3.f;
    rate = R + R * W.RatePercent + R * A.RatePercent + R * H.RatePercent + R * P.RatePercent * n;
    // The timer is left running, so recomputing stats does not disturb the wait for the next
    // attack; UpdateRate is the one that moves it.
    rateRead = battle::AttackInterval(rate);

    // Emitted last, so listeners read finished stats and wear.
    statsChanged.Emit();
}

void PPController::UpdatePropertyPet() {
    if (petID <= 0) {
        petID = 1;
        petLevel = 1;
    } else if (petLevel <= 0) {
        petLevel = 1;
    } else {
        // Id, level and record change together, because UpdateProperty multiplies the record's
        // percentages by this level.
        petID = SaveData::petID;
        petLevel = SaveData::petIDLevel;
        Lookup(petHouseLoad, petID, petHouse);
    }
    UpdateProperty();
}

float PPController::GetAttributes(const std::string& attributesName) const {
    return battle::StatByName({hp, maxHp, def, atk, rate, Level}, attributesName);
}

// Puts the timer level with the new interval, so the next battle frame finds an attack due instead
// of starting a fresh wait.
void PPController::UpdateRate() {
    rateRead = timer = battle::AttackInterval(rate);
}

void PPController::SetEnemy(GameObject* Enemys) {
    enemy = Enemys;
}
