#include "economy/ui_pet_panel.h"

#include <array>

#include "battle/battle_rules.h"
#include "battle/pp_controller.h"
#include "economy/pet_rules.h"
#include "economy/ui_coin_panel.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/resources/sprites.h"
#include "engine/tween/component_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "frame/game_events.h"
#include "frame/game_manager.h"
#include "frame/saturating.h"
#include "frame/sava_manager.h"
#include "frame/save_data.h"
#include "tables/detailed_text.h"

using namespace eng;

namespace {
constexpr const char* kPetSprites = "PetAnim/PetSprites/";

// The saved bag, slot by slot: id field and level field (the writer knows
// their keys).
struct SavedSlot {
    int* id;
    int* level;
};
const std::array<SavedSlot, pets::kBagSize>& SavedSlots() {
    static const std::array<SavedSlot, pets::kBagSize> kSlots{{
        {&SaveData::PetBag1, &SaveData::PetBag1Level},
        {&SaveData::PetBag2, &SaveData::PetBag2Level},
        {&SaveData::PetBag3, &SaveData::PetBag3Level},
        {&SaveData::PetBag4, &SaveData::PetBag4Level},
        {&SaveData::PetBag5, &SaveData::PetBag5Level},
    }};
    return kSlots;
}

void SetActive(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.Get()) g->SetActive(on);
}
bool IsActive(const Ref<GameObject>& go) {
    GameObject* g = go.Get();
    return g && g->activeSelf();
}
void SetText(const Ref<Text>& t, const std::string& s) {
    if (Text* x = t.Get()) x->text = s;
}
Text* TextChild(GameObject* go, size_t i) {
    if (!go) return nullptr;
    Transform* ch = go->transform()->GetChild(i);
    return ch ? ch->gameObject()->GetComponent<Text>() : nullptr;
}
// A price display: shown or hidden, its amount in its child 0 text.
void ShowPrice(const Ref<GameObject>& display, bool shown, int amount) {
    GameObject* g = display.Get();
    if (!g) return;
    g->SetActive(shown);
    if (Text* t = TextChild(g, 0)) t->text = std::to_string(amount);
}
void WriteEquipped(int id, int level, int bagSlot) {
    SavaManager::Write(SaveData::petID, id);
    SavaManager::Write(SaveData::petIDLevel, level);
    SavaManager::Write(SaveData::petIDIndexForBag, bagSlot);
}
pets::Bag ToBag(const std::vector<int>& ids, const std::vector<int>& levels) {
    pets::Bag bag;
    for (size_t i = 0; i < static_cast<size_t>(pets::kBagSize); ++i) {
        bag.ids[i] = i < ids.size() ? ids[i] : pets::kNoPet;
        bag.levels[i] = i < levels.size() ? levels[i] : 1;
    }
    return bag;
}
}  // namespace

// --- lifecycle ------------------------------------------------------------------

void UIPetPanel::Start() {
    Ref<UIPetPanel> self(this);
    auto bind = [self](const Ref<Button>& b, void (UIPetPanel::*op)()) {
        if (Button* button = b.Get())
            button->onClick.AddListener([self, op] {
                if (UIPetPanel* p = self.Get()) (p->*op)();
            });
    };
    bind(callPetBtn, &UIPetPanel::On_CallPet);
    bind(Buy, &UIPetPanel::GetPet);
    bind(ExileBtn, &UIPetPanel::Exile);
    bind(EnhancedBtn, &UIPetPanel::StartStrengthen);
    bind(EnhancedBtnTip, &UIPetPanel::StartStrengthen);
    bind(X3EnhancedBtn, &UIPetPanel::X3StartStrengthen);
    bind(Btn_Equipment, &UIPetPanel::Equipment);
    for (size_t i = 0; i < petBag.size(); ++i) {
        Image* slot = petBag[i].Get();
        Button* b = slot ? slot->gameObject()->GetComponent<Button>() : nullptr;
        if (!b) continue;
        const int index = static_cast<int>(i);
        // The id is read at the click: the slot may hold another pet by then.
        b->onClick.AddListener([self, index] {
            UIPetPanel* p = self.Get();
            if (p && index < static_cast<int>(p->petBagIDs.size()))
                p->BagShowDetailed(p->petBagIDs[static_cast<size_t>(index)], index);
        });
    }
    petHouseLoad.Init();
    if (const PetHouse* none = petHouseLoad.Find(pets::kNoPet)) petHouse = *none;
}

void UIPetPanel::OnEnable() {
    InitLevel();
    indexBag = SaveData::PetBagIndex;
    SetActive(FirstPanel, true);
    SetActive(PetPanel, false);
    SetActive(callPanel, false);
    SetActive(CallLoading, false);
    callTimer = 0;
    isCallLoadingOpen = false;
    DetectCall();
    if (Text* t = bagCount.Get())
        t->text = std::to_string(indexBag) + "/" + std::to_string(indexBagMax);
}

void UIPetPanel::Update() {
    const float dt = Time::deltaTime();
    if (isCallLoadingOpen) {
        callTimer += dt;
        Slider* s = callSlider.Get();
        if (s) s->SetValue(callTimer);
        const bool done = s ? s->value() >= s->maxValue() : callTimer >= sliderValue;
        if (done) {
            PetID = pets::DrawPetID(minPetID, maxPetID);
            ShowDetailed(PetID);
            SetActive(showPetPanel, true);
            callTimer = 0;
            SetActive(CallLoading, false);
            isCallLoadingOpen = false;
        }
    }
    // The single strengthening, then the triple, each ending on the bag page.
    struct Run {
        bool* flag;
        bool triple;
    } runs[] = {{&isEnhancedPanel, false}, {&X3isEnhancedPanel, true}};
    for (const Run& r : runs) {
        if (!*r.flag) continue;
        EnhancedPanelSliderTime += dt;
        Slider* s = EnhancedPanelSlider.Get();
        if (s) s->SetValue(EnhancedPanelSliderTime);
        const bool done =
            s ? s->value() >= s->maxValue() : EnhancedPanelSliderTime >= EnhancedPanelSliderValue;
        if (!done) continue;
        Strengthen(r.triple);
        SetActive(EnhancedPanel, false);
        SetActive(PetPanel, true);
        *r.flag = false;
        EnhancedPanelSliderTime = 0;
    }
    if (GameObject* close = closeControl.Get()) {
        // While a summoning, its result or a strengthening waits for the
        // player, leaving the panel would throw the soul stones away.
        const bool busy =
            isCallLoadingOpen || isEnhancedPanel || X3isEnhancedPanel || IsActive(showPetPanel);
        if (close->activeSelf() == busy) close->SetActive(!busy);
    }
}

// --- the bag --------------------------------------------------------------------

void UIPetPanel::InitLevel() {
    petBagIDs.assign(pets::kBagSize, pets::kNoPet);
    petBagLevels.assign(pets::kBagSize, 1);
    for (size_t i = 0; i < SavedSlots().size(); ++i) {
        petBagLevels[i] = *SavedSlots()[i].level;
        petBagIDs[i] = *SavedSlots()[i].id;
    }
}

void UIPetPanel::UpdateBag() {
    const auto& slots = SavedSlots();
    for (size_t i = 0; i < slots.size(); ++i) {
        SavaManager::Write(*slots[i].id, petBagIDs[i]);
    }
    for (size_t i = 0; i < slots.size(); ++i) {
        SavaManager::Write(*slots[i].level, petBagLevels[i]);
    }
    for (size_t i = 0; i < petBag.size() && i < petBagIDs.size(); ++i) {
        Image* slotImage = petBag[i].Get();
        if (!slotImage) continue;
        GameObject* slot = slotImage->gameObject();
        Transform* iconT = slot->transform()->GetChild(0);
        Image* icon = iconT ? iconT->gameObject()->GetComponent<Image>() : nullptr;
        Text* name = TextChild(slot, 1);
        Text* type = TextChild(slot, 2);
        const PetHouse* rec = petBagIDs[i] < 2 ? nullptr : petHouseLoad.Find(petBagIDs[i]);
        if (!rec) {
            if (icon) icon->SetEnabled(false);
            if (name) name->text = "";
            if (type) type->text = "";
        } else {
            if (icon) {
                icon->SetEnabled(true);
                icon->sprite = Resources::LoadSprite(kPetSprites + rec->Anim);
            }
            if (name) name->text = rec->WaeponName;
            if (type) type->text = rec->Type;
        }
        if (Transform* badge = slot->transform()->GetChild(3))
            badge->gameObject()->SetActive(rec &&
                                           static_cast<int>(i) == SaveData::petIDIndexForBag);
    }
    if (Text* t = bagCount.Get())
        t->text = std::to_string(indexBag) + "/" + std::to_string(indexBagMax);
}

void UIPetPanel::BagShowDetailed(int weaponID, int listIndex) {
    if (weaponID < 2) return;
    if (listIndex < 0 || listIndex >= static_cast<int>(petBagLevels.size())) return;
    const PetHouse* rec = petHouseLoad.Find(weaponID);
    if (!rec) return;
    bagIndex = weaponID;
    baglistIndex = listIndex;
    FightEnd();
    SetActive(BagShowPetPanel, true);
    petHouse = *rec;
    if (Image* img = BagWeaponSprite.Get())
        img->sprite = Resources::LoadSprite(kPetSprites + petHouse.Anim);
    SetText(BagWeaponName, petHouse.WaeponName);
    SetText(BagWeaponType, petHouse.Type);
    const int level = SelectedLevel();
    if (Text* t = BagWeaponDet.Get()) {
        t->text = pets::BonusText(petHouse, level);
        t->lineSpacing = 2.f;
    }
    SetText(BagWeaponLevel, "强化等级：" + battle::FormatZero(static_cast<float>(level)));
    ShowPrices(level);
    if (Button* b = Btn_Equipment.Get())
        if (Text* label = TextChild(b->gameObject(), 0))
            label->text = listIndex == SaveData::petIDIndexForBag ? "已出战" : "出战";
}

void UIPetPanel::Equipment() {
    const auto s = static_cast<size_t>(baglistIndex);
    if (baglistIndex < 0 || s >= petBagIDs.size() || petBagIDs[s] < 2) return;
    WriteEquipped(petBagIDs[s], petBagLevels[s], baglistIndex);
    ResumeFight();
    if (PPController* hero = pController.Get()) hero->UpdatePropertyPet();
    // Back to the bag, whose badge now marks the pet that fights.
    SetActive(BagShowPetPanel, false);
    UpdateBag();
    Tip("守护神已出战", kTipSec);
}

void UIPetPanel::RemoveFromBag(int slot) {
    pets::Bag bag = ToBag(petBagIDs, petBagLevels);
    const int equipped = SaveData::petIDIndexForBag;
    const int after = pets::ExileFromBag(bag, slot, equipped);
    petBagIDs.assign(bag.ids.begin(), bag.ids.end());
    petBagLevels.assign(bag.levels.begin(), bag.levels.end());
    if (equipped >= 0 && after < 0) {
        WriteEquipped(pets::kNoPet, 1, -1);
        if (PPController* hero = pController.Get()) hero->UpdatePropertyPet();
    } else if (after != equipped) {
        // The same pet, one slot forward: the hero's stats do not change.
        WriteEquipped(petBagIDs[static_cast<size_t>(after)],
                      petBagLevels[static_cast<size_t>(after)], after);
    }
    indexBag -= 1;
    SavaManager::Write(SaveData::PetBagIndex, indexBag);
}

void UIPetPanel::Exile() {
    const int s = baglistIndex;
    // Only a pet the bag holds can leave it: a second press on a page that
    // still shows an exiled pet must not take its successor or break the count.
    SetActive(BagShowPetPanel, false);
    if (s < 0 || s >= indexBag || petBagIDs[static_cast<size_t>(s)] < 2) return;
    RemoveFromBag(s);
    Tip("守护神已放逐", kTipSec);
    ResumeFight();
    UpdateBag();
}

void UIPetPanel::UpdateBagForPlayer() {
    if (baglistIndex != SaveData::petIDIndexForBag) return;
    SavaManager::Write(SaveData::petIDLevel, petBagLevels[static_cast<size_t>(baglistIndex)]);
    if (PPController* hero = pController.Get()) hero->UpdatePropertyPet();
}

// --- summoning ------------------------------------------------------------------

void UIPetPanel::DetectCall() {
    Button* b = callPetBtn.Get();
    if (!b) return;
    const bool usable = SaveData::SoulStone > 1;
    b->SetInteractable(usable);
    if (Outline* o = b->gameObject()->GetComponent<Outline>()) o->SetEnabled(usable);
    const Color c = usable ? Color::White() : Color(0.5f, 0.5f, 0.5f, 1.f);
    Transform* t = b->transform();
    if (Transform* pic = t->GetChild(0))
        if (Image* img = pic->gameObject()->GetComponent<Image>()) img->color = c;
    for (size_t i : {size_t{1}, size_t{2}})
        if (Text* text = TextChild(b->gameObject(), i)) text->color = c;
}

void UIPetPanel::On_CallPet() {
    if (SaveData::SoulStone < pets::kSummonPrice) {
        DetectCall();
        return;
    }
    if (UICoinPanel* coins = UICoinPanel::_instance.Get()) {
        coins->SetSoulStone(-pets::kSummonPrice);
    } else {
        SavaManager::Write(SaveData::SoulStone,
                           SaturatingAdd(SaveData::SoulStone, -pets::kSummonPrice));
    }
    GameEvents::Report(GameEvent::PetSummoned);
    // The battle waits: a mini-game trip at the 30th kill would leave the
    // scene and lose the summoning with its soul stones.
    FightEnd();
    SetActive(callPanel, false);
    SetActive(CallLoading, true);
    isCallLoadingOpen = true;
    callTimer = 0;
    sliderValue = pets::DrawSeconds(pets::kSummonMinSec, pets::kSummonMaxSec);
    if (Slider* s = callSlider.Get()) {
        s->SetMaxValue(static_cast<float>(sliderValue));
        s->SetValue(0);
    }
    DetectCall();
    Play(summonSound.Get());
}

void UIPetPanel::ShowDetailed(int weaponID) {
    FightEnd();
    showPetID = weaponID;
    SetActive(showPetPanel, true);
    if (const PetHouse* rec = petHouseLoad.Find(weaponID)) petHouse = *rec;
    if (Image* img = WeaponSprite.Get()) {
        img->sprite = Resources::LoadSprite(kPetSprites + petHouse.Anim);
        // The reveal: the pet grows out of the light.
        img->transform()->localScale = {0.2f, 0.2f, 1.f};
        DOScale(img->transform(), 1.f, 0.45f);
    }
    SetText(WeaponName, petHouse.WaeponName);
    SetText(WeaponType, petHouse.Type);
    if (Text* t = WeaponDet.Get()) {
        t->text = DetailedToLines(petHouse.Detailed);
        t->lineSpacing = 2.f;
    }
    PlayEffect(revealGlow.Get());
    Play(revealSound.Get());
}

void UIPetPanel::GetPet() {
    if (indexBag >= indexBagMax) {
        Tip("背包内守护神已满", kTipSec);
        return;
    }
    const int s = indexBag;
    pets::Bag bag = ToBag(petBagIDs, petBagLevels);
    pets::TakeIntoBag(bag, s, showPetID);
    petBagIDs.assign(bag.ids.begin(), bag.ids.end());
    petBagLevels.assign(bag.levels.begin(), bag.levels.end());
    const SavedSlot& saved = SavedSlots()[static_cast<size_t>(s)];
    SavaManager::Write(*saved.id, showPetID);
    SavaManager::Write(*saved.level, 1);
    indexBag += 1;
    SavaManager::Write(SaveData::PetBagIndex, indexBag);
    UpdateBag();
    ResumeFight();
    Tip("获取到新守护神", kTipSec);
    SetActive(showPetPanel, false);
    SetActive(FirstPanel, true);
}

void UIPetPanel::GiveUp() {
    Tip("已放弃获取守护神", kTipSec);
    SetActive(showPetPanel, false);
    ResumeFight();
    OpencallPanel();
}

// --- strengthening -----------------------------------------------------------------

int UIPetPanel::SelectedLevel() const {
    if (baglistIndex < 0 || baglistIndex >= static_cast<int>(petBagLevels.size())) return 1;
    return petBagLevels[static_cast<size_t>(baglistIndex)];
}

void UIPetPanel::ShowPrices(int level) {
    const pets::Price p = pets::StrengthenPrice(level);
    const bool diamonds = p.currency == pets::Currency::Diamond;
    ShowPrice(EnhancedDiamond, diamonds, p.single);
    ShowPrice(EnhanceDSoulStone, !diamonds, p.single);
    ShowPrice(EnhancedDiamondTip, diamonds, p.single);
    ShowPrice(EnhanceDSoulStoneTip, !diamonds, p.single);
    if (p.triple > 0) {
        ShowPrice(X3EnhancedDiamond, diamonds, p.triple);
        ShowPrice(X3EnhanceDSoulStone, !diamonds, p.triple);
    }
    if (Button* b = X3EnhancedBtn.Get()) b->gameObject()->SetActive(level <= pets::kTripleMaxLevel);
    const std::string odds = "成功率 " + pets::OddsText(level) + "，" + pets::FailureText(level);
    SetText(enhanceOdds, odds);
    SetText(enhanceOddsTip, odds);
}

bool UIPetPanel::PayStrengthen(int level, bool triple) {
    const pets::Price p = pets::StrengthenPrice(level);
    const int amount = triple ? p.triple : p.single;
    if (amount <= 0) return false;
    const bool diamonds = p.currency == pets::Currency::Diamond;
    const int held = diamonds ? SaveData::Diamond : SaveData::SoulStone;
    if (held < amount) {
        Tip("强化费用不足", kTipSec);
        return false;
    }
    UICoinPanel* coins = UICoinPanel::_instance.Get();
    if (diamonds) {
        if (coins) {
            coins->SetDiamond(-amount);
        } else {
            SavaManager::Write(SaveData::Diamond, SaturatingAdd(SaveData::Diamond, -amount));
        }
    } else if (coins) {
        coins->SetSoulStone(-amount);
    } else {
        SavaManager::Write(SaveData::SoulStone, SaturatingAdd(SaveData::SoulStone, -amount));
    }
    return true;
}

void UIPetPanel::BeginStrengthenProgress() {
    SetActive(BagShowPetPanel, false);
    SetActive(EnhancedPanelTip, false);
    SetActive(EnhancedPanel, true);
    if (Image* img = enhancePetSprite.Get())
        img->sprite = Resources::LoadSprite(kPetSprites + petHouse.Anim);
    EnhancedPanelSliderValue = pets::DrawSeconds(pets::kStrengthenMinSec, pets::kStrengthenMaxSec);
    EnhancedPanelSliderTime = 0;
    if (Slider* s = EnhancedPanelSlider.Get()) {
        s->SetMaxValue(static_cast<float>(EnhancedPanelSliderValue));
        s->SetValue(0);
    }
}

void UIPetPanel::StartStrengthen() {
    if (isEnhancedPanel || X3isEnhancedPanel) return;
    const int level = SelectedLevel();
    if (level >= pets::kTopLevel && !IsActive(EnhancedPanelTip)) {
        // The warning first: from here a failure costs a level, and above 20
        // the pet itself. Its own button, once read, strengthens.
        ShowPrices(level);
        SetActive(EnhancedPanelTip, true);
        return;
    }
    if (!PayStrengthen(level, false)) return;
    BeginStrengthenProgress();
    isEnhancedPanel = true;
}

void UIPetPanel::X3StartStrengthen() {
    if (isEnhancedPanel || X3isEnhancedPanel) return;
    const int level = SelectedLevel();
    if (level >= pets::kTopLevel) return;
    if (!PayStrengthen(level, true)) return;
    BeginStrengthenProgress();
    X3isEnhancedPanel = true;
}

void UIPetPanel::Strengthen(bool issep) {
    if (baglistIndex < 0 || baglistIndex >= static_cast<int>(petBagLevels.size())) return;
    int& level = petBagLevels[static_cast<size_t>(baglistIndex)];
    bool closing = true;
    if (issep) {
        level += 1;
        GameEvents::Report(GameEvent::PetStrengthened);
        Tip("强化成功！！！", kOutcomeTipSec);
        PlayEffect(enhanceGood.Get());
        Play(enhanceGoodSound.Get());
    } else {
        const pets::Outcome o = pets::SingleOutcome(level, pets::DrawStrengthenRoll());
        if (o.success) {
            level = o.level;
            GameEvents::Report(GameEvent::PetStrengthened);
            Tip("强化成功！！！", kOutcomeTipSec);
            PlayEffect(enhanceGood.Get());
            Play(enhanceGoodSound.Get());
        } else {
            PlayEffect(enhanceBad.Get());
            Play(enhanceBadSound.Get());
            switch (o.failure) {
                case pets::Failure::None:
                    Tip("强化失败", kOutcomeTipSec);
                    ResumeFight();
                    closing = false;
                    break;
                case pets::Failure::LoseLevel:
                    level = o.level;
                    Tip("强化失败,守护神等级-1", kOutcomeTipSec);
                    break;
                case pets::Failure::PetDies: {
                    // Only past the warning page, which says so in these words.
                    RemoveFromBag(baglistIndex);
                    GameEvents::Report(GameEvent::PetLost);
                    Tip("守护神已阵亡", kTipSec);
                    Ref<UIPetPanel> self(this);
                    gameObject()->scene()->Invoke(
                        kTipSec,
                        [self] {
                            if (UIPetPanel* p = self.Get())
                                p->Tip("强化失败,守护神阵亡", kOutcomeTipSec);
                        },
                        gameObject());
                    UpdateBag();
                    ResumeFight();
                    closing = false;
                    break;
                }
            }
        }
    }
    if (!closing) return;
    UpdateBagForPlayer();
    UpdateBag();
    ResumeFight();
}

// --- pages and the fight ---------------------------------------------------------

void UIPetPanel::OpencallPanel() {
    SetActive(FirstPanel, false);
    SetActive(callPanel, true);
    DetectCall();
}

void UIPetPanel::OpenPetPanel() {
    SetActive(FirstPanel, false);
    SetActive(BagShowPetPanel, false);
    SetActive(PetPanel, true);
    UpdateBag();
}

void UIPetPanel::OpenFirstPanel() {
    SetActive(PetPanel, false);
    SetActive(callPanel, false);
    SetActive(FirstPanel, true);
    if (Text* t = bagCount.Get())
        t->text = std::to_string(indexBag) + "/" + std::to_string(indexBagMax);
}

void UIPetPanel::CloseBagShowPetPanel() {
    SetActive(EnhancedPanelTip, false);
    SetActive(BagShowPetPanel, false);
    Close();
}

void UIPetPanel::CloseEnhancedPanelTip() {
    SetActive(EnhancedPanelTip, false);
}

void UIPetPanel::CloseUIPetPanel() {
    SetActive(EnhancedPanelTip, false);
    SetActive(BagShowPetPanel, false);
    Close();
    gameObject()->SetActive(false);
}

void UIPetPanel::Close() {
    ResumeFight();
}

void UIPetPanel::FightEnd() {
    if (GameManager* gm = GameManager::_instance.Get()) gm->FightEnd();
}

void UIPetPanel::ResumeFight() {
    // Behind the death panel this does nothing: the game manager keeps a
    // fallen hero's battle paused whoever asks.
    if (GameManager* gm = GameManager::_instance.Get()) gm->FightOpen();
}

void UIPetPanel::Tip(const std::string& text, float sec) {
    if (GameManager* gm = GameManager::_instance.Get())
        gm->TipShow(text, sec);
    else
        Log::Info("pet panel tip: {}", text);
}

void UIPetPanel::PlayEffect(GameObject* effect) {
    if (!effect) return;
    auto* rt = dynamic_cast<RectTransform*>(effect->transform());
    Image* img = effect->GetComponent<Image>();
    DOKill(effect->transform());
    effect->SetActive(true);
    if (rt) {
        rt->localScale = {0.4f, 0.4f, 1.f};
        DOScale(rt, 1.15f, 0.6f);
    }
    if (img) {
        img->color.a = 1.f;
        DOFade(img, 0.f, 1.2f);
    }
}

void UIPetPanel::Play(AudioSource* sound) {
    if (!sound) return;
    sound->SetVolume(SaveData::Sound ? 1.f : 0.f);
    sound->Play();
}
