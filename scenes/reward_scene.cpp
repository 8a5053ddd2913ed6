// The main scene's rewards: the rewarded-video service (`Example`, with its
// status line, the reward caption "Canvas/rew" and the waiting banner), the
// chest timer with its reward panel (`UIPropPanel`) and the flying chest's
// template `RewardObj`, the daily sign-in panel (`SignPanelUI`) with its
// control in the top row, and the diagnostic press probe. The ad slot ids
// come from data/settings/ads.json.

#include <nlohmann/json.hpp>

#include "economy/example.h"
#include "economy/ui_die_panel.h"
#include "economy/ui_prop_panel.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/resources/sprites.h"
#include "engine/resources/templates.h"
#include "engine/resources/text_resources.h"
#include "frame/game_manager.h"
#include "goals/developer_panel.h"
#include "goals/sign_panel_ui.h"
#include "goals/ui_achievement.h"
#include "presentation/flying_treasure.h"
#include "presentation/reward_sin_move.h"
#include "scenes/scenes.h"
#include "scenes/ui_build.h"

using namespace eng;

namespace scenes {
namespace {
const Color kDim = Color(0, 0, 0, 0.6f);
const Color kInk = Color::Bytes(90, 52, 24);  // brown text on parchment

constexpr const char* kAdSettings = "settings/ads";
constexpr Vec2 kRewardCard{620, 460};
constexpr Vec2 kSignCard{660, 480};
constexpr Vec2 kChestSize{132, 120};
constexpr Vec2 kChestGlow{220, 220};

GameManager* Gm(Scene& s) {
    return s.Find("GameManager")->GetComponent<GameManager>();
}

// The flying chest: its glow, the chest itself (which takes the press), and
// the motion. Children are laid out around the centre.
GameObject* BuildChest(Scene& s, Transform* parent) {
    RectTransform* root = Rect(s, "RewardObj", parent, {0.5f, 0.5f}, {0, 0}, kChestSize);
    AddImage(Rect(s, "Glow", root, {0.5f, 0.5f}, {0, 0}, kChestGlow), "UI/chest_glow");
    AddImage(Rect(s, "Chest", root, {0.5f, 0.5f}, {0, 0}, kChestSize), "UI/chest", Color::White(),
             true);
    root->gameObject()->AddComponent<Button>();
    root->gameObject()->AddComponent<RewardSinMove>();
    return root->gameObject();
}

void Title(Scene& s, Transform* card, float y, const std::string& text) {
    RectTransform* ribbon = Rect(s, "Ribbon", card, {0.5f, 1.f}, {0, y}, {440, 92});
    AddImage(ribbon, "UI/ribbon");
    AddText(Rect(s, "Title", ribbon, {0.5f, 0.5f}, {0, 6}, {360, 56}), text, 38, kGold, 3.f);
}

// A button with a small picture left of its label.
Button* IconButton(Scene& s, const std::string& name, Transform* parent, Vec2 pos, Vec2 size,
                   const std::string& sprite, const std::string& icon, const std::string& label) {
    Button* b = MakeButton(s, name, parent, {0.5f, 0.f}, pos, size, sprite, "");
    AddImage(Rect(s, "Icon", b->transform(), {0.f, 0.5f}, {16, 2}, {50, 50}, {0.f, 0.5f}), icon);
    AddText(
        Rect(s, "Text", b->transform(), {0.f, 0.5f}, {66, 0}, {size.x - 76, size.y}, {0.f, 0.5f}),
        label, 26, Color::White(), 2.f);
    return b;
}

Button* CloseControl(Scene& s, const std::string& name, Transform* card, Vec2 size) {
    return MakeButton(s, name, card, {0.5f, 0.5f}, {size.x / 2 - 30, size.y / 2 - 30}, {80, 80},
                      "UI/close", "");
}

void ReadSlots(Example* ex) {
    auto text = Resources::LoadText(kAdSettings);
    if (!text) return;  // LoadText named the path; every video is then refused.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) {
        Log::Error("{}: not a JSON object; no ad slots, videos are refused", kAdSettings);
        return;
    }
    for (auto [key, field] :
         {std::pair{"rewardID", &ex->rewardID}, std::pair{"rewardIDCoin", &ex->rewardIDCoin},
          std::pair{"rewardIDFly", &ex->rewardIDFly}}) {
        if (doc.contains(key) && doc[key].is_string())
            *field = doc[key].get<std::string>();
        else
            Log::Error("{}: no text \"{}\"; that video is refused", kAdSettings, key);
    }
}

void BuildAds(Scene& s, GameManager* gm, Transform* canvas) {
    auto* ex = s.CreateObject("Example")->AddComponent<Example>();
    gm->example = ex;
    ReadSlots(ex);
    // The video's outcomes reach the goals, the sign-in and the death panel
    // through the manager's links, looked up when they happen: each of them
    // may be absent.
    ex->goalReached.Connect([](Example::GoalEvent event) {
        GameManager* m = GameManager::_instance.Get();
        if (UIAchievement* a = m ? m->iAchievement.Get() : nullptr)
            a->AddACCount(event == Example::GoalEvent::DayPlayed ? UIAchievement::AC_LandingDays
                                                                 : UIAchievement::AC_ShowAD,
                          1);
    });
    ex->fiveFoldSignInWatched.Connect([] {
        GameManager* m = GameManager::_instance.Get();
        if (::SignPanelUI* sign = m ? m->SignPanelUI.Get() : nullptr) {
            sign->OnX5SignClick();
            sign->gameObject()->SetActive(false);
        }
    });
    ex->chestVideoWatched.Connect([] {
        if (UIPropPanel* prop = UIPropPanel::_instance.Get()) prop->Reward();
    });
    ex->revivalWatched.Connect([] {
        GameManager* m = GameManager::_instance.Get();
        if (GameObject* die = m ? m->diePanel.Get() : nullptr)
            if (UIDiePanel* panel = die->GetComponent<UIDiePanel>()) panel->On_Relive();
    });
    s.CreateObject("FlyingTreasure")->AddComponent<FlyingTreasure>();

    // The caption of the last video reward and the service's status line,
    // small at the bottom centre, clear of the menu row and the attack button.
    // They are diagnostics: always written (and logged), drawn only in a
    // developer run, never over a player's battle and panels.
    Text* rew =
        AddText(Rect(s, "rew", canvas, {0.5f, 0.f}, {120, 40}, {360, 30}), "", 22, kGold, 2.f);
    ex->rew = rew;
    ex->information = AddText(Rect(s, "information", canvas, {0.5f, 0.f}, {120, 14}, {520, 24}), "",
                              16, Color(1.f, 1.f, 1.f, 0.55f), 1.f);
    for (Text* caption : {rew, ex->information.Get()})
        if (caption) caption->SetEnabled(goals::DeveloperMode());

    // Shown while a press waits for its video; it takes no presses, so the
    // panel beneath can still be closed.
    RectTransform* wait = Rect(s, "AdWaiting", canvas, {0.5f, 0.5f}, {0, -290}, {520, 80});
    AddImage(wait, "UI/tip_bg");
    AddImage(Rect(s, "Icon", wait, {0.f, 0.5f}, {40, 0}, {56, 56}, {0.f, 0.5f}), "UI/hourglass");
    AddText(Rect(s, "Text", wait, {0.f, 0.5f}, {104, 0}, {380, 60}, {0.f, 0.5f}),
            "视频加载中，请稍候…", 28, Color::White(), 2.f, TextAnchor::MiddleLeft);
    ex->waiting = wait->gameObject();
    wait->gameObject()->SetActive(false);
}

RectTransform* RewardCard(Scene& s, const std::string& name, Transform* parent) {
    RectTransform* card = Rect(s, name, parent, {0.5f, 0.5f}, {0, 0}, kRewardCard);
    AddImage(card, "UI/reward_card", Color::White(), true);
    Title(s, card, -10, "宝箱奖励");
    return card;
}

void BuildPropPanel(Scene& s, Transform* canvas) {
    // The chest layer and the panel: never hidden (its Update is the chest
    // timer), just above the main screen and below every other panel.
    RectTransform* root = FillRect(s, "UIPropPanel", canvas);
    if (GameObject* base = s.Find("Canvas/basePanel"))
        root->SetSiblingIndex(base->transform()->GetSiblingIndex() + 1);
    auto* panel = root->gameObject()->AddComponent<UIPropPanel>();
    panel->RewardObj = "RewardObj";
    panel->rewardUIShow = {Resources::LoadSprite("Coin/diamond"),
                           Resources::LoadSprite("Coin/soulstone"),
                           Resources::LoadSprite("UI/icon_auto")};

    RectTransform* dim = FillRect(s, "rewardPanel", root);
    AddImage(dim, "", kDim, true);
    panel->rewardPanel = dim->gameObject();

    // Page 1: diamonds or soul stones, plain claim or by video.
    RectTransform* p1 = RewardCard(s, "rewardPanel1", dim);
    panel->rewardPanel1 = p1->gameObject();
    AddImage(Rect(s, "Glow", p1, {0.5f, 0.5f}, {0, 40}, {230, 230}), "UI/chest_glow");
    panel->rewardIcon =
        AddImage(Rect(s, "rewardIcon", p1, {0.5f, 0.5f}, {-56, 40}, {120, 120}), "Coin/diamond");
    panel->rewardIcon->preserveAspect = true;
    panel->Tex_rewardCount =
        AddText(Rect(s, "Tex_rewardCount", p1, {0.5f, 0.5f}, {88, 36}, {140, 70}), "+3", 48, kGold,
                3.f, TextAnchor::MiddleLeft);
    AddText(Rect(s, "Hint", p1, {0.5f, 0.5f}, {0, -60}, {520, 36}), "观看视频可获得更多奖励", 24,
            kInk, 0.f);
    panel->receiveBtn = MakeButton(s, "receiveBtn", p1, {0.5f, 0.f}, {-136, 88}, {230, 84},
                                   "UI/button_blue", "领取", 30);
    panel->VideoReceiveBtn = IconButton(s, "VideoReceiveBtn", p1, {136, 88}, {250, 84},
                                        "UI/button_green", "UI/icon_video", "看视频多倍领");
    panel->Close1 = CloseControl(s, "Close1", p1, kRewardCard);
    OnBack(p1->gameObject(), panel->Close1.Get());
    p1->gameObject()->SetActive(false);

    // Page 2: the chest's special reward, by video only.
    RectTransform* p2 = RewardCard(s, "rewardPanel2", dim);
    panel->rewardPanel2 = p2->gameObject();
    AddImage(Rect(s, "Glow", p2, {0.5f, 0.5f}, {0, 44}, {240, 240}), "UI/chest_glow");
    panel->rewardIcon2 =
        AddImage(Rect(s, "rewardIcon2", p2, {0.5f, 0.5f}, {0, 54}, {120, 120}), "UI/icon_auto");
    panel->rewardIcon2->preserveAspect = true;
    panel->Tex_reward = AddText(Rect(s, "Tex_reward", p2, {0.5f, 0.5f}, {0, -32}, {520, 56}),
                                "自动攻击5分钟", 40, kGold, 3.f);
    AddText(Rect(s, "Hint", p2, {0.5f, 0.5f}, {0, -80}, {520, 34}),
            "看完视频即可领取，勇者自动出击", 22, kInk, 0.f);
    panel->giveUpBtn = MakeButton(s, "giveUpBtn", p2, {0.5f, 0.f}, {-136, 88}, {230, 84},
                                  "UI/button_red", "放弃", 30);
    panel->VideoReceiveBtn2 = IconButton(s, "VideoReceiveBtn2", p2, {136, 88}, {250, 84},
                                         "UI/button_green", "UI/icon_video", "看视频领取");
    panel->Close2 = CloseControl(s, "Close2", p2, kRewardCard);
    OnBack(p2->gameObject(), panel->Close2.Get());
    p2->gameObject()->SetActive(false);
    dim->gameObject()->SetActive(false);
}

void BuildSignPanel(Scene& s, GameManager* gm, Transform* canvas) {
    RectTransform* root = FillRect(s, "SignPanelUI", canvas);
    AddImage(root, "", kDim, true);
    auto* panel = root->gameObject()->AddComponent<SignPanelUI>();
    gm->SignPanelUI = panel;
    RectTransform* card = Rect(s, "Card", root, {0.5f, 0.5f}, {0, 0}, kSignCard);
    AddImage(card, "UI/sign_card", Color::White(), true);
    Title(s, card, -10, "每日签到");

    AddImage(Rect(s, "Glow", card, {0.5f, 0.5f}, {-60, 50}, {200, 200}), "UI/chest_glow");
    AddImage(Rect(s, "Diamond", card, {0.5f, 0.5f}, {-60, 50}, {110, 110}), "Coin/diamond");
    AddText(Rect(s, "Amount", card, {0.5f, 0.5f}, {70, 46}, {160, 70}, {0.5f, 0.5f}), "x10", 50,
            kGold, 3.f, TextAnchor::MiddleLeft);
    AddText(Rect(s, "Rule", card, {0.5f, 0.5f}, {0, -40}, {560, 34}),
            "每天可领取一次，领取后飞行宝箱恢复10次", 24, kInk, 0.f);
    AddText(Rect(s, "Rule2", card, {0.5f, 0.5f}, {0, -74}, {560, 30}), "每晚0点刷新", 22, kInk,
            0.f);

    // The claim button: its label is the field reviceText ("领取" or the
    // countdown), over a plate that keeps the countdown readable.
    Button* claim = MakeButton(s, "reviceButton", card, {0.5f, 0.f}, {-140, 92}, {240, 88},
                               "UI/button_gold", "领取", 32);
    panel->reviceButton = claim;
    GameObject* label = claim->transform()->GetChild(0)->gameObject();
    label->name = "reviceText";
    panel->reviceText = label->GetComponent<Text>();
    panel->X5reviceButton = IconButton(s, "X5reviceButton", card, {140, 92}, {260, 88},
                                       "UI/button_green", "UI/icon_video", "看视频领30钻");
    Ref<GameObject> rootRef(root->gameObject());
    panel->X5reviceButton->onClick.AddListener([rootRef] {
        GameManager* g = GameManager::_instance.Get();
        if (Example* ex = g ? g->example.Get() : nullptr) ex->Watch(Example::reLive, rootRef);
    });

    Button* close = CloseControl(s, "CloseSignPanelUI", card, kSignCard);
    OnBack(root->gameObject(), close);
    Ref<SignPanelUI> ref(panel);
    close->onClick.AddListener([ref] {
        if (SignPanelUI* p = ref.Get()) p->ClosePanel();
    });
    Button* open = AddTopButton(s, "OpenSignPanelUI", "UI/icon_sign", "签到");
    open->onClick.AddListener([rootRef] {
        if (GameObject* g = rootRef.Get()) g->SetActive(true);
    });
    root->gameObject()->SetActive(false);
}
}  // namespace

void BuildRewards(Scene& s) {
    Templates::Register("RewardObj", BuildChest);
    GameManager* gm = Gm(s);
    Transform* canvas = s.Find("Canvas")->transform();
    BuildAds(s, gm, canvas);
    BuildPropPanel(s, canvas);
    BuildSignPanel(s, gm, canvas);
}

}  // namespace scenes
