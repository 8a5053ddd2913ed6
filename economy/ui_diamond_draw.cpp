/*
 * Runs a prize wheel paid for with diamonds. Lottery takes the payment and picks the winning cell
 * at once; Update then only walks the highlight towards it, and on the last step hands that cell's
 * code to ApplyOutcome. The isLottery flag links the two: it blocks a second draw and lets Update
 * run. Outcomes reach the rest of the game through the coin panel, the hero, the buff manager and
 * the game manager, followed by an event and a sound. Enabling the panel stops the battle, and
 * CloseAllWindows resumes it.
 */
#include "economy/ui_diamond_draw.h"

#include <fmt/format.h>

#include "battle/buffer_manager.h"
#include "battle/pp_controller.h"
#include "economy/draw_rules.h"
#include "economy/ui_coin_panel.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/resources/sprites.h"
#include "engine/ui/grey.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "frame/game_events.h"
#include "frame/game_manager.h"
#include "frame/save_data.h"
#include "frame/saved_fields.h"

using namespace eng;

namespace {
// Returns null for a null object, a missing child or a child without the component, so callers
// need just one test.
template <class T>
T* ChildComponent(GameObject* go, size_t index) {
    if (!go) return nullptr;
    Transform* c = go->transform()->GetChild(index);
    return c ? c->gameObject()->GetComponent<T>() : nullptr;
}

// Codes count from 1: code 3 reads list[2], while 0 or a code past the end gives the shared empty
// string. The result is a reference into the list, so it must not outlive a change to that list.
const std::string& At(const std::vector<std::string>& list, int code) {
    static const std::string kNone;
    return code >= 1 && code <= static_cast<int>(list.size()) ? list[static_cast<size_t>(code - 1)]
                                                              : kNone;
}

GameManager* Gm() {
    return GameManager::_instance.Get();
}

}  // namespace

void UIDiamondDraw::OnEnable() {
    if (GameManager* gm = Gm()) gm->FightEnd();
    Init();
    UpdatePanel();
    if (GameObject* o = oddsPanel.Get()) o->SetActive(false);
}

// The listeners hold a Ref and test it on each click instead of capturing the bare pointer, so a
// click after the panel is gone does nothing.
void UIDiamondDraw::Start() {
    if (GameManager* gm = Gm()) gm->FightEnd();
    Ref<UIDiamondDraw> self(this);
    if (Button* b = LotteryBtn.Get())
        b->onClick.AddListener([self] {
            if (UIDiamondDraw* p = self.Get()) p->Lottery();
        });
    if (Button* b = CloseBtn.Get())
        b->onClick.AddListener([self] {
            if (UIDiamondDraw* p = self.Get()) p->CloseAllWindows();
        });
    Init();
}

// Runs on every enable as well as at start, so edits made to the table's built-in range are
// overwritten at the next opening. The vector is only ever grown here; entries past the built-in
// table stay as they were.
void UIDiamondDraw::Init() {
    if (drawIntValue.size() < draw::kBuiltInTable.size())
        drawIntValue.resize(draw::kBuiltInTable.size());
    std::copy(draw::kBuiltInTable.begin(), draw::kBuiltInTable.end(), drawIntValue.begin());
    for (size_t i = 0; i < drawIntValue.size() && i < drawLists.size(); ++i) {
        GameObject* cell = drawLists[i].Get();
        const int code = drawIntValue[i];
        if (Text* label = ChildComponent<Text>(cell, 0)) label->text = At(drawStringTex, code);
        if (Image* icon = ChildComponent<Image>(cell, 1)) {
            const std::string& path = At(drawIconTex, code);
            // A code without a picture clears the sprite and disables the image, so no earlier
            // picture stays on the cell.
            icon->sprite = path.empty() ? nullptr : Resources::LoadSprite(path);
            icon->SetEnabled(!path.empty());
        }
    }
}

void UIDiamondDraw::UpdatePanel() {
    const bool canDraw = SaveData::Diamond > 0;
    if (Button* b = LotteryBtn.Get()) b->gameObject()->SetActive(canDraw);
    if (GameObject* e = LotteryBtnError.Get()) e->SetActive(!canDraw);
    ShowDiamonds();
}

void UIDiamondDraw::ShowDiamonds() {
    if (Text* t = diamondText.Get()) t->text = fmt::format("拥有 {}", SaveData::Diamond);
}

// An empty wheel is refused too, because the random pick would have no cell to choose and Update
// would divide by zero when wrapping the index.
void UIDiamondDraw::Lottery() {
    // The button is hidden without diamonds and greyed while the wheel runs;
    // a call past either would be a free or a doubled draw.
    if (isLottery || SaveData::Diamond <= 0 || drawLists.empty()) return;
    // Paid before ShowDiamonds, which reads the saved balance that SetDiamond writes.
    if (UICoinPanel* coins = UICoinPanel::_instance.Get()) coins->SetDiamond(-1);
    ShowDiamonds();
    // Every step lengthens this interval, so it has to return to its starting value for each draw.
    drawsTimer = draw::kFirstStepSec;
    index = 0;
    endTime = 0;
    // The result is fixed here, before the wheel moves. The upper bound is exclusive, which keeps
    // the value a valid cell index.
    endValue = Random::Range(0, static_cast<int>(drawLists.size()));
    if (Button* b = LotteryBtn.Get()) SetGreyed(b->gameObject(), true);
    if (Button* c = CloseBtn.Get()) c->gameObject()->SetActive(false);
    isLottery = true;
    UpdateSelecetImage();
}

void UIDiamondDraw::Update() {
    if (!isLottery) return;
    timer += Time::deltaTime();
    if (timer < drawsTimer) return;
    ++endTime;
    // The interval grows by a fixed amount, so step n waits kFirstStepSec plus n - 1 growths.
    // Since timer restarts from 0 after a step, a long frame still moves the highlight only once.
    drawsTimer += draw::kStepGrowthSec;
    index = (index + 1) % static_cast<int>(drawLists.size());
    // The highlight starts on cell 0 and wraps, so it rests on the winner when the step count is
    // whole turns plus endValue: with 16 cells and winner 3, step 19 ends on 19 % 16 = 3.
    if (endTime >= draw::StepsFor(endValue)) {
        const size_t cell = static_cast<size_t>(endValue);
        // A cell without a table entry passes 0, which has no case in ApplyOutcome and so gives no
        // prize, event or sound.
        ApplyOutcome(cell < drawIntValue.size() ? drawIntValue[cell] : 0);
        if (Button* b = LotteryBtn.Get()) SetGreyed(b->gameObject(), false);
        if (Button* c = CloseBtn.Get()) c->gameObject()->SetActive(true);
        // Must follow ApplyOutcome, so that a diamond just won or the last one spent decides which
        // button is shown.
        UpdatePanel();
        isLottery = false;
    } else {
        PlayEffect(tickSound);
    }
    UpdateSelecetImage();
    timer = 0;
}

void UIDiamondDraw::UpdateSelecetImage() {
    GameObject* hl = seleteImage.Get();
    if (!hl || index < 0 || index >= static_cast<int>(drawLists.size())) return;
    GameObject* cell = drawLists[static_cast<size_t>(index)].Get();
    if (!cell) return;
    // Passing false keeps the local values instead of the world position; the full-stretch anchors
    // and zero offsets then make the highlight fill the cell, whatever its size.
    hl->transform()->SetParent(cell->transform(), false);
    if (hl->transform()->IsRect()) {
        auto* rt = static_cast<RectTransform*>(hl->transform());
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
    }
}

// This is the counterpart of the FightEnd in OnEnable. The class has no OnDisable, so hiding the
// panel by another route does not resume the battle.
void UIDiamondDraw::CloseAllWindows() {
    gameObject()->SetActive(false);
    if (GameManager* gm = Gm()) gm->FightOpen();
}

void UIDiamondDraw::Tip(const std::string& text) {
    if (GameManager* gm = Gm()) gm->TipShow(text, draw::kTipSec);
}

// The coin balance is read once up front, so amounts are computed from the state before the prize.
// The gain and loss flags are set from the code but may be corrected by a case; after the switch
// they choose the events and the one sound.
void UIDiamondDraw::ApplyOutcome(int code) {
    UICoinPanel* coins = UICoinPanel::_instance.Get();
    const int balance = SaveData::Coin;
    bool gain = draw::IsGain(code);
    bool loss = draw::IsLoss(code);
    switch (code) {
        case draw::kKillReward:
            if (BufferManager* b = BufferManager::_instance.Get())
                b->OpenBuferr(BufferManager::KillReward, draw::kKillRewardFactor, draw::kBuffSec);
            Tip(fmt::format("赏金猎人--击杀怪物金币数量掉落增加{}倍！持续{}秒",
                            static_cast<int>(draw::kKillRewardFactor),
                            static_cast<int>(draw::kBuffSec)));
            break;
        case draw::kCoinPercent: {
            // The integer range excludes its upper end, so 1 is added to let kPercentMax come up.
            // The other amount rolls below do the same.
            const int p = Random::Range(draw::kPercentMin, draw::kPercentMax + 1);
            Tsvalue = static_cast<float>(p);
            // The capped amount goes to both SetCoin and the tip, so the two name the same number.
            const int a = draw::CappedGain(balance, draw::PercentOf(p, balance));
            if (coins) coins->SetCoin(a);
            Tip(fmt::format("金币增加{}", a));
            break;
        }
        case draw::kCoinHalf: {
            const int h = draw::HalfOf(balance);
            // Nothing to take from an empty purse: no "+0" coin effect.
            if (coins && h > 0) coins->SetCoin(-h);
            Tip(fmt::format("难受！金币减半，{}", -h));
            break;
        }
        case draw::kCoinGain: {
            const int n = Random::Range(draw::kCoinMin, draw::kCoinMax + 1);
            Tsvalue = static_cast<float>(n);
            const int a = draw::CappedGain(balance, n);
            if (coins) coins->SetCoin(a);
            Tip(fmt::format("金币增加{}", a));
            break;
        }
        case draw::kFullHealth:
            if (PPController* hero = pController.Get()) hero->HpRestore(1.f, true);
            Tip("血量恢复到满！");
            break;
        case draw::kDiamondGain: {
            const int n = Random::Range(draw::kDiamondMin, draw::kDiamondMax + 1);
            Tsvalue = static_cast<float>(n);
            if (coins) coins->SetDiamond(n);
            Tip(fmt::format("钻石增加{}颗", n));
            break;
        }
        case draw::kCoinDouble:
            // Coins have no floor at 0, and doubling a negative balance would deepen it: at -50
            // the amount passed on is 0, at 300 it is 300.
            if (coins) coins->SetCoin(draw::CappedGain(balance, std::max(0, balance)));
            Tip("大满贯！现有金币翻倍！！！");
            break;
        case draw::kNothing:
            Tip("什么都没有发生");
            break;
        case draw::kEnemyAttackUp:
            if (BufferManager* b = BufferManager::_instance.Get())
                b->OpenBuferr(BufferManager::EnemyAttackUp, draw::kEnemyAttackFactor,
                              draw::kBuffSec);
            // The minute is fixed text here, unlike the bounty tip, which formats kBuffSec; a
            // change of that constant needs this string changed as well.
            Tip("敌人攻击力翻倍，持续1分钟");
            break;
        case draw::kRepairOne: {
            // Both arrays are read with the same r, so their order must match, and a further piece
            // also needs the bound of the roll raised.
            static const char* kPieces[] = {"Weapon", "Armor", "Head"};
            static const char* kTips[] = {"武器已被修理", "防具已被修理", "头饰已被修理"};
            const int r = Random::Range(0, 3);
            if (PPController* hero = pController.Get()) hero->Repair(kPieces[r]);
            Tip(kTips[r]);
            break;
        }
        case draw::kPotionGain:
            if (GameManager* gm = Gm()) gm->AddHpRestore(draw::kPotionsGiven);
            Tip(fmt::format("恢复药剂增加{}瓶", draw::kPotionsGiven));
            break;
        case draw::kPotionLoss:
            // A potion count below zero would be a debt the bar cannot show.
            if (SaveData::HpRestore > 0) {
                if (GameManager* gm = Gm()) gm->AddHpRestore(-draw::kPotionsTaken);
                Tip(fmt::format("恢复药剂丢失{}瓶", draw::kPotionsTaken));
            } else {
                // Cleared because nothing was taken: no DrawLost is reported and the losing sound
                // stays silent.
                loss = false;
                Tip("什么都没有发生");
            }
            break;
        default:
            // Returning here skips the reports and sounds below, so an unknown code does not count
            // as a draw.
            return;
    }
    GameEvents::Report(GameEvent::Drew);
    if (gain) GameEvents::Report(GameEvent::DrawGained);
    if (loss) GameEvents::Report(GameEvent::DrawLost);
    if (gain)
        PlayEffect(winSound);
    else if (loss)
        PlayEffect(loseSound);
    else
        PlayEffect(nothingSound);
}

void UIDiamondDraw::OpenOdds() {
    // Only cells that have both an object and a code are counted, as these are the ones that can
    // win a prize. Their number is also the denominator: an outcome on 2 of 16 cells reads "2/16".
    std::vector<int> cells(
        drawIntValue.begin(),
        drawIntValue.begin() + static_cast<long>(std::min(drawIntValue.size(), drawLists.size())));
    const std::vector<draw::Odds> odds = draw::OddsOf(cells);
    for (size_t i = 0; i < oddsRows.size(); ++i) {
        GameObject* row = oddsRows[i].Get();
        if (!row) continue;
        const bool used = i < odds.size();
        row->SetActive(used);
        if (!used) continue;
        const draw::Odds& o = odds[i];
        // Rows are stacked downwards from 0: with a step of 48, row 2 sits at -96.
        if (row->transform()->IsRect())
            static_cast<RectTransform*>(row->transform())
                ->SetAnchoredPosition({0, -oddsRowStep * static_cast<float>(i)});
        if (Image* icon = ChildComponent<Image>(row, 0)) {
            const std::string& path = At(drawIconTex, o.code);
            icon->sprite = path.empty() ? nullptr : Resources::LoadSprite(path);
            icon->SetEnabled(!path.empty());
        }
        if (Text* t = ChildComponent<Text>(row, 1)) t->text = At(drawStringTex, o.code);
        if (Text* t = ChildComponent<Text>(row, 2)) t->text = At(drawDescTex, o.code);
        if (Text* t = ChildComponent<Text>(row, 3))
            t->text = fmt::format("{}/{}", o.cells, cells.size());
    }
    if (GameObject* p = oddsPanel.Get()) p->SetActive(true);
}

void UIDiamondDraw::CloseOdds() {
    if (GameObject* p = oddsPanel.Get()) p->SetActive(false);
}

void UIDiamondDraw::PlayEffect(const Ref<AudioSource>& source) {
    AudioSource* s = source.Get();
    if (!s) return;
    // Set at each play, so a changed sound setting takes effect with the next effect; with sound
    // off the source still plays, at zero volume.
    s->SetVolume(SaveData::Sound ? 1.f : 0.f);
    s->Play();
}
