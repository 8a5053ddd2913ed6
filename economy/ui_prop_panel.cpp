/*
 * Counts seconds of fighting, sends out a flying chest when the drawn interval is reached, and
 * pays out what the chest offers. Update advances the saved count and calls SpawnChest, whose
 * button leads to ShowRewardPanel; that pauses the battle and sets rewardType, which NormalReward
 * and Reward later read to choose the payment. A paid claim ends in CloseAllPanel, as do the close
 * and give-up buttons, and there the battle resumes. The video buttons are bound anew for each
 * chest and unbound on closing.
 */
#include "economy/ui_prop_panel.h"

#include "battle/buffer_manager.h"
#include "economy/example.h"
#include "economy/ui_coin_panel.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/resources/templates.h"
#include "engine/ui/rect_transform.h"
#include "frame/base_data.h"
#include "frame/game_events.h"
#include "frame/game_manager.h"
#include "frame/sava_manager.h"
#include "frame/save_data.h"

using namespace eng;

Ref<UIPropPanel> UIPropPanel::_instance;

namespace {
GameManager* Gm() {
    return GameManager::_instance.Get();
}
void ClaimTip(const char* text) {
    if (GameManager* gm = Gm()) gm->TipShow(text, UIPropPanel::kClaimTipSec);
}
}  // namespace

void UIPropPanel::Awake() {
    _instance = this;
}

void UIPropPanel::Start() {
    Rewardtimer = static_cast<float>(Random::Range(kIntervalMinSec, kIntervalEndSec));
    // The listeners capture a Ref and look the panel up at each press, so one that outlives the
    // panel does nothing.
    Ref<UIPropPanel> self(this);
    auto close = [self] {
        if (UIPropPanel* p = self.Get()) p->CloseAllPanel();
    };
    if (Button* b = receiveBtn.Get())
        b->onClick.AddListener([self] {
            if (UIPropPanel* p = self.Get()) p->NormalReward();
        });
    for (Ref<Button>* b : {&Close1, &Close2, &giveUpBtn})
        if (Button* btn = b->Get()) btn->onClick.AddListener(close);
}

void UIPropPanel::Update() {
    if (SaveData::FlyADCount < 1 || !BaseData::isFight) return;
    timer += Time::deltaTime();
    // Frames add up to a full second before anything is saved, so the count is written about once
    // a second and not every frame. With an interval of 300, the chest comes when the saved count
    // reaches 300.
    if (timer < 1.f) return;
    SavaManager::Write(SaveData::FlyADTimer, SaveData::FlyADTimer + 1);
    // "Reached": a saved count already past a freshly drawn interval (it is
    // redrawn at every start) brings the chest at once rather than never.
    if (static_cast<float>(SaveData::FlyADTimer) >= Rewardtimer) {
        SpawnChest();
        Rewardtimer = static_cast<float>(Random::Range(kIntervalMinSec, kIntervalEndSec));
        SavaManager::Write(SaveData::FlyADTimer, 0);
    }
    timer = 0.f;
}

void UIPropPanel::SpawnChest() {
    GameObject* chest = Templates::Instantiate(*gameObject()->scene(), RewardObj, transform());
    if (!chest) return;
    if (auto* rt = dynamic_cast<RectTransform*>(chest->transform())) {
        rt->localScale = {1.f, 1.f, 1.f};
        Vec2 p = rt->anchoredPosition();
        // Only x is replaced; the height comes from the template.
        rt->SetAnchoredPosition({kChestStartX, p.y});
    }
    // Chests fly under the reward panel, which must stay on top of them.
    if (GameObject* panel = rewardPanel.Get()) panel->transform()->SetAsLastSibling();
    if (Button* b = chest->GetComponent<Button>()) {
        Ref<UIPropPanel> self(this);
        Ref<GameObject> chestRef(chest);
        b->onClick.AddListener([self, chestRef] {
            if (UIPropPanel* p = self.Get()) p->ShowRewardPanel(p->Probability(), chestRef);
        });
    }
}

void UIPropPanel::BindVideo(Button* b) {
    if (!b) return;
    // The same buttons serve every chest. Clearing first keeps one listener on each, so a press
    // calls Watch once however often the panel has been opened.
    b->onClick.RemoveAllListeners();
    Ref<GameObject> owner = rewardPanel;
    b->onClick.AddListener([owner] {
        GameManager* gm = Gm();
        if (Example* ex = gm ? gm->example.Get() : nullptr) ex->Watch(Example::FlyAD, owner);
    });
}

void UIPropPanel::ShowRewardPanel(int value, Ref<GameObject> rewardObj) {
    GameManager* gm = Gm();
    Example* ex = gm ? gm->example.Get() : nullptr;
    if (ex) ex->LoadRewardADFlyBox();
    BindVideo(VideoReceiveBtn.Get());
    BindVideo(VideoReceiveBtn2.Get());
    if (gm) gm->FightEnd();
    // The chest is used up by the tap, whatever is claimed or declined afterwards.
    if (GameObject* chest = rewardObj.Get()) chest->scene()->Destroy(chest);

    // With too short an icon list the image keeps its picture, instead of the index running past
    // the end.
    auto icon = [this](Image* img, int i) {
        if (img && i < static_cast<int>(rewardUIShow.size())) img->sprite = rewardUIShow[i];
    };
    auto show = [](Ref<GameObject>& page, bool on) {
        if (GameObject* g = page.Get()) g->SetActive(on);
    };
    if (value == 2) {
        icon(rewardIcon2.Get(), 2);
        show(rewardPanel, true);
        show(rewardPanel1, false);
        show(rewardPanel2, true);
        rewardType = AutoAttack;
        if (Text* t = Tex_reward.Get()) t->text = "自动攻击5分钟";
    } else if (value == 0 || value == 1) {
        icon(rewardIcon.Get(), value);
        show(rewardPanel, true);
        show(rewardPanel1, true);
        show(rewardPanel2, false);
        // This count feeds only the label. NormalReward grants its own constants, 3 diamonds or 1
        // soul stone, so a change here has to be made there too.
        rewardCount = value == 0 ? 3 : 1;
        rewardType = value == 0 ? Diamond : SoulStone;
        if (Text* t = Tex_rewardCount.Get()) t->text = "+" + std::to_string(rewardCount);
    }
    // Any other kind shows nothing more; the battle waits for a close.
}

void UIPropPanel::NormalReward() {
    UICoinPanel* coins = UICoinPanel::_instance.Get();
    // The plain claim pays for these two kinds alone; auto-attack is granted only in Reward.
    if (rewardType == SoulStone || rewardType == Diamond) {
        if (rewardType == SoulStone) {
            if (coins) coins->SetSoulStone(1);
            ClaimTip("宝箱领取，魂石+1");
        } else {
            if (coins) coins->SetDiamond(3);
            ClaimTip("宝箱领取，钻石+3");
        }
        GameEvents::Report(GameEvent::ChestClaimed);
        CloseAllPanel();
    }
    if (GameManager* gm = Gm()) gm->FightOpen();
}

void UIPropPanel::Reward() {
    SavaManager::Write(SaveData::FlyADCount, SaveData::FlyADCount - 1);
    UICoinPanel* coins = UICoinPanel::_instance.Get();
    // The video amounts against the plain ones: 15 diamonds instead of 3, five times as many, and
    // 3 soul stones instead of 1.
    switch (rewardType) {
        case Diamond:
            if (coins) coins->SetDiamond(15);
            ClaimTip("宝箱五倍领取，钻石+15!!!!");
            break;
        case SoulStone:
            if (coins) coins->SetSoulStone(3);
            ClaimTip("宝箱领取，魂石+3");
            break;
        case AutoAttack:
            // The duration of 300 s is the 5 minutes named in the tip below and on the reward
            // page; those texts are fixed and must be changed along with it.
            if (BufferManager* buffs = BufferManager::_instance.Get())
                buffs->OpenBuferr(BufferManager::AutoAttack, 1.f, kAutoAttackSec);
            ClaimTip("宝箱领取,获得自动攻击5分钟!!!!");
            break;
        default:
            if (GameManager* gm = Gm()) gm->FightOpen();
            return;
    }
    GameEvents::Report(GameEvent::ChestClaimed);
    CloseAllPanel();
    if (GameManager* gm = Gm()) gm->FightOpen();
}

void UIPropPanel::CloseAllPanel() {
    // Closing with or without a claim passes through here. Removing the listeners leaves the video
    // buttons dead until ShowRewardPanel binds them for the next chest.
    for (Ref<Button>* b : {&VideoReceiveBtn, &VideoReceiveBtn2})
        if (Button* btn = b->Get()) btn->onClick.RemoveAllListeners();
    for (Ref<GameObject>* g : {&rewardPanel1, &rewardPanel, &rewardPanel2})
        if (GameObject* go = g->Get()) go->SetActive(false);
    if (GameManager* gm = Gm()) {
        if (Example* ex = gm->example.Get()) ex->CancelWatch();
        gm->FightOpen();
    }
}
