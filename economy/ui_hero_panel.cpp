/*
 * Draws the hero's stats, equipment slots, pet and talent points, and turns a full kill count into
 * a trip to a mini-game. Awake subscribes to the hero's signals: a stats change runs ShowHero,
 * which fills the slots and then the stat lines, and earned talent points go through
 * SetTalentCountNum. Talent points and kills live in SaveData and are written through SavaManager,
 * so the panel holds no copy of them. pController must be set before Awake, or neither signal gets
 * connected.
 */
#include "economy/ui_hero_panel.h"

#include "battle/battle_rules.h"
#include "battle/pp_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/resources/sprites.h"
#include "engine/ui/image.h"
#include "frame/game_manager.h"
#include "frame/saturating.h"
#include "frame/sava_manager.h"
#include "frame/save_data.h"
#include "frame/saved_fields.h"
#include "frame/ui_load_scrren.h"

using namespace eng;

// The saved kill count is kept within this on load.
static_assert(UIHeroPanel::kKillsPerGame == saved::kKillsPerRewardGame);
using battle::FormatZero;

Ref<UIHeroPanel> UIHeroPanel::_instance;

namespace {
void SetText(const Ref<Text>& t, const std::string& s) {
    if (Text* text = t.Get()) text->text = s;
}

// A slot's icon (child 0) and text (child 1).
void FillSlot(const Ref<GameObject>& slot, const std::string& sprite, const std::string& text) {
    GameObject* go = slot.Get();
    if (!go) return;
    // The children are found by position, so their order in the scene matters; a missing child is
    // skipped and the other one is still filled.
    if (Transform* icon = go->transform()->GetChild(0))
        if (Image* img = icon->gameObject()->GetComponent<Image>())
            img->sprite = Resources::LoadSprite(sprite);
    if (Transform* label = go->transform()->GetChild(1))
        if (Text* t = label->gameObject()->GetComponent<Text>()) t->text = text;
}
}  // namespace

void UIHeroPanel::Awake() {
    _instance = this;
    // The hero tells when its stats or wear changed, and when training earned
    // talent points; the battle does not know this panel.
    if (PPController* p = pController.Get()) {
        Ref<UIHeroPanel> self(this);
        m_statsChanged = p->statsChanged.Connect([self] {
            if (UIHeroPanel* panel = self.Get()) panel->ShowHero();
        });
        m_talentEarned = p->talentEarned.Connect([self](int points) {
            if (UIHeroPanel* panel = self.Get()) panel->SetTalentCountNum(points);
        });
    }
}

void UIHeroPanel::OnDestroy() {
    // The signals are members of the hero, so without a hero there is nothing left to disconnect
    // from.
    if (PPController* p = pController.Get()) {
        p->statsChanged.Disconnect(m_statsChanged);
        p->talentEarned.Disconnect(m_talentEarned);
    }
}

void UIHeroPanel::ShowHero() {
    PPController* p = pController.Get();
    if (!p) return;
    // The maxima come from the equipment's house records and the current values from the hero's
    // own fields. The pet has no wear and so goes through its own method, with its name as the
    // slot's text.
    UpdateDurable(static_cast<int>(HeroPanelDurableType::Weapon), p->weaponID,
                  SaturatingInt(p->weaponHouse.Durable), p->Durable, p->weaponHouse.Anim);
    UpdateDurable(static_cast<int>(HeroPanelDurableType::Armor), p->armorID,
                  SaturatingInt(p->armorHouse.Durable), p->ArmorDurable, p->armorHouse.Anim);
    UpdateDurable(static_cast<int>(HeroPanelDurableType::Head), p->headID,
                  SaturatingInt(p->headwearHouse.Durable), p->HeadDurable, p->headwearHouse.Anim);
    UpdatePetDetailed(p->petID, p->petHouse.Anim, p->petHouse.WaeponName);
    UpdateUI();
}

void UIHeroPanel::Start() {
    UpdateTalentCountNum();
    // This does more than draw: a saved count that is already 30 sets off the mini-game trip as
    // soon as the panel starts.
    UpdateKillCountNum();
    UpdateUI();
}

void UIHeroPanel::UpdateUI() {
    PPController* p = pController.Get();
    if (!p) return;
    SetText(Tex_LV, "LV:" + FormatZero(p->GetAttributes("lv")));
    SetText(Tex_Hp, "HP:" + FormatZero(p->GetAttributes("hp")) + "/" +
                        FormatZero(p->GetAttributes("maxhp")));
    SetText(Tex_Def, "DEF:" + FormatZero(p->GetAttributes("def")));
    // The rate is multiplied by ten for display, so 1.5 is formatted as 15; UIEnemyPanel formats
    // its rate unscaled.
    SetText(Tex_Rate, "Rate:" + FormatZero(p->GetAttributes("rate") * 10.f));
    SetText(Tex_Atk, "ATK:" + FormatZero(p->GetAttributes("atk")));
}

void UIHeroPanel::UpdateDurable(int type, int ID, int maxDurable, int currentDurable,
                                const std::string& spriteName) {
    const Ref<GameObject>* slot = nullptr;
    const char* folder = nullptr;
    switch (static_cast<HeroPanelDurableType>(type)) {
        case HeroPanelDurableType::Weapon:
            slot = &Weapon, folder = "WeaponAnim/WeaponSprites/";
            break;
        case HeroPanelDurableType::Armor:
            slot = &Armor, folder = "Armor/";
            break;
        case HeroPanelDurableType::Head:
            slot = &Head, folder = "HeadAnim/HeadSprites/";
            break;
        default:
            // Leaving here for an unknown type guarantees that slot and folder are both set below.
            return;
    }
    // Item 1 means nothing is worn, and the comparison treats 0 and negative ids the same way.
    // Item 2 with 7 of 20 left shows its own icon and "7/20".
    if (ID < 2)
        FillSlot(*slot, kEmptySlotIcon, kEmptySlotText);
    else
        FillSlot(*slot, folder + spriteName,
                 std::to_string(currentDurable) + "/" + std::to_string(maxDurable));
}

void UIHeroPanel::UpdatePetDetailed(int ID, const std::string& spriteName,
                                    const std::string& EqName) {
    if (ID > 1)
        FillSlot(Pet, "PetAnim/PetSprites/" + spriteName, EqName);
    else
        FillSlot(Pet, kEmptySlotIcon, kEmptySlotText);
}

void UIHeroPanel::UpdateTalentCountNum() {
    SetText(TalentCountNum, FormatZero(static_cast<float>(SaveData::TalentCount)));
}

void UIHeroPanel::SetTalentCountNum(int value) {
    if (value == 0) return;
    if (value > 0) {
        if (GameManager* gm = GameManager::_instance.Get())
            gm->TipShow("天赋点+" + std::to_string(value), 3.f);
        SavaManager::Write(SaveData::TalentCount, SaveData::TalentCount + 1);
    } else {
        // Never below 0; saved even when it stays.
        const int n = SaveData::TalentCount;
        SavaManager::Write(SaveData::TalentCount, n > 0 ? n - 1 : n);
    }
    // The text is read back from SaveData, so this has to come after the write.
    UpdateTalentCountNum();
}

void UIHeroPanel::UpdateKillCountNum() {
    // Drawn before the reset below, so the thirtieth kill reads "30/30" and not "0/30".
    SetText(killCountNum, std::to_string(SaveData::killCount) + "/30");
    // The count does not change here; writing it back puts the present value through SavaManager
    // on every call, and at 30 the reset follows as a second write.
    SavaManager::Write(SaveData::killCount, SaveData::killCount);
    if (SaveData::killCount < kKillsPerGame) return;
    // The count returns to 0 before the scene change; otherwise the next call, the one in Start
    // included, would find 30 again and set off another trip.
    SavaManager::Write(SaveData::killCount, 0);
    const char* next = Random::Range(0, 2) == 1 ? "L2_GameTans" : "GameTans";
    if (UILoadScrren* load = UILoadScrren::_instance.Get()) load->LoadNextScene(next, 2.f);
    // Emitted after the load request, and also when there was no load screen to take it.
    miniGameTripStarted.Emit();
}
