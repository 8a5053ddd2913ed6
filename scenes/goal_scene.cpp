// The goals of the main scene: the achievements panel with its thirty
// entries on three pages, the player's own panel (sound switches, profile
// time, gift codes, decrypt tool) and, in developer runs only, the developer
// shortcuts inside it. Both panels are modal cards under "Canvas", built
// hidden and opened from the main screen's top row. The gift-code lists and
// the decrypt key come from data/settings/.

#include <filesystem>
#include <string>

#include "battle/pp_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_store.h"
#include "engine/resources/sprites.h"
#include "engine/ui/input_field.h"
#include "engine/ui/outline.h"
#include "frame/game_manager.h"
#include "frame/lifetime_stats.h"
#include "frame/save_transfer.h"
#include "goals/achievement_data.h"
#include "goals/developer_panel.h"
#include "goals/redeem_codes.h"
#include "goals/ui_achievement.h"
#include "goals/ui_save_panel.h"
#include "goals/ui_user_panel.h"
#include "scenes/scenes.h"
#include "scenes/ui_build.h"

using namespace eng;

namespace scenes {
namespace {
const Color kDim = Color(0, 0, 0, 0.6f);
const Color kInk = Color::Bytes(90, 52, 24);  // brown text on parchment
const Color kErrorRed = Color::Bytes(200, 48, 40);

// Achievements: ten entries a page, two columns of five.
constexpr int kEntries = static_cast<int>(kAchievementList.size());
// The page loop builds kPages * kPerPage entries, while the reward arrays are sized by kEntries
// from kAchievementList. The two agree only while the list holds 3 * 10 = 30 goals, so a longer or
// shorter list needs these constants changed with it, and the "1/3" page label too.
constexpr int kPerPage = 10;
constexpr int kPages = 3;
constexpr Vec2 kGoalCard{1180, 680};
constexpr Vec2 kEntrySize{530, 86};
// Half the distance between the column centres: 2 * 272 - 530 leaves a gap of 14 between the two
// entries of a row.
constexpr float kColumnX = 272.f;
constexpr float kFirstRowY = 214.f;
// An entry is 86 high, so rows stand 8 apart. The fifth row is centred at 214 - 4 * 94 = -162 and
// ends at -205, just above the page buttons, whose top edge is at -250 + 37 = -213.
constexpr float kRowStep = 94.f;

constexpr Vec2 kUserCard{840, 580};
// The pages of the user card cover its parchment (inside the wooden frame).
constexpr Vec2 kUserPage{760, 486};
// Measured from the card's centre, a page spans -386 to 374 across and -239 to 247 up. The
// positions of everything placed on a page are relative to the page, so they shift with this
// offset.
constexpr Vec2 kUserPagePos{-6, 4};
// Enough for a Base64 text of a few sentences.
constexpr int kFieldLimit = 512;

// Makes the full-screen root of a modal panel. The last argument of AddImage lets the dimming take
// presses, so the main screen under an open panel does not react. The returned object is the one
// the top button shows.
GameObject* Dimmed(Scene& s, const std::string& name, Transform* canvas) {
    RectTransform* root = FillRect(s, name, canvas);
    AddImage(root, "", kDim, true);
    return root->gameObject();
}

// Places the ribbon by its centre, y units above the card's centre. With 318 on the 680 high goal
// card, the ribbon reaches from 272 to 364 and so sticks out 24 over the card's top edge at 340.
void Title(Scene& s, Transform* card, float y, const std::string& text) {
    RectTransform* ribbon = Rect(s, "Ribbon", card, {0.5f, 0.5f}, {0, y}, {440, 92});
    AddImage(ribbon, "UI/ribbon");
    AddText(Rect(s, "Title", ribbon, {0.5f, 0.5f}, {0, 6}, {360, 56}), text, 40, kGold, 3.f);
}

// One achievement entry: the children in the order the panel reads them.
GameObject* Entry(Scene& s, int i, Transform* pageT, Vec2 pos) {
    // The child numbers below come from the order of creation, so a new decoration belongs after
    // the bar. Put in earlier, it would shift the numbers by which the panel finds the text, icon,
    // control and progress.
    RectTransform* e =
        Rect(s, "Achievements" + std::to_string(i), pageT, {0.5f, 0.5f}, pos, kEntrySize);
    AddImage(e, "UI/goal_entry");
    // 0: the text.
    AddText(Rect(s, "Introduce", e, {0.f, 0.5f}, {24, 17}, {270, 36}, {0.f, 0.5f}), "", 26, kInk,
            0.f, TextAnchor::MiddleLeft);
    // 1: the reward icon, its child 0 the amount (outlined in the kind's tint).
    // The amount sits under the icon, inside the entry's frame.
    RectTransform* icon = Rect(s, "Icon", e, {1.f, 0.5f}, {-196, 12}, {50, 50});
    AddImage(icon, "Coin/diamond")->preserveAspect = true;
    AddText(Rect(s, "Amount", icon, {0.5f, 0.f}, {0, -4}, {70, 26}), "", 22,
            Color::Bytes(24, 64, 140), 2.f);
    // 2: the claim control (entries 0-28), its child 0 the label.
    if (i < 29) {
        MakeButton(s, "Reward", e, {1.f, 0.5f}, {-80, 0}, {132, 66}, "UI/button_gold", "领取", 26);
    } else {
        // The last goal pays a headwear the game does not hand out here: a
        // plain plaque, no control.
        RectTransform* plaque = Rect(s, "Reward", e, {1.f, 0.5f}, {-80, 0}, {132, 66});
        // The plaque takes the name, place and size of the claim button and also has its label as
        // child 0, so entry 29 keeps the same child layout as the others although nothing on it
        // can be pressed.
        AddImage(plaque, "UI/button_blue", Color(0.75f, 0.75f, 0.75f, 1.f));
        AddText(FillRect(s, "Text", plaque), "敬请期待", 22, Color::White(), 2.f);
        // The icon already exists as child 1, so only its picture is replaced; a second icon
        // object would move the children after it.
        icon->gameObject()->GetComponent<Image>()->sprite =
            Resources::LoadSprite("HeadAnim/HeadSprites/HeroHelmet");
    }
    // 3: the progress "(n/m)".
    AddText(Rect(s, "Progress", e, {0.f, 0.5f}, {238, -20}, {120, 28}, {0.f, 0.5f}), "", 22, kInk,
            0.f, TextAnchor::MiddleLeft);
    // 4: the progress bar, its child 0 the fill.
    RectTransform* bar = Rect(s, "Bar", e, {0.f, 0.5f}, {24, -20}, {206, 22}, {0.f, 0.5f});
    AddImage(bar, "UI/bar_bg");
    RectTransform* fill = FillRect(s, "Fill", bar);
    // Offsets are counted from the parent's corners, so the lower left one is positive and the
    // upper right one negative. This leaves a border of 4 on each side: in the 206 by 22 bar the
    // fill is 198 by 14. Progress is shown through fillAmount, from 0 to 1, and not by resizing
    // this rectangle.
    fill->SetOffsetMin({4, 4});
    fill->SetOffsetMax({-4, -4});
    AddImage(fill, "UI/bar_fill")->fillAmount = 0.f;
    return e->gameObject();
}

// Builds the achievements panel in the order its parts depend on each other: the component first,
// so the game manager and the event can point to it, then the pages with their entries, the arrays
// that run parallel to them, and the page controls. The root is switched off at the end and comes
// back through the top button.
void BuildAchievements(Scene& s, GameManager* gm, Transform* canvas) {
    GameObject* root = Dimmed(s, "UIAchievement", canvas);
    auto* panel = root->AddComponent<UIAchievement>();
    gm->iAchievement = panel;
    // The listener holds a Ref and tests it on each call, so an event that comes after the panel
    // is gone does nothing. The count goes straight to the component, whether or not the panel is
    // open.
    gm->developerDefeated.Connect([ref = Ref<UIAchievement>(panel)] {
        if (UIAchievement* a = ref.Get()) a->AddACCount(UIAchievement::AC_BeatDeveloper, 1);
    });
    RectTransform* card = Rect(s, "Card", root->transform(), {0.5f, 0.5f}, {0, 0}, kGoalCard);
    AddImage(card, "UI/goal_card", Color::White(), true);
    Title(s, card, 318, "成就");

    for (int p = 0; p < kPages; ++p) {
        RectTransform* pageRt = FillRect(s, "pageObjs" + std::to_string(p), card);
        panel->pageObjs.push_back(pageRt->gameObject());
        for (int k = 0; k < kPerPage; ++k) {
            // The index runs on across pages: page 2, place 3 is entry 23. Entries are appended in
            // this order, so the position in Achievements equals the goal's index.
            const int i = p * kPerPage + k;
            // Even places go left and odd ones right, and k / 2 drops the remainder to give the
            // row. Place 7 is in the right column of row 3, at x = 272 - 6 = 266 and y = 214 - 3 *
            // 94 = -68. The 6 moves the whole grid left, in line with the page label.
            const Vec2 pos{(k % 2 == 0 ? -kColumnX : kColumnX) - 6.f,
                           kFirstRowY - kRowStep * static_cast<float>(k / 2)};
            panel->Achievements.push_back(Entry(s, i, pageRt, pos));
        }
        // The pages lie on top of each other and fill the same card, so just the first may start
        // active. This matches the "1/3" the page label starts with.
        if (p > 0) pageRt->gameObject()->SetActive(false);
    }
    // These three arrays share the index of Achievements. They are filled to full length with
    // neutral values, so that an entry can be written by its index without growing them.
    panel->RewardRequires.assign(kEntries, 0);
    panel->Rewards.assign(kEntries, 0);
    panel->rewardTypes.assign(kEntries, UIAchievement::Null);
    panel->rewardIcon = {Resources::LoadSprite("Coin/diamond"),
                         Resources::LoadSprite("Coin/soulstone")};

    // The page buttons get no listener here. They are handed to the panel through its fields, as
    // is the label between them.
    panel->Before = MakeButton(s, "Before", card, {0.5f, 0.5f}, {-220, -250}, {190, 74},
                               "UI/button_blue", "上一页", 28);
    AddImage(Rect(s, "PageBg", card, {0.5f, 0.5f}, {-6, -250}, {150, 56}), "UI/topbar");
    panel->page = AddText(Rect(s, "page", card, {0.5f, 0.5f}, {-6, -250}, {150, 56}), "1/3", 30,
                          Color::White(), 2.f);
    panel->Next = MakeButton(s, "Next", card, {0.5f, 0.5f}, {208, -250}, {190, 74},
                             "UI/button_blue", "下一页", 28);

    Button* close = MakeButton(s, "CloseUIAchievement", card, {0.5f, 0.5f}, {548, 300}, {80, 80},
                               "UI/close", "");
    Ref<UIAchievement> ref(panel);
    // Closing goes through the panel's own Close, while opening just activates the root. Work that
    // belongs to closing therefore has its place in that method and is also reached by the back
    // key, which is tied to this button below.
    close->onClick.AddListener([ref] {
        if (UIAchievement* a = ref.Get()) a->Close();
    });
    OnBack(root, close);
    Button* open = AddTopButton(s, "OpenUIAchievement", "UI/icon_trophy", "成就");
    Ref<GameObject> rootRef(root);
    open->onClick.AddListener([rootRef] {
        if (GameObject* g = rootRef.Get()) g->SetActive(true);
    });
    root->SetActive(false);
}

// A page of the user card: parchment over the normal page, taking presses.
RectTransform* CardPage(Scene& s, const std::string& name, Transform* card) {
    // A page covers the normal page because it is created later under the same card, and its
    // background takes the presses that would otherwise reach the controls below. Call this after
    // the normal page is built and before the close button.
    RectTransform* page = Rect(s, name, card, {0.5f, 0.5f}, kUserPagePos, kUserPage);
    AddImage(page, "UI/page_bg", Color::White(), true);
    return page;
}

// Returns the button and hands the off mark back through offMark, so the caller's panel field is
// filled in the same call. The label is a child of the parent, not of the button: its centre is 86
// below the button's centre, which leaves 86 - 62 - 17 = 7 between them.
Button* Switch(Scene& s, const std::string& name, Transform* parent, Vec2 pos,
               const std::string& icon, const std::string& label, Ref<Image>& offMark,
               const std::string& offName) {
    Button* b = MakeButton(s, name, parent, {0.5f, 0.5f}, pos, {124, 124}, "UI/button_round", "");
    AddImage(Rect(s, "Icon", b->transform(), {0.5f, 0.5f}, {0, 2}, {78, 78}), icon);
    offMark =
        AddImage(Rect(s, offName, b->transform(), {0.5f, 0.5f}, {0, 0}, {112, 112}), "UI/off_mark");
    // The mark is created after the icon and so lies over it. It starts hidden, which shows the
    // switch as on until the panel sets the real state.
    offMark->gameObject()->SetActive(false);
    AddText(Rect(s, "Label", parent, {0.5f, 0.5f}, {pos.x, pos.y - 86}, {140, 34}), label, 26, kInk,
            0.f);
    return b;
}

// Runs in developer mode alone, and no other code here sets GMPanel, so users of that field must
// allow for it being unset. The box starts at x = 268 - 110 = 158, just right of the decrypt
// button, which ends at 145.
void BuildDeveloper(Scene& s, UIUserPanel* user, Transform* normal) {
    RectTransform* gmRt = Rect(s, "DeveloperPanel", normal, {0.5f, 0.5f}, {268, -176}, {220, 150});
    AddImage(gmRt, "UI/topbar");
    auto* dev = gmRt->gameObject()->AddComponent<DeveloperPanel>();
    user->GMPanel = gmRt->gameObject();
    AddText(Rect(s, "Title", gmRt, {0.5f, 1.f}, {0, -18}, {200, 28}), "开发者", 22, kGold, 2.f);
    Ref<DeveloperPanel> ref(dev);
    Button* zero = MakeButton(s, "LevelZero", gmRt, {0.5f, 0.5f}, {0, 4}, {190, 48},
                              "UI/button_red", "等级归一", 22);
    zero->onClick.AddListener([ref] {
        if (DeveloperPanel* d = ref.Get()) d->LevelZero();
    });
    Button* day = MakeButton(s, "AddDayCount", gmRt, {0.5f, 0.5f}, {0, -48}, {190, 48},
                             "UI/button_green", "登陆天数+1", 22);
    day->onClick.AddListener([ref] {
        if (DeveloperPanel* d = ref.Get()) d->AddDayCount();
    });
}

// The save page and its three pages over the user card: the current save
// with export, import and the statistics; the import preview; the refusal;
// the lifetime statistics.
constexpr Vec2 kSaveButton{270, 90};
constexpr float kSaveColumnX = 200.f;
constexpr Vec2 kSummarySize{340, 236};
constexpr float kSummaryFont = 23.f;
constexpr int kStatRows = 13;
constexpr float kStatColumnX = 190.f;
constexpr float kStatFirstY = 140.f;
constexpr float kStatRowStep = 29.f;
constexpr Vec2 kStatLabel{180, 28};
constexpr Vec2 kStatValue{170, 28};

// One text block for a save's key figures. The save page and both sides of the import preview use
// it, so size and line spacing match and the two saves can be compared line by line.
Text* Summary(Scene& s, const std::string& name, Transform* page, Vec2 pos) {
    Text* t = AddText(Rect(s, name, page, {0.5f, 0.5f}, pos, kSummarySize), "", kSummaryFont, kInk,
                      0.f, TextAnchor::UpperLeft);
    t->lineSpacing = 1.15f;
    return t;
}

// The action is a pointer to a member function of UISavePanel that takes no arguments. The
// listener keeps its own copies of the Ref and the pointer, calls the method on the live panel,
// and does nothing once the panel is gone.
template <class F>
Button* SaveButton(Scene& s, const std::string& name, Transform* page, Vec2 pos, Vec2 size,
                   const std::string& sprite, const std::string& label, Ref<UISavePanel> ref,
                   F action) {
    Button* b = MakeButton(s, name, page, {0.5f, 0.5f}, pos, size, sprite, label, 30);
    b->onClick.AddListener([ref, action] {
        if (UISavePanel* p = ref.Get()) (p->*action)();
    });
    return b;
}

// Puts the save component on the same root as the user panel and gives both the same normal page
// as NPanel. Each page is stored in its field and switched off once built, so the card opens on
// the normal page. The profile box must exist already, because the button that opens the save page
// sits in it.
void BuildSavePages(Scene& s, GameObject* root, Transform* card, RectTransform* normal,
                    RectTransform* profile) {
    auto* save = root->AddComponent<UISavePanel>();
    Ref<UISavePanel> ref(save);
    save->NPanel = normal->gameObject();
    // A phone's store is out of the player's reach: the file is for the desktop.
#if !defined(__ANDROID__)
    if (const std::string& db = Prefs::Store().FilePath(); !db.empty())
        save->codeFile =
            (std::filesystem::path(db).parent_path() / savecode::kExportFileName).string();
#endif
    SaveButton(s, "OpenSavePanel", profile, {116, 26}, {112, 88}, "UI/button_green", "存档", ref,
               &UISavePanel::Open);

    RectTransform* page = CardPage(s, "SavePanel", card);
    save->SavePage = page->gameObject();
    AddText(Rect(s, "Head", page, {0.5f, 0.5f}, {-200, 192}, {320, 36}), "当前存档", 28, kInk, 0.f);
    save->CurrentSummary = Summary(s, "CurrentSummary", page, {-200, 20});
    SaveButton(s, "ExportBtn", page, {kSaveColumnX, 150}, kSaveButton, "UI/button_gold", "导出存档",
               ref, &UISavePanel::Export);
    // The four buttons stand 98 apart and are 90 high, which leaves 8 between them. A fifth one at
    // the same step would be centred at -242, on the page's lower edge and over the status line.
    SaveButton(s, "ImportBtn", page, {kSaveColumnX, 52}, kSaveButton, "UI/button_blue", "导入存档",
               ref, &UISavePanel::Import);
    SaveButton(s, "StatsBtn", page, {kSaveColumnX, -46}, kSaveButton, "UI/button_green", "统计",
               ref, &UISavePanel::OpenStats);
    SaveButton(s, "SaveBackBtn", page, {kSaveColumnX, -144}, kSaveButton, "UI/button_blue", "返回",
               ref, &UISavePanel::Back);
    save->StatusText =
        AddText(Rect(s, "StatusText", page, {0.5f, 0.5f}, {0, -212}, {720, 32}), "", 22, kInk, 0.f);
    page->gameObject()->SetActive(false);

    RectTransform* preview = CardPage(s, "ImportPreview", card);
    save->PreviewPage = preview->gameObject();
    AddText(Rect(s, "CurrentHead", preview, {0.5f, 0.5f}, {-180, 192}, {320, 36}), "当前存档", 28,
            kInk, 0.f);
    AddText(Rect(s, "IncomingHead", preview, {0.5f, 0.5f}, {180, 192}, {320, 36}), "导入的存档", 28,
            kGold, 2.f);
    save->PreviewCurrent = Summary(s, "PreviewCurrent", preview, {-180, 36});
    save->PreviewIncoming = Summary(s, "PreviewIncoming", preview, {180, 36});
    AddText(Rect(s, "Note", preview, {0.5f, 0.5f}, {0, -112}, {720, 30}),
            "覆盖前，当前存档会自动备份", 22, kInk, 0.f);
    SaveButton(s, "ConfirmImportBtn", preview, {-150, -184}, {300, 92}, "UI/button_gold",
               "覆盖当前存档", ref, &UISavePanel::ConfirmImport);
    SaveButton(s, "CancelImportBtn", preview, {180, -184}, {220, 92}, "UI/button_blue", "取消", ref,
               &UISavePanel::CancelImport);
    preview->gameObject()->SetActive(false);

    RectTransform* refused = CardPage(s, "ImportRefused", card);
    save->RefusedPage = refused->gameObject();
    AddImage(Rect(s, "Seal", refused, {0.5f, 0.5f}, {0, 86}, {170, 170}), "UI/error_seal");
    save->RefusedText = AddText(Rect(s, "RefusedText", refused, {0.5f, 0.5f}, {0, -40}, {700, 48}),
                                "", 34, kErrorRed, 0.f);
    AddText(Rect(s, "Note", refused, {0.5f, 0.5f}, {0, -90}, {700, 30}), "当前存档没有任何改变", 22,
            kInk, 0.f);
    // Leaving the refusal calls the same CancelImport as the preview's cancel button, so that
    // method has to cope with both pages.
    SaveButton(s, "RefusedBackBtn", refused, {0, -180}, {220, 92}, "UI/button_blue", "返回", ref,
               &UISavePanel::CancelImport);
    refused->gameObject()->SetActive(false);

    RectTransform* stats = CardPage(s, "StatsPanel", card);
    save->StatsPage = stats->gameObject();
    AddText(Rect(s, "Head", stats, {0.5f, 0.5f}, {0, 196}, {320, 40}), "统计", 32, kInk, 0.f);
    SaveButton(s, "StatsBackBtn", stats, {-290, 196}, {150, 88}, "UI/button_blue", "返回", ref,
               &UISavePanel::CloseStats);
    const size_t lines = stats::Lines().size();
    for (size_t i = 0; i < lines; ++i) {
        const float x = i < kStatRows ? -kStatColumnX : kStatColumnX;
        const float y = kStatFirstY - kStatRowStep * static_cast<float>(i % kStatRows);
        const std::string n = std::to_string(i);
        save->StatLabels.push_back(
            AddText(Rect(s, "StatLabel" + n, stats, {0.5f, 0.5f}, {x - 80, y}, kStatLabel), "", 22,
                    kInk, 0.f, TextAnchor::MiddleLeft));
        // The label box reaches from x - 170 to x + 10 and the value box from x + 10 to x + 180,
        // so they meet without overlapping. A wider label box would run into the value, which is
        // aligned to the right end.
        save->StatValues.push_back(
            AddText(Rect(s, "StatValue" + n, stats, {0.5f, 0.5f}, {x + 95, y}, kStatValue), "", 22,
                    kErrorRed, 0.f, TextAnchor::MiddleRight));
    }
    stats->gameObject()->SetActive(false);
}

// Needs the steps that make the hero, the canvas and gm->basePanel to have run, since it reads
// them once and stores the results. The normal page comes first, then the pages that cover it,
// then the close button and the ribbon.
void BuildUserPanel(Scene& s, GameManager* gm, Transform* canvas) {
    GameObject* root = Dimmed(s, "UIUserPanel", canvas);
    auto* user = root->AddComponent<UIUserPanel>();
    Ref<UIUserPanel> ref(user);
    // When no such object is found, the field keeps its default and the panel is still built.
    if (GameObject* hero = s.Find("pController"))
        user->pController = hero->GetComponent<PPController>();
    user->BasePanel = gm->basePanel;

    // The settings are read once per build and moved into the panel. The local copy must not be
    // read after these lines, as its lists and texts have been given away.
    goals::RedeemSettings settings = goals::LoadRedeemSettings();
    user->DiamondCode = std::move(settings.DiamondCode);
    user->QunDiamondCode = std::move(settings.QunDiamondCode);
    user->MysteryCode = std::move(settings.MysteryCode);
    user->headId = std::move(settings.headId);
    user->keyValue = std::move(settings.keyValue);

    RectTransform* card = Rect(s, "Card", root->transform(), {0.5f, 0.5f}, {0, 0}, kUserCard);
    AddImage(card, "UI/user_card", Color::White(), true);

    // --- the normal page ------------------------------------------------
    RectTransform* normal = FillRect(s, "NPanel", card);
    user->NPanel = normal->gameObject();
    // The switches are 124 wide and stand 134 apart, which leaves 10 between them.
    user->soundBtn = Switch(s, "soundBtn", normal, {-330, 108}, "UI/icon_sound", "音效",
                            user->soundClose, "soundClose");
    user->musicBtn = Switch(s, "musicBtn", normal, {-196, 108}, "UI/icon_music", "音乐",
                            user->musicClose, "musicClose");
    user->batteryBtn = Switch(s, "batteryBtn", normal, {-62, 108}, "UI/icon_battery", "省电",
                              user->batteryClose, "batteryClose");
    RectTransform* profile = Rect(s, "Profile", normal, {0.5f, 0.5f}, {190, 96}, {360, 150});
    AddImage(profile, "UI/goal_entry");
    AddImage(Rect(s, "Avatar", profile, {0.f, 0.5f}, {16, 12}, {84, 84}, {0.f, 0.5f}),
             "UI/icon_hero_badge");
    AddText(Rect(s, "Name", profile, {0.f, 0.5f}, {112, 34}, {230, 36}, {0.f, 0.5f}), "勇者档案",
            28, kInk, 0.f, TextAnchor::MiddleLeft);
    user->Tex_RegistrationTime =
        AddText(Rect(s, "Tex_RegistrationTime", profile, {0.5f, 0.5f}, {0, -46}, {340, 30}),
                "注册时间:", 22, kInk, 0.f);

    RectTransform* fieldRt = Rect(s, "valueDense", normal, {0.5f, 0.5f}, {-60, -44}, {600, 88});
    AddImage(fieldRt, "UI/input_bg", Color::White(), true);
    Text* shown = AddText(Rect(s, "Text", fieldRt, {0.5f, 0.5f}, {0, 0}, {560, 60}), "", 26, kInk,
                          0.f, TextAnchor::MiddleLeft);
    // The hint fills the same rectangle as the typed text, so the text appears where the hint
    // stood. It asks for a code or a cipher text because this one field serves both buttons below.
    Text* hint = AddText(Rect(s, "Placeholder", fieldRt, {0.5f, 0.5f}, {0, 0}, {560, 60}),
                         "请输入兑换码或密文", 26, Color(0.5f, 0.4f, 0.3f, 0.8f), 0.f,
                         TextAnchor::MiddleLeft);
    auto* field = fieldRt->gameObject()->AddComponent<InputField>();
    field->SetTextComponent(shown);
    field->SetPlaceholder(hint);
    field->SetCharacterLimit(kFieldLimit);
    user->valueDense = field;

    Button* redeem = MakeButton(s, "Btn_OnPress", normal, {0.5f, 0.5f}, {-190, -150}, {210, 80},
                                "UI/button_gold", "兑换", 32);
    redeem->onClick.AddListener([ref] {
        if (UIUserPanel* p = ref.Get()) p->Btn_OnPress();
    });
    Button* decrypt = MakeButton(s, "OnBtnDecrypt", normal, {0.5f, 0.5f}, {40, -150}, {210, 80},
                                 "UI/button_blue", "解密", 32);
    decrypt->onClick.AddListener([ref] {
        if (UIUserPanel* p = ref.Get()) p->OnBtnDecrypt();
    });
    AddText(Rect(s, "Hint", normal, {0.5f, 0.5f}, {-76, -214}, {560, 30}), "每个兑换码仅可使用一次",
            22, Color(0.45f, 0.3f, 0.18f, 1.f), 0.f);
    // Tested once, while the scene is built: in a normal run the developer buttons are not hidden
    // but do not exist at all.
    if (goals::DeveloperMode()) BuildDeveloper(s, user, normal);

    // --- the waiting page -----------------------------------------------
    RectTransform* wait = CardPage(s, "CDKPanel", card);
    user->CDKPanel = wait->gameObject();
    AddImage(Rect(s, "Hourglass", wait, {0.5f, 0.5f}, {0, 46}, {130, 130}), "UI/hourglass");
    AddText(Rect(s, "Text", wait, {0.5f, 0.5f}, {0, -66}, {620, 44}), "正在验证兑换码，请稍候……",
            30, kInk, 0.f);
    wait->gameObject()->SetActive(false);

    // --- the error page -------------------------------------------------
    RectTransform* error = CardPage(s, "ErrorPanel", card);
    user->ErrorPanel = error->gameObject();
    // The starting colour is the panel's own constant, so a change to it belongs in UIUserPanel.
    user->TweenImage = AddImage(Rect(s, "TweenImage", error, {0.5f, 0.5f}, {0, 56}, {200, 200}),
                                "UI/error_seal", UIUserPanel::kErrorStart);
    AddText(Rect(s, "Text", error, {0.5f, 0.5f}, {0, -82}, {640, 48}), "兑换码无效或已被使用", 34,
            kErrorRed, 0.f);
    AddText(Rect(s, "Note", error, {0.5f, 0.5f}, {0, -132}, {640, 32}), "请核对后重新输入", 22,
            kInk, 0.f);
    error->gameObject()->SetActive(false);

    // --- the headwear page of a mystery code ----------------------------
    RectTransform* show = CardPage(s, "WeaponShowPanel", card);
    user->WeaponShowPanel = show->gameObject();
    AddImage(Rect(s, "Rays", show, {0.5f, 0.5f}, {-190, 20}, {300, 300}), "UI/rays");
    AddImage(Rect(s, "Slot", show, {0.5f, 0.5f}, {-190, 20}, {190, 190}), "UI/slot");
    // Rays, slot and picture share one centre and shrink from 300 to 190 to 160. Their order of
    // creation stacks them, with the picture in front. Its aspect is kept, so a headwear that is
    // not square is not stretched to the square box.
    user->WeaponSprite =
        AddImage(Rect(s, "WeaponSprite", show, {0.5f, 0.5f}, {-190, 20}, {160, 160}), "");
    user->WeaponSprite->preserveAspect = true;
    AddText(Rect(s, "Gift", show, {0.5f, 0.5f}, {120, 186}, {400, 32}), "神秘礼包", 24, kInk, 0.f);
    user->WeaponName = AddText(Rect(s, "WeaponName", show, {0.5f, 0.5f}, {120, 140}, {400, 50}), "",
                               38, kGold, 3.f);
    Text* det = AddText(Rect(s, "WeaponDet", show, {0.5f, 0.5f}, {140, 10}, {450, 190}), "", 22,
                        kInk, 0.f, TextAnchor::UpperLeft);
    det->lineSpacing = 2.f;
    user->WeaponDet = det;
    user->exchangBtn = MakeButton(s, "exchangBtn", show, {0.5f, 0.5f}, {120, -160}, {230, 82},
                                  "UI/button_gold", "兑换", 32);
    show->gameObject()->SetActive(false);

    BuildSavePages(s, root, card, normal, profile);

    // The close control last, so it stays on top of every page.
    Button* close =
        MakeButton(s, "DisAllPanel", card, {0.5f, 0.5f}, {372, 244}, {80, 80}, "UI/close", "");
    close->onClick.AddListener([ref] {
        if (UIUserPanel* p = ref.Get()) p->DisAllPanel();
    });
    OnBack(root, close);
    // The ribbon is made after the pages because its lower edge, at 268 - 46 = 222, lies below
    // their top edge at 247; made earlier, an open page would cover that strip. It ends at x = 220
    // and so stays clear of the close button, which begins at 332.
    Title(s, card, 268, "设置");

    Button* open = AddTopButton(s, "OpenUIUserPanel", "UI/icon_gear", "设置");
    Ref<GameObject> rootRef(root);
    open->onClick.AddListener([rootRef] {
        if (GameObject* g = rootRef.Get()) g->SetActive(true);
    });
    root->SetActive(false);
}
}  // namespace

// The game manager and the canvas are found by name and used at once, so this step must stay after
// the ones that create them in the load plan. Achievements are built first, which adds the trophy
// button to the top row before the gear.
void BuildGoals(Scene& s) {
    GameManager* gm = s.Find("GameManager")->GetComponent<GameManager>();
    Transform* canvas = s.Find("Canvas")->transform();
    BuildAchievements(s, gm, canvas);
    BuildUserPanel(s, gm, canvas);
}

}  // namespace scenes
