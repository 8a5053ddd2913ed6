/*
 * Fills the achievement entries from the table, draws their progress and claim state, and pays
 * claims. Start copies the saved counters into counts, reads the rows and wires the buttons;
 * RefreshProgress redraws from counts, once from Start and again on later openings. AddACCount
 * feeds both counts and the saved values but does not redraw, so a report shows at the next
 * refresh. A press on a claim control goes through Reward, which checks the saved claimed flag and
 * the counter before it pays and sets the flag.
 */
#include "goals/ui_achievement.h"

#include <algorithm>
#include <string>

#include "economy/ui_coin_panel.h"
#include "engine/core/game_object.h"
#include "engine/resources/sprites.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "frame/base_data.h"
#include "frame/game_manager.h"
#include "frame/saturating.h"
#include "frame/sava_manager.h"
#include "frame/save_data.h"
#include "goals/achievement_data.h"

using namespace eng;

namespace {
// Ties a counter kind to its static field in SaveData. `saved` points at the field itself, so
// reading through it gives the current count; null means there is no such kind.
struct Counter {
    int* saved;
    const char* key;
};
Counter CounterOf(UIAchievement::AC_RewardType kind) {
    switch (kind) {
        case UIAchievement::AC_LandingDays:
            return {&SaveData::AC_LandingDays, SaveData::AC_LandingDaysTag};
        case UIAchievement::AC_SpecialRewardGame:
            return {&SaveData::AC_SpecialRewardGame, SaveData::AC_SpecialRewardGameTag};
        case UIAchievement::AC_BeatDeveloper:
            return {&SaveData::AC_BeatDeveloper, SaveData::AC_BeatDeveloperTag};
        case UIAchievement::AC_ShowAD:
            return {&SaveData::AC_ShowAD, SaveData::AC_ShowADTag};
    }
    // Reached by a value outside the enum; callers test `saved` before they use it.
    return {nullptr, nullptr};
}

// The last entry that can be claimed; entry 29 (the headwear) and later ones
// get no claim control.
constexpr int kLastClaimable = 28;
// Entries past this get no progress text.
constexpr int kLastWithProgress = 29;

constexpr const char* kClaimedLabel = "已领取";
constexpr const char* kClaimedSprite = "UI/button_blue";
// A goal reached and not yet claimed stands out in gold; one still to reach
// is dimmed (it can still be pressed, and says why it pays nothing yet).
constexpr const char* kClaimableSprite = "UI/button_gold";
const Color kNotYet{0.55f, 0.55f, 0.55f, 1.f};

// Gives null for a null parent as well as for a missing child, so lookups can be chained:
// Child(Child(entry, 4), 0) is null when the entry has no child 4.
GameObject* Child(GameObject* go, size_t i) {
    if (!go || i >= go->transform()->childCount()) return nullptr;
    return go->transform()->GetChild(i)->gameObject();
}
Text* TextAt(GameObject* go) {
    return go ? go->GetComponent<Text>() : nullptr;
}
void Tip(const std::string& text) {
    if (GameManager* gm = GameManager::_instance.Get()) gm->TipShow(text, 5.f);
}
// Asks the store each time. The panel keeps no claimed flag of its own, so there is nothing to
// bring up to date after a claim.
bool Claimed(int index) {
    return SavaManager::GetBoolSaveData(SaveData::AC_AChieMentTag(index));
}
}  // namespace

// Each test relies on the earlier ones having failed: 12 fails the first and stops at the second,
// 13 goes on to the third. The same index picks the table row, so moving rows across a boundary
// changes which counter they are measured by.
UIAchievement::AC_RewardType UIAchievement::CounterKindOf(int index) {
    if (index <= 6) return AC_LandingDays;
    if (index <= 12) return AC_SpecialRewardGame;
    if (index <= 20) return AC_BeatDeveloper;
    return AC_ShowAD;
}

void UIAchievement::AddACCount(AC_RewardType aC_RewardType, int value) {
    Counter c = CounterOf(aC_RewardType);
    // This also guards counts: a kind outside 0 to 3 has no saved field and would index past the
    // array.
    if (!c.saved) return;
    counts[aC_RewardType] += value;
    SavaManager::Write(*c.saved, SaturatingAdd(*c.saved, value));
}

// A word that matches none of the type names becomes Null, which Start gives no icon or amount and
// Reward does not pay.
UIAchievement::RewardType UIAchievement::GetRewardType(const std::string& nameValue) const {
    if (nameValue == AChieMentTypeName(AChieMentType::Diamond)) return Diamond;
    if (nameValue == AChieMentTypeName(AChieMentType::SoulStone)) return SoulStone;
    if (nameValue == AChieMentTypeName(AChieMentType::Head)) return Head;
    if (nameValue == AChieMentTypeName(AChieMentType::Pet)) return Pet;
    return Null;
}

void UIAchievement::Start() {
    // Assigned, not added: reports made before the first opening are already in the saved values,
    // and adding would count them twice.
    for (int k = 0; k < 4; ++k)
        if (int* saved = CounterOf(static_cast<AC_RewardType>(k)).saved) counts[k] = *saved;
    // The listeners hold a Ref and ask it for the panel at each press, so a press does nothing
    // once Get returns null.
    Ref<UIAchievement> self(this);
    if (Button* b = Next.Get())
        b->onClick.AddListener([self] {
            if (UIAchievement* p = self.Get()) p->NextUpdatePage();
        });
    if (Button* b = Before.Get())
        b->onClick.AddListener([self] {
            if (UIAchievement* p = self.Get()) p->BeforeUpdatePage();
        });
    enemyWarehouseLoad.Init();

    // The scene sizes the lists; a short list would be a fault of the scene,
    // and is grown rather than read past its end.
    const size_t n = Achievements.size();
    // Only ever grows the lists; values the scene set stay until a table row overwrites them.
    if (RewardRequires.size() < n) RewardRequires.resize(n, 0);
    if (Rewards.size() < n) Rewards.resize(n, 0);
    if (rewardTypes.size() < n) rewardTypes.resize(n, Null);
    for (size_t i = 0; i < n; ++i) {
        const int index = static_cast<int>(i);
        GameObject* entry = Achievements[i].Get();
        const CumulativeAchievements* row = enemyWarehouseLoad.Find(index);
        // Skipping leaves the entry as the scene made it. In a list grown just above, that means 0
        // required, 0 paid and kind Null.
        if (!entry || !row) continue;  // Find has logged the missing row
        rewardTypes[i] = GetRewardType(row->RewardType);
        RewardRequires[i] = row->RewardRequire;
        Rewards[i] = row->Reward;
        if (Text* t = TextAt(Child(entry, 0))) t->text = row->Introduce;
        GameObject* icon = Child(entry, 1);
        Text* amount = TextAt(Child(icon, 0));
        // Only the two currencies take their icon, outline colour and amount from here; Head, Pet
        // and Null entries keep what the scene shows.
        if (rewardTypes[i] == SoulStone || rewardTypes[i] == Diamond) {
            const bool stone = rewardTypes[i] == SoulStone;
            const size_t which = stone ? 1 : 0;
            if (Image* img = icon ? icon->GetComponent<Image>() : nullptr)
                if (which < rewardIcon.size()) img->sprite = rewardIcon[which];
            if (amount) {
                if (auto* o = amount->gameObject()->GetComponent<Outline>())
                    o->effectColor = stone ? BaseData::RedColorDiaTex : BaseData::BlueColorDiaTex;
                amount->text = std::to_string(Rewards[i]);
            }
        }
        // RefreshProgress draws the claim state of entries 0 to 28 only; this call also covers a
        // flag set for a later entry.
        if (Claimed(index)) ShowClaimed(index);
    }
    RefreshProgress();
    AddListenerInit();
    // Set last, so that OnEnable refreshes only once counts and requirements are loaded.
    m_setUp = true;
}

// The FightEnd here is matched by the FightOpen in Close; hiding the object in another way would
// skip that call.
void UIAchievement::OnEnable() {
    if (GameManager* gm = GameManager::_instance.Get()) gm->FightEnd();
    // Players expect an open panel to show today's counts; the first opening
    // is covered by Start, which runs right after this.
    if (m_setUp) RefreshProgress();
}

void UIAchievement::Close() {
    gameObject()->SetActive(false);
    if (GameManager* gm = GameManager::_instance.Get()) gm->FightOpen();
}

// With 3 of 5 the text is "(3/5)", the bar 0.6 full and the control dimmed. With 7 of 5 the text
// is "(7/5)", the bar stops at 1 and the control is gold. A requirement of 0 or less shows a full
// bar, which also avoids dividing by zero.
void UIAchievement::RefreshProgress() {
    const size_t n = std::min(Achievements.size(), RewardRequires.size());
    for (size_t i = 0; i < n && static_cast<int>(i) <= kLastWithProgress; ++i) {
        GameObject* entry = Achievements[i].Get();
        if (!entry) continue;
        const int have = counts[CounterKindOf(static_cast<int>(i))];
        const int need = RewardRequires[i];
        if (Text* t = TextAt(Child(entry, 3)))
            t->text = "(" + std::to_string(have) + "/" + std::to_string(need) + ")";
        // Child 4, when the scene gives one, is the progress bar: its child
        // 0 the fill.
        if (GameObject* fill = Child(Child(entry, 4), 0))
            if (Image* img = fill->GetComponent<Image>())
                img->fillAmount =
                    need > 0
                        ? std::clamp(static_cast<float>(have) / static_cast<float>(need), 0.f, 1.f)
                        : 1.f;
        if (static_cast<int>(i) <= kLastClaimable)
            ShowClaimState(static_cast<int>(i), have >= need);
    }
}

// The claimed flag outranks the count, so a paid entry keeps its claimed look whatever `reached`
// says. Changes only the look: a dimmed control still takes presses, and Reward decides.
void UIAchievement::ShowClaimState(int index, bool reached) {
    if (index < 0 || static_cast<size_t>(index) >= Achievements.size()) return;
    if (Claimed(index)) {
        ShowClaimed(index);
        return;
    }
    GameObject* control = Child(Achievements[static_cast<size_t>(index)].Get(), 2);
    const Color tint = reached ? Color::White() : kNotYet;
    if (Image* img = control ? control->GetComponent<Image>() : nullptr) {
        img->sprite = Resources::LoadSprite(kClaimableSprite);
        img->color = tint;
    }
    if (Text* label = TextAt(Child(control, 0))) label->color = tint;
}

void UIAchievement::AddListenerInit() {
    Ref<UIAchievement> self(this);
    // The + 1 turns the last index into a count: 28 gives at most 29 controls, entries 0 to 28.
    const size_t n = std::min(Achievements.size(), static_cast<size_t>(kLastClaimable + 1));
    for (size_t i = 0; i < n; ++i) {
        GameObject* control = Child(Achievements[i].Get(), 2);
        if (!control) continue;
        Button* b = control->GetComponent<Button>();
        // A control the scene made without a Button gets one here, so it can be pressed all the
        // same.
        if (!b) b = control->AddComponent<Button>();
        const int index = static_cast<int>(i);
        // The lists are read at click time, as the claim should see them.
        b->onClick.AddListener([self, index] {
            UIAchievement* p = self.Get();
            if (!p || index >= static_cast<int>(p->Rewards.size()) ||
                index >= static_cast<int>(p->rewardTypes.size()))
                return;
            p->Reward(p->Rewards[index], p->rewardTypes[index], index);
        });
    }
}

// Every refusal returns before any diamonds are paid. The kind is tested first, so a press on an
// entry of another kind passes without a tip. For entry 8 with 4 trips counted and 5 required, the
// second tip appears and nothing is saved.
void UIAchievement::Reward(int rewardCount, RewardType rewardType, int index) {
    const CumulativeAchievements* row = enemyWarehouseLoad.Find(index);
    if (!row) return;
    enemyWarehouse = *row;
    if (rewardType != Diamond) return;
    if (Claimed(index)) {
        Tip("该奖励已被领取");
        return;
    }
    if (counts[CounterKindOf(index)] < enemyWarehouse.RewardRequire) {
        Tip("未达到领取条件");
        return;
    }
    if (UICoinPanel* coins = UICoinPanel::_instance.Get()) coins->SetDiamond(rewardCount);
    Tip("成就领取，钻石+" + std::to_string(rewardCount));
    // This flag makes the reward a one-time one: the next press stops at the Claimed test above.
    SavaManager::SetSaveData(SaveData::AC_AChieMentTag(index), 1);
    ShowClaimed(index);
}

// Paints the claimed look without checking the flag, so callers do that first. The colours go back
// to white because ShowClaimState may have dimmed the control before the goal was reached.
void UIAchievement::ShowClaimed(int index) {
    if (index < 0 || static_cast<size_t>(index) >= Achievements.size()) return;
    GameObject* control = Child(Achievements[static_cast<size_t>(index)].Get(), 2);
    if (Text* label = TextAt(Child(control, 0))) {
        label->text = kClaimedLabel;
        label->color = Color::White();
    }
    if (Image* img = control ? control->GetComponent<Image>() : nullptr) {
        img->sprite = Resources::LoadSprite(kClaimedSprite);
        img->color = Color::White();
    }
}

// May step past the last page; ShowPage brings the number back into range, so a press on page 3 of
// 3 shows page 3 again.
void UIAchievement::NextUpdatePage() {
    ++pageCount;
    ShowPage();
}

void UIAchievement::BeforeUpdatePage() {
    --pageCount;
    ShowPage();
}

// Clamps pageCount first, then hides every page and shows one. Pages count from 1 and pageObjs
// from 0: stepping back from page 1 gives 0, which becomes 1 and shows pageObjs[0].
void UIAchievement::ShowPage() {
    if (pageCount <= 0) pageCount = 1;
    if (pageCount > maxPageCount) pageCount = maxPageCount;
    for (auto& p : pageObjs)
        if (GameObject* go = p.Get()) go->SetActive(false);
    const size_t shown = static_cast<size_t>(pageCount - 1);
    if (shown < pageObjs.size())
        if (GameObject* go = pageObjs[shown].Get()) go->SetActive(true);
    // The indicator's total is fixed text.
    if (Text* t = page.Get()) t->text = std::to_string(pageCount) + "/3";
}
