// The shops of the main scene: the weapon and armor shops, the diamond draw
// with its odds page, and the diamond shop; their open controls in the menu
// row, and the small sound player of the wheel. Every panel is built hidden
// under the screen canvas, named after its class, over a full-screen dim
// that takes the taps meant for the battle. Layout numbers and the draw's
// labels live here.

#include <fmt/format.h>

#include <string>
#include <vector>

#include "battle/pp_controller.h"
#include "economy/draw_rules.h"
#include "economy/ui_armor_panel.h"
#include "economy/ui_diamond_draw.h"
#include "economy/ui_diamond_shop_panel.h"
#include "economy/ui_weapon_panel.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/resources/clips.h"
#include "frame/game_manager.h"
#include "scenes/scenes.h"
#include "scenes/ui_build.h"

using namespace eng;

namespace scenes {
namespace {
const Color kDim = Color(0, 0, 0, 0.6f);
// Ink on the parchment of the cards.
const Color kInk = Color::Bytes(90, 52, 24);
const Color kInkDark = Color::Bytes(110, 34, 18);

// Labels, pictures and descriptions of the draw's outcome codes, at code - 1.
// Code 9 is not part of the vocabulary.
// Their numbers come from the draw's rules, so a change there shows here.
const int kKillFactor = static_cast<int>(draw::kKillRewardFactor);
// The cast cuts off any fraction, so a factor of 2.5 would be shown as 2.
const int kEnemyFactor = static_cast<int>(draw::kEnemyAttackFactor);
const int kBuffSeconds = static_cast<int>(draw::kBuffSec);
// Thirteen entries, code 1 at index 0 and code 13 at index 12. The unused entry at index 8 has to
// stay: without it codes 10 to 13 would each show the text of the code after them or run off the
// end.
const std::vector<std::string> kDrawLabels = {
    fmt::format("赏金x{}", kKillFactor),
    fmt::format("金币+{}~{}%", draw::kPercentMin, draw::kPercentMax),
    "金币减半",
    "金币",
    "满血",
    "钻石",
    "金币翻倍",
    "谢谢参与",
    "",
    fmt::format("敌攻x{}", kEnemyFactor),
    "修理",
    fmt::format("药剂x{}", draw::kPotionsGiven),
    fmt::format("药剂-{}", draw::kPotionsTaken),
};
// Same order as the labels. Codes 2 and 7 share the coin bag, and codes 12 and 13 the potion, so
// for these pairs the label has to tell the outcomes apart.
const std::vector<std::string> kDrawIcons = {
    "UI/icon_killreward", "Shop/icon_coinbag", "Shop/icon_halfcoin",
    "Shop/icon_coins",    "Shop/icon_heart",   "Coin/diamond",
    "Shop/icon_coinbag",  "Shop/icon_nothing", "",
    "UI/icon_enemyatk",   "Shop/icon_repair",  "UI/icon_potion",
    "UI/icon_potion",
};
// Third list in the same order: a new outcome code needs an entry at the same index in all three.
const std::vector<std::string> kDrawDescriptions = {
    fmt::format("击杀怪物掉落金币{}倍，持续{}秒", kKillFactor, kBuffSeconds),
    fmt::format("获得现有金币的{}%~{}%", draw::kPercentMin, draw::kPercentMax),
    "现有金币减少一半",
    fmt::format("获得{}~{}金币", draw::kCoinMin, draw::kCoinMax),
    "勇者血量恢复到满",
    fmt::format("获得{}~{}颗钻石", draw::kDiamondMin, draw::kDiamondMax),
    "现有金币翻倍",
    "什么都不会发生",
    "",
    fmt::format("敌人攻击力翻倍，持续{}秒", kBuffSeconds),
    "随机修理武器、防具或头饰之一",
    fmt::format("获得{}瓶恢复药剂", draw::kPotionsGiven),
    fmt::format("失去{}瓶恢复药剂", draw::kPotionsTaken),
};

// The draw's card and the odds page over it.
constexpr Vec2 kDrawCard{820, 660};
constexpr Vec2 kDrawCardPos{0, -24};

// The modal root: full screen, dim, taking every tap; hidden.
RectTransform* ModalRoot(Scene& s, const std::string& name) {
    // The screen canvas is used without a test, so it has to be in the scene before any shop is
    // built.
    RectTransform* root = FillRect(s, name, s.Find("Canvas")->transform());
    AddImage(root, "", kDim, true);
    // The root is still active here. BuildShops switches all four roots off once their content and
    // listeners are in place.
    return root;
}

// The ribbon hangs from the card and the title from the ribbon, so `pos` moves all three together.
// The card is returned for callers that place their content relative to it; the equipment shops
// ignore it and place theirs under the root.
RectTransform* Card(Scene& s, Transform* parent, Vec2 size, const std::string& title,
                    Vec2 pos = {0, 0}) {
    RectTransform* card = Rect(s, "Card", parent, {0.5f, 0.5f}, pos, size);
    AddImage(card, "UI/panel", Color::White(), true);
    // Centred 6 below the card's top edge and 84 high, the ribbon stands 42 - 6 = 36 above the
    // card. A tall card needs that much extra room on the screen.
    RectTransform* ribbon = Rect(s, "Ribbon", card, {0.5f, 1.f}, {0, -6}, {360, 84});
    AddImage(ribbon, "Shop/title_ribbon");
    AddText(Rect(s, "Title", ribbon, {0.5f, 0.5f}, {0, 6}, {320, 56}), title, 38, kGold, 3.f);
    return card;
}

// Makes the button in the card's top right corner but gives it no click action; each caller adds a
// listener or hands the button to its panel.
Button* CloseButton(Scene& s, const std::string& name, Transform* card) {
    return MakeButton(s, name, card, {1.f, 1.f}, {-40, -40}, {88, 88}, "UI/close", "");
}

// --- the equipment shops ------------------------------------------------------

// The fields both shops share, so one builder serves both.
struct ShopWidgets {
    // These point at the fields of the panel component itself. BuildShopCard writes through them
    // while it runs and keeps none of them.
    std::vector<Ref<GameObject>>* slots;
    Ref<GameObject>* showPanel;
    Ref<Image>* sprite;
    // The struct is filled by position, and the four text pointers have the same type: swapping
    // two of them in BuildEquipmentShop would compile and put, say, the price where the name
    // belongs.
    Ref<Text>* name;
    Ref<Text>* type;
    Ref<Text>* det;
    Ref<Text>* price;
    Ref<Button>* buy;
};

// The shop's parts sit directly under its root, so a script reaches them by
// the panel's name: "UIWeaponPanel/Buy", "UIArmorPanel/Weapons2". Positions
// are from the screen's centre, where the card is.
void BuildShopCard(Scene& s, RectTransform* root, const ShopWidgets& w,
                   const std::string& emptyHint) {
    const Vec2 mid{0.5f, 0.5f};
    // Left: the three offers, one under the other.
    for (int i = 0; i < 3; ++i) {
        // The rows are centred at y 150, 12 and -126; a step of 138 leaves 10 between rows 128
        // high. Both shops name them Weapons0 to Weapons2, the armor shop too.
        Button* row = MakeButton(s, "Weapons" + std::to_string(i), root, mid,
                                 {-260, 150 - 138.f * static_cast<float>(i)}, {440, 128},
                                 "Shop/item_row", "");
        Transform* r = row->transform();
        // Child 0 icon, 1 name, 2 type (the panel fills them), 3 price.
        AddImage(Rect(s, "Icon", r, {0.f, 0.5f}, {66, 2}, {96, 96}), "Armor/NullArmor")
            ->preserveAspect = true;
        // With the pivot on the left edge, x is where the text begins, so name and type line up at
        // 132 whatever their length.
        AddText(Rect(s, "Name", r, {0.f, 0.5f}, {132, 24}, {200, 40}, {0.f, 0.5f}), "", 28,
                kInkDark, 0.f, TextAnchor::MiddleLeft);
        AddText(Rect(s, "Type", r, {0.f, 0.5f}, {132, -20}, {200, 32}, {0.f, 0.5f}), "", 22, kInk,
                0.f, TextAnchor::MiddleLeft);
        RectTransform* price = Rect(s, "Price", r, {0.f, 0.5f}, {318, -20}, {90, 32}, {0.f, 0.5f});
        AddText(price, "", 24, kInkDark, 0.f, TextAnchor::MiddleLeft);
        // The coin hangs from the price, not from the row, so the row keeps its four children at
        // indexes 0 to 3. Its pivot is its right edge, which ends 4 to the left of the number.
        AddImage(Rect(s, "Coin", price, {0.f, 0.5f}, {-4, 0}, {30, 30}, {1.f, 0.5f}), "Coin/coin");
        w.slots->push_back(row->gameObject());
    }

    // Right: the detail view over a hint that shows while none is open.
    const Vec2 areaPos{245, -8}, areaSize{470, 440};
    // Centred at (245, -8) and 470 by 440, the area spans x 10 to 480 and y -228 to 212. The
    // detail view and the buy button are placed from the same two values, so all of them move
    // together; the button comes out at (352, -166).
    RectTransform* area = Rect(s, "DetailArea", root, mid, areaPos, areaSize);
    AddImage(area, "Shop/detail_bg");
    AddText(Rect(s, "Hint", area, mid, {0, 0}, {400, 80}), emptyHint, 26, kInk, 0.f);
    // Created after the hint's area, with the same place and size, so the view covers the hint
    // completely when it is shown. Nothing has to hide the hint.
    RectTransform* view = Rect(s, "WeaponShowPanel", root, mid, areaPos, areaSize);
    AddImage(view, "Shop/detail_bg", Color::White(), true);
    *w.showPanel = view->gameObject();
    AddImage(Rect(s, "Glow", view, {0.f, 1.f}, {96, -90}, {160, 160}), "Shop/icon_glow");
    Image* icon = AddImage(Rect(s, "WeaponSprite", view, {0.f, 1.f}, {96, -90}, {124, 124}),
                           "Armor/NullArmor");
    icon->preserveAspect = true;
    *w.sprite = icon;
    *w.name = AddText(Rect(s, "WeaponName", view, {0.f, 1.f}, {180, -66}, {270, 44}, {0.f, 0.5f}),
                      "", 32, kInkDark, 0.f, TextAnchor::MiddleLeft);
    *w.type = AddText(Rect(s, "WeaponType", view, {0.f, 1.f}, {180, -112}, {270, 34}, {0.f, 0.5f}),
                      "", 22, kInk, 0.f, TextAnchor::MiddleLeft);
    // The pivot is on the top edge, so the text starts 182 below the view's top and its box ends
    // at 182 + 136 = 318, clear of the price line near the bottom.
    Text* det = AddText(Rect(s, "WeaponDet", view, {0.5f, 1.f}, {0, -182}, {410, 136}, {0.5f, 1.f}),
                        "", 22, kInk, 0.f, TextAnchor::UpperLeft);
    det->lineSpacing = 2.f;
    *w.det = det;
    AddImage(Rect(s, "Coin", view, {0.f, 0.f}, {34, 62}, {46, 46}, {0.f, 0.5f}), "Coin/coin");
    *w.price = AddText(Rect(s, "WeaponPrice", view, {0.f, 0.f}, {88, 62}, {130, 44}, {0.f, 0.5f}),
                       "", 34, kInkDark, 0.f, TextAnchor::MiddleLeft);
    // Starts closed, which leaves the hint visible until an offer is picked.
    view->gameObject()->SetActive(false);
    // The buy button belongs to the view: shown and hidden with it.
    Button* buy = MakeButton(s, "Buy", root, mid,
                             {areaPos.x + areaSize.x / 2 - 128, areaPos.y - areaSize.y / 2 + 62},
                             {220, 88}, "UI/button_gold", "购买", 32);
    // Centre the label on the button's face, above its lip.
    static_cast<RectTransform*>(buy->transform()->GetChild(0))->SetAnchoredPosition({0, 4});
    *w.buy = buy;
    // The button is a child of the root, which keeps the path "UIWeaponPanel/Buy" valid. Hiding
    // the view therefore doesn't hide it, and it needs its own switch here and wherever the view
    // is opened or closed.
    buy->gameObject()->SetActive(false);
}

// Works for a panel class that has pController, the Weapon fields listed below, Buy and
// ClosePanel(). The armor panel uses the same Weapon names, which is what lets one template build
// both shops.
template <class Panel>
Panel* BuildEquipmentShop(Scene& s, PPController* hero, const std::string& panelName,
                          const std::string& title, const std::string& emptyHint) {
    RectTransform* root = ModalRoot(s, panelName);
    auto* panel = root->gameObject()->template AddComponent<Panel>();
    panel->pController = hero;
    Card(s, root, {1080, 640}, title);
    // The order of this list has to match the order of the fields in ShopWidgets.
    BuildShopCard(
        s, root,
        {&panel->Weapons, &panel->WeaponShowPanel, &panel->WeaponSprite, &panel->WeaponName,
         &panel->WeaponType, &panel->WeaponDet, &panel->WeaponPrice, &panel->Buy},
        emptyHint);
    // Placed from the screen's centre because it hangs from the root, not the card. 540 and 320
    // are half of the card's 1080 by 640, so the button sits 40 inside the corner at (500, 280); a
    // new card size has to be carried over here by hand.
    Button* close = MakeButton(s, "Close" + panelName, root, {0.5f, 0.5f}, {540 - 40, 320 - 40},
                               {88, 88}, "UI/close", "");
    // The listener keeps a Ref and tests it at each click instead of holding the bare pointer, so
    // it doesn't depend on the panel outliving the button.
    Ref<Panel> ref(panel);
    close->onClick.AddListener([ref] {
        if (Panel* p = ref.Get()) p->ClosePanel();
    });
    OnBack(root->gameObject(), close);
    return panel;
}

// --- the diamond draw -------------------------------------------------------

// Cell i of the running order on the 5 x 5 ring: clockwise from the top left.
Vec2 RingCell(int i) {
    // Valid for 0 to 15. The four sides take 5, 3, 5 and 3 cells, so each corner is counted once,
    // with the top and bottom rows.
    int col = 0, row = 0;
    if (i < 5) {
        col = i, row = 0;
    } else if (i < 8) {
        // Cells 5 to 7 go down the right side on rows 1 to 3.
        col = 4, row = i - 4;
    } else if (i < 13) {
        // Cells 8 to 12 run right to left: 8 is column 4, 12 is column 0.
        col = 12 - i, row = 4;
    } else {
        // Cells 13 to 15 climb the left side on rows 3, 2 and 1. An index of 16 would give row 0
        // and land on cell 0 again.
        col = 0, row = 16 - i;
    }
    // Rows count downwards, so the caller negates them for the interface's upward y.
    return {static_cast<float>(col), static_cast<float>(row)};
}

// Builds the wheel, the odds page over it and the sounds, and stores each part the panel works
// with in its fields. Cell and odds texts are created empty; the panel receives the lists to fill
// them from.
UIDiamondDraw* BuildDraw(Scene& s, PPController* hero) {
    RectTransform* root = ModalRoot(s, "UIDiamondDraw");
    auto* draw = root->gameObject()->AddComponent<UIDiamondDraw>();
    draw->pController = hero;
    // Lowered so its title ribbon, which rises above the card, stays on screen.
    RectTransform* card = Card(s, root, kDrawCard, "钻石抽奖", kDrawCardPos);

    constexpr float kCellW = 116, kCellH = 92, kGap = 6;
    // Five cells and four gaps each way: 604 by 484. The frame adds 40, which is the margin of 20
    // on each side that the cell positions start from.
    const Vec2 ringSize{5 * kCellW + 4 * kGap, 5 * kCellH + 4 * kGap};
    RectTransform* ring =
        Rect(s, "Wheel", card, {0.5f, 0.5f}, {0, 6}, {ringSize.x + 40, ringSize.y + 40});
    AddImage(ring, "Shop/wheel_frame");
    for (int i = 0; i < draw::kCellCount; ++i) {
        const Vec2 c = RingCell(i);
        // Cells are placed by their top left corners. Cell 7 is column 4, row 3, so it lies at x
        // 20 + 4 * 122 = 508 and y -20 - 3 * 98 = -314.
        RectTransform* cell = Rect(s, "drawLists" + std::to_string(i), ring, {0.f, 1.f},
                                   {20 + c.x * (kCellW + kGap), -20 - c.y * (kCellH + kGap)},
                                   {kCellW, kCellH}, {0.f, 1.f});
        AddImage(cell, "Shop/wheel_cell");
        // Child 0: the label; child 1: the outcome's picture.
        AddText(Rect(s, "Text", cell, {0.5f, 0.f}, {0, 17}, {kCellW - 8, 28}), "", 22,
                Color::White(), 2.f);
        Image* icon = AddImage(Rect(s, "Icon", cell, {0.5f, 1.f}, {0, -33}, {52, 52}), "");
        icon->preserveAspect = true;
        // Pushed in running order, so stepping through drawLists by index goes clockwise round the
        // ring.
        draw->drawLists.push_back(cell->gameObject());
    }
    // Needs the finished cells, since it begins on cell 0. Being added last it draws over that
    // cell's label and picture and leaves them at child indexes 0 and 1.
    RectTransform* hl =
        Rect(s, "seleteImage", draw->drawLists[0].Get()->transform(), {0.f, 0.f}, {0, 0}, {0, 0});
    AddImage(hl, "Shop/wheel_highlight");
    // Anchors at opposite corners with zero offsets stretch the highlight over its whole parent,
    // so it needs no size of its own.
    hl->SetAnchors({0, 0}, {1, 1});
    hl->SetOffsetMin({0, 0});
    hl->SetOffsetMax({0, 0});
    draw->seleteImage = hl->gameObject();
    draw->drawStringTex = kDrawLabels;
    draw->drawIconTex = kDrawIcons;
    draw->drawDescTex = kDrawDescriptions;

    // The middle of the ring: the draw button, or in its place the notice
    // that diamonds are needed, and what a draw costs.
    RectTransform* hub =
        Rect(s, "Hub", ring, {0.5f, 0.5f}, {0, 0}, {3 * kCellW + 2 * kGap, 3 * kCellH + 2 * kGap});
    // The hub is 360 by 288, three cells and two gaps each way, and fills exactly the hole that
    // the 16 cells leave in the 5 x 5 grid.
    AddImage(hub, "Shop/wheel_hub");
    Button* lottery =
        MakeButton(s, "LotteryBtn", hub, {0.5f, 0.5f}, {0, 10}, {250, 100}, "UI/button_gold", "");
    // The button is made without a label because its face has three parts, laid out from the left:
    // text from 22 to 132, diamond from 134 to 182, cost from 184 to 244 of the 250 width.
    Transform* lt = lottery->transform();
    AddText(Rect(s, "Text", lt, {0.f, 0.5f}, {22, 4}, {110, 50}, {0.f, 0.5f}), "抽奖", 36,
            Color::White(), 3.f, TextAnchor::MiddleLeft);
    AddImage(Rect(s, "Diamond", lt, {0.f, 0.5f}, {134, 4}, {48, 48}, {0.f, 0.5f}), "Coin/diamond");
    AddText(Rect(s, "Cost", lt, {0.f, 0.5f}, {184, 4}, {60, 44}, {0.f, 0.5f}), "x1", 28,
            Color::White(), 2.f, TextAnchor::MiddleLeft);
    draw->LotteryBtn = lottery;
    // Same place and size as the draw button, so the two can be swapped without a shift. It is a
    // plain image with no click action.
    RectTransform* error = Rect(s, "LotteryBtnError", hub, {0.5f, 0.5f}, {0, 10}, {250, 100});
    AddImage(error, "Shop/button_off");
    AddText(Rect(s, "Text", error, {0.5f, 0.5f}, {0, 4}, {230, 50}), "钻石不足", 32,
            Color::Bytes(230, 226, 220), 2.f);
    error->gameObject()->SetActive(false);
    draw->LotteryBtnError = error->gameObject();
    // The price of 1 and the 16 cells are written out here, in the "x1" above and in the odds
    // page's footer. They don't follow the draw's rules by themselves.
    AddText(Rect(s, "Rule", hub, {0.5f, 0.f}, {0, 36}, {350, 32}), "每次消耗1颗钻石，16格机会均等",
            22, kGold, 2.f);
    RectTransform* owned = Rect(s, "Owned", hub, {0.5f, 1.f}, {0, -44}, {300, 40});
    AddImage(Rect(s, "Diamond", owned, {0.f, 0.5f}, {60, 0}, {36, 36}, {0.f, 0.5f}),
             "Coin/diamond");
    draw->diamondText =
        AddText(Rect(s, "diamondText", owned, {0.f, 0.5f}, {102, 0}, {180, 36}, {0.f, 0.5f}), "",
                26, Color::White(), 2.f, TextAnchor::MiddleLeft);

    Button* close = CloseButton(s, "CloseBtn", card);
    // No listener is added here, unlike in the other shops; the panel gets the button through this
    // field.
    draw->CloseBtn = close;
    OnBack(root->gameObject(), close);

    // The odds: a round "i" on the card opens the page of chances.
    Button* info =
        MakeButton(s, "OpenoddsPanel", card, {0.f, 1.f}, {62, -62}, {88, 88}, "Shop/info", "");
    Ref<UIDiamondDraw> ref(draw);
    info->onClick.AddListener([ref] {
        if (UIDiamondDraw* d = ref.Get()) d->OpenOdds();
    });
    // A child of the same root, created after the card, so it draws above the wheel and disappears
    // with the whole panel. Its own dim takes the taps that would reach the wheel.
    RectTransform* odds = FillRect(s, "oddsPanel", root);
    AddImage(odds, "", Color(0, 0, 0, 0.5f), true);
    // The odds page covers the wheel's card exactly: one close control shows.
    RectTransform* oc = Card(s, odds, kDrawCard, "奖励概率", kDrawCardPos);
    RectTransform* list = Rect(s, "Rows", oc, {0.5f, 1.f}, {0, -104}, {640, 48}, {0.5f, 1.f});
    // One row for each code up to kMaxCode, with i = code - 1 as in the lists above. Rows are 46
    // high in steps of 48, so the row for code 4 starts 144 below the top of the list.
    for (int i = 0; i < draw::kMaxCode; ++i) {
        RectTransform* row = Rect(s, "oddsRows" + std::to_string(i), list, {0.5f, 1.f},
                                  {0, -48.f * i}, {640, 46}, {0.5f, 1.f});
        AddImage(Rect(s, "Icon", row, {0.f, 0.5f}, {20, 0}, {40, 40}), "");
        AddText(Rect(s, "Label", row, {0.f, 0.5f}, {50, 0}, {150, 40}, {0.f, 0.5f}), "", 24,
                kInkDark, 0.f, TextAnchor::MiddleLeft);
        AddText(Rect(s, "Desc", row, {0.f, 0.5f}, {200, 0}, {340, 40}, {0.f, 0.5f}), "", 22, kInk,
                0.f, TextAnchor::MiddleLeft);
        AddText(Rect(s, "Chance", row, {1.f, 0.5f}, {-6, 0}, {90, 40}, {1.f, 0.5f}), "", 26,
                kInkDark, 0.f, TextAnchor::MiddleRight);
        draw->oddsRows.push_back(row->gameObject());
    }
    // The same step as in the row positions above; change both together.
    draw->oddsRowStep = 48.f;
    AddText(Rect(s, "Footer", oc, {0.5f, 0.f}, {0, 96}, {640, 30}),
            "每次抽奖停在16格中的任意一格，每格机会相同", 22, kInk, 0.f);
    Button* oddsClose = CloseButton(s, "CloseoddsPanel", oc);
    oddsClose->onClick.AddListener([ref] {
        if (UIDiamondDraw* d = ref.Get()) d->CloseOdds();
    });
    OnBack(odds->gameObject(), oddsClose);
    // Hiding the root isn't enough: without its own switch the odds page would come up together
    // with the wheel each time the root is shown.
    odds->gameObject()->SetActive(false);
    draw->oddsPanel = odds->gameObject();

    // The wheel's own sounds, beside the sound manager's ten.
    GameObject* sounds = s.CreateObject("DrawSounds");
    // Each entry ties an object name and a clip to the panel field that receives the source, so
    // another sound takes one more line here and a field in the panel.
    struct Voice {
        const char* name;
        const char* clip;
        Ref<AudioSource> UIDiamondDraw::*field;
    } voices[] = {{"tickSound", "Sound/spin_tick", &UIDiamondDraw::tickSound},
                  {"winSound", "Sound/fanfare", &UIDiamondDraw::winSound},
                  {"loseSound", "Sound/groan", &UIDiamondDraw::loseSound},
                  {"nothingSound", "Sound/error", &UIDiamondDraw::nothingSound}};
    for (const Voice& v : voices) {
        // The sources hang from DrawSounds, outside the panel's root, so switching the panel off
        // doesn't switch them off.
        auto* src = s.CreateObject(v.name, sounds->transform())->AddComponent<AudioSource>();
        src->clip = Resources::LoadClip(v.clip);
        draw->*(v.field) = src;
    }
    return draw;
}

// --- the diamond shop --------------------------------------------------------

struct Offer {
    // The first three are object names: the offer's card, its buy button and the notice that takes
    // the button's place.
    const char* row;
    const char* btn;
    const char* error;
    const char* icon;
    const char* name;
    const char* desc;
    // In diamonds. It is just the number printed on the card, taken from the panel's own constants
    // so that the two agree.
    int price;
};

UIDiamondShopPanel* BuildDiamondShop(Scene& s, PPController* hero) {
    RectTransform* root = ModalRoot(s, "UIDiamondShopPanel");
    auto* shopPanel = root->gameObject()->AddComponent<UIDiamondShopPanel>();
    shopPanel->pPController = hero;
    RectTransform* card = Card(s, root, {1040, 660}, "钻石商店");
    const Offer offers[] = {
        {"HpRestore", "HpRestoreBtn", "HpRestoreBtnError", "UI/icon_potion", "恢复药剂",
         "使用后恢复勇者血量", UIDiamondShopPanel::kHpRestorePrice},
        {"Repair", "RepairBtn", "RepairBtnError", "Shop/icon_repair", "全部修理",
         "武器、防具、头饰\n耐久全部回满", UIDiamondShopPanel::kRepairPrice},
        {"HoldToAttack", "HoldToAttackBtn", "HoldToAttackBtnError", "Shop/icon_hold", "按住攻击",
         "按住攻击键连续攻击\n时长+5分钟", UIDiamondShopPanel::kHoldToAttackPrice},
    };
    // These three arrays run parallel to the offers: index i has to mean the same offer in all
    // four. A fourth offer also needs a higher loop bound and a new layout.
    Ref<GameObject>* rows[] = {&shopPanel->HpRestore, &shopPanel->Repair, &shopPanel->HoldToAttack};
    Ref<Button>* btns[] = {&shopPanel->HpRestoreBtn, &shopPanel->RepairBtn,
                           &shopPanel->HoldToAttackBtn};
    Ref<GameObject>* errors[] = {&shopPanel->HpRestoreBtnError, &shopPanel->RepairBtnError,
                                 &shopPanel->HoldToAttackBtnError};
    for (int i = 0; i < 3; ++i) {
        const Offer& o = offers[i];
        RectTransform* row =
            Rect(s, o.row, card, {0.5f, 0.5f}, {-310.f + 310.f * i, -26}, {290, 440});
        AddImage(row, "Shop/offer_card");
        AddImage(Rect(s, "Glow", row, {0.5f, 1.f}, {0, -98}, {150, 150}), "Shop/icon_glow");
        AddImage(Rect(s, "Icon", row, {0.5f, 1.f}, {0, -98}, {112, 112}), o.icon)->preserveAspect =
            true;
        AddText(Rect(s, "Name", row, {0.5f, 1.f}, {0, -184}, {260, 40}), o.name, 30, kInkDark, 0.f);
        AddText(Rect(s, "Desc", row, {0.5f, 1.f}, {0, -248}, {270, 72}), o.desc, 22, kInk, 0.f);
        RectTransform* price = Rect(s, "Price", row, {0.5f, 0.f}, {0, 126}, {120, 40});
        AddImage(Rect(s, "Diamond", price, {0.f, 0.5f}, {4, 0}, {40, 40}, {0.f, 0.5f}),
                 "Coin/diamond");
        AddText(Rect(s, "Text", price, {0.f, 0.5f}, {52, 0}, {70, 40}, {0.f, 0.5f}),
                std::to_string(o.price), 30, kInkDark, 0.f, TextAnchor::MiddleLeft);
        Button* buy = MakeButton(s, o.btn, row, {0.5f, 0.f}, {0, 58}, {210, 88}, "UI/button_green",
                                 "购买", 30);
        // Child 0 is the label that MakeButton created from the text passed above, raised by 4 as
        // in the equipment shops. A button made without a label couldn't be treated this way.
        static_cast<RectTransform*>(buy->transform()->GetChild(0))->SetAnchoredPosition({0, 4});
        *btns[i] = buy;
        // Covers the same place as the buy button and starts hidden, so one of the two is seen at
        // first.
        RectTransform* err = Rect(s, o.error, row, {0.5f, 0.f}, {0, 58}, {210, 88});
        AddImage(err, "Shop/button_off");
        AddText(Rect(s, "Text", err, {0.5f, 0.5f}, {0, 4}, {200, 40}), "钻石不足", 28,
                Color::Bytes(230, 226, 220), 2.f);
        err->gameObject()->SetActive(false);
        *errors[i] = err->gameObject();
        *rows[i] = row->gameObject();
    }
    Button* close = CloseButton(s, "CloseUIDiamondShopPanel", card);
    Ref<GameObject> rootRef(root->gameObject());
    // Closing just switches the root off; no method of the panel is called, unlike in the
    // equipment shops.
    close->onClick.AddListener([rootRef] {
        if (GameObject* r = rootRef.Get()) r->SetActive(false);
    });
    OnBack(root->gameObject(), close);
    return shopPanel;
}

// A menu control that shows `panel`.
void Opener(Scene& s, const std::string& panel, const std::string& icon, const std::string& label) {
    Button* b = AddMenuButton(s, "Open" + panel, icon, label);
    // The panel has to be built already, and it is hidden by the time this runs, so the search has
    // to include inactive objects.
    Ref<GameObject> target(s.FindIncludingInactive("Canvas/" + panel));
    b->onClick.AddListener([target] {
        if (GameObject* p = target.Get()) p->SetActive(true);
    });
}
}  // namespace

// Needs the canvas, the game manager and the hero in the scene. The order matters: panels are
// built first, then hooked to the game manager, then put below the death panel and hidden, and
// last given their menu controls, which look them up by name.
void BuildShops(Scene& s) {
    auto* gm = s.Find("GameManager")->GetComponent<GameManager>();
    auto* hero = s.Find("pController")->GetComponent<PPController>();

    auto* weapons = BuildEquipmentShop<UIWeaponPanel>(s, hero, "UIWeaponPanel", "武器商店",
                                                      "点击左侧武器查看详情");
    auto* armors = BuildEquipmentShop<UIArmorPanel>(s, hero, "UIArmorPanel", "防具商店",
                                                    "点击左侧防具查看详情");
    BuildDraw(s, hero);
    BuildDiamondShop(s, hero);

    // Level-up, training and death rebuild both shops' offers.
    gm->onLevelUpPanels.push_back([ref = Ref<UIWeaponPanel>(weapons)] {
        // Init is called through a Ref that is tested each time, because the game manager keeps
        // this callback in its own list.
        if (UIWeaponPanel* p = ref.Get()) p->Init();
    });
    gm->onLevelUpPanels.push_back([ref = Ref<UIArmorPanel>(armors)] {
        if (UIArmorPanel* p = ref.Get()) p->Init();
    });

    // The death panel stays above every shop: a hero who falls while the
    // diamond shop is open sees it at once.
    const char* panels[] = {"UIWeaponPanel", "UIArmorPanel", "UIDiamondDraw", "UIDiamondShopPanel"};
    for (const char* name : panels) {
        GameObject* panel = s.FindIncludingInactive(std::string("Canvas/") + name);
        // The panel takes the death panel's index and pushes it up by one. With the death panel at
        // 5, the four shops end at 5 to 8 and it ends at 9; its index is read again in each round
        // because it moves. With no death panel the order stays as built.
        if (GameObject* die = s.FindIncludingInactive("Canvas/UIDiePanel"))
            panel->transform()->SetSiblingIndex(die->transform()->GetSiblingIndex());
        // Hidden last, after everything that reaches into the panel has been set up.
        panel->SetActive(false);
    }

    // The order of these calls is the order in the menu row, as each control is added at its end.
    Opener(s, "UIWeaponPanel", "Shop/icon_weaponshop", "武器");
    Opener(s, "UIArmorPanel", "Shop/icon_armorshop", "防具");
    Opener(s, "UIDiamondDraw", "Shop/icon_draw", "抽奖");
    Opener(s, "UIDiamondShopPanel", "Shop/icon_diamondshop", "钻石");
}

}  // namespace scenes
