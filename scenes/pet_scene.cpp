// The guardian pet panel of the main scene: its pages on one card over a
// dimmed battle (entry, summon, summoning, result, bag, detail, the
// strengthening warning and progress), the control that opens it in the
// menu row, the sounds and effects of summoning and strengthening, and the
// equipped pet drawn beside the hero. Every number of the panel's look is
// set here.

#include "battle/pp_controller.h"
#include "economy/pet_follower.h"
#include "economy/pet_rules.h"
#include "economy/pet_spin.h"
#include "economy/ui_pet_panel.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/clips.h"
#include "engine/resources/sprites.h"
#include "engine/ui/outline.h"
#include "scenes/scenes.h"
#include "scenes/ui_build.h"

using namespace eng;

namespace scenes {
namespace {
// The card: UI/panel at 1.5x its natural 600 x 420, so its brackets keep
// their proportion; the parchment spans about x -400..390, y -250..260.
constexpr Vec2 kCard{900, 630};
const Color kInk = Color::Bytes(90, 52, 24);
// The same dim serves the whole panel over the battle and the strengthening warning over its card,
// so changing the alpha changes both.
const Color kDimColor = Color(0, 0, 0, 0.6f);
const Color kWarnRed = Color::Bytes(200, 50, 40);
// The bag's five cards.
constexpr Vec2 kSlotSize{150, 210};
// A card is 150 wide, so a step of 160 leaves 10 between neighbours. Five cards centred on the
// middle one stand at x -320, -160, 0, 160 and 320.
constexpr float kSlotStep = 160.f;
// Hero-relative rest of the pet in battle (the hero is drawn at 1.4x, feet
// at its origin, facing right): behind and left, at about its shoulder.
constexpr Vec3 kPetRest{-0.9f, 0.5f, 0.f};
constexpr float kPetScale = 0.75f;
constexpr int kPetOrder = 8;  // behind the hero's body (10) and left hand (9)

// With this anchor a position is an offset from the parent's middle, x to the right and y upward.
// That is why the numbers on each page are signed around zero.
const Vec2 kCenter{0.5f, 0.5f};

// Stretches a page over the whole card. The entry, summon and bag pages pass false and use the
// card's own picture as their background. The pages that open over another one pass true. The page
// comes back active, so a caller that wants it closed at the start has to hide it.
RectTransform* Page(Scene& s, const std::string& name, Transform* card, bool opaque) {
    RectTransform* page = FillRect(s, name, card);
    // Pages that lie over another page carry the card's picture again, so
    // nothing underneath shows or takes a press.
    if (opaque) AddImage(page, "UI/panel", Color::White(), true);
    return page;
}

// Centre-anchored text, for page captions. The outline stands before the alignment, so a caller
// that needs another alignment must pass the outline too, even when it is 0.
Text* Label(Scene& s, const std::string& name, Transform* parent, Vec2 pos, Vec2 size,
            const std::string& text, float fontSize, Color color, float outline = 0.f,
            TextAnchor align = TextAnchor::MiddleCenter) {
    return AddText(Rect(s, name, parent, kCenter, pos, size), text, fontSize, color, outline,
                   align);
}

// A price display: a currency icon, its amount in child 0.
GameObject* PriceDisplay(Scene& s, const std::string& name, Transform* parent, Vec2 pos,
                         const std::string& icon) {
    // The amount is a child of the icon, hung 6 from its right edge, so moving or hiding the
    // returned object takes both along. At x -24 the icon covers -41 to -7 and the amount runs
    // from -1 to 69, inside a button that reaches 105 each way. The amount starts empty.
    RectTransform* rt = Rect(s, name, parent, kCenter, pos, {34, 34});
    AddImage(rt, icon);
    AddText(Rect(s, "Text", rt, {1.f, 0.5f}, {6, 0}, {70, 34}, {0.f, 0.5f}), "", 24, Color::White(),
            2.f, TextAnchor::MiddleLeft);
    return rt->gameObject();
}

// A button with a title on its upper part and room below for prices.
Button* PriceButton(Scene& s, const std::string& name, Transform* parent, Vec2 pos,
                    const std::string& sprite, const std::string& title) {
    // The label argument stays empty because the title is added by hand, raised by 18. The price
    // displays can then sit at y -20 without touching it.
    Button* b = MakeButton(s, name, parent, kCenter, pos, {210, 96}, sprite, "");
    AddText(Rect(s, "Text", b->transform(), kCenter, {0, 18}, {200, 36}), title, 28, Color::White(),
            2.f);
    return b;
}

// Gives each clip a source on an object of its own and loads the clip while the scene is built.
// Nothing is played here; the caller keeps the returned pointer.
AudioSource* Sound(Scene& s, const std::string& name, Transform* parent, const std::string& clip) {
    auto* src = s.CreateObject(name, parent)->AddComponent<AudioSource>();
    src->clip = Resources::LoadClip(clip);
    return src;
}

// The picture starts hidden twice over, with alpha 0 and with its object inactive. Whoever plays
// it has to activate the object and also raise the alpha, or nothing is seen.
Image* Effect(Scene& s, const std::string& name, Transform* parent, Vec2 pos, float size,
              const std::string& sprite) {
    RectTransform* rt = Rect(s, name, parent, kCenter, pos, {size, size});
    Image* img = AddImage(rt, sprite, Color(1, 1, 1, 0));
    rt->gameObject()->SetActive(false);
    return img;
}

// Builds both choices from one table, so they differ only in the table's values. The page is left
// active; at the start it is hidden only because BuildPets switches off the root above it.
void BuildEntryPage(Scene& s, UIPetPanel* panel, Transform* card) {
    RectTransform* page = Page(s, "FirstPanel", card, false);
    panel->FirstPanel = page->gameObject();
    Ref<UIPetPanel> ref(panel);
    struct Choice {
        const char* name;
        float x;
        const char* icon;
        const char* title;
        const char* line;
        // The panel method a press runs, kept as a member pointer so that one listener body serves
        // both cards.
        void (UIPetPanel::*op)();
    } choices[] = {
        {"OpencallPanel", -185, "UIEffect/pet_summon_circle", "召唤守护神", "消耗魂石 x2",
         &UIPetPanel::OpencallPanel},
        {"OpenPetPanel", 185, "UI/icon_pet_bag", "守护神背包", "", &UIPetPanel::OpenPetPanel},
    };
    for (const Choice& c : choices) {
        // The cards are 320 wide at x -185 and 185, so they cover -345 to -25 and 25 to 345, with
        // 50 between them.
        Button* b = MakeButton(s, c.name, page, kCenter, {c.x, -10}, {320, 400}, "UI/pet_card", "");
        AddImage(Rect(s, "Icon", b->transform(), kCenter, {0, 70}, {190, 190}), c.icon);
        AddText(Rect(s, "Text", b->transform(), kCenter, {0, -86}, {300, 44}), c.title, 34, kGold,
                3.f);
        Text* line = AddText(Rect(s, "Line", b->transform(), kCenter, {0, -140}, {300, 34}), c.line,
                             24, Color::White(), 2.f);
        // The bag card's second line is blank in the table and is handed to the panel as its count
        // text, while the summon card's line stays fixed. The test goes through std::string
        // because comparing two const char pointers would compare addresses. Renaming the entry in
        // the table without changing this test would leave bagCount unset.
        if (std::string(c.name) == "OpenPetPanel") panel->bagCount = line;
        // The pointer is copied for the lambda because the table is a local array: a captured
        // reference to the entry would dangle once this function returns.
        auto op = c.op;
        b->onClick.AddListener([ref, op] {
            if (UIPetPanel* p = ref.Get()) (p->*op)();
        });
    }
}

void BuildSummonPage(Scene& s, UIPetPanel* panel, Transform* card) {
    RectTransform* page = Page(s, "callPanel", card, false);
    panel->callPanel = page->gameObject();
    RectTransform* circle = Rect(s, "SummonCircle", page, kCenter, {-185, 10}, {330, 330});
    AddImage(circle, "UIEffect/pet_summon_circle");
    // At 20 degrees a second a full turn takes 18 seconds. The stone is a sibling of the circle,
    // not a child, so it stays upright while the circle turns.
    circle->gameObject()->AddComponent<PetSpin>()->degreesPerSec = 20.f;
    AddImage(Rect(s, "Stone", page, kCenter, {-185, 10}, {90, 90}), "Coin/soulstone");

    Label(s, "Title", page, {185, 175}, {400, 50}, "召唤守护神", 38, kGold, 3.f);
    // The cost of 2 is written into this text, into the button's "x2" and into the entry card's
    // line. The three must change together with the cost itself. The odds below come from the pet
    // rules instead.
    Label(s, "Rule", page, {185, 105}, {400, 70},
          "消耗2魂石，召唤一只守护神\n召唤后可收入背包或放弃", 23, kInk);
    Label(s, "Odds", page, {185, 30}, {420, 60}, pets::SummonOddsText(), 22, kWarnRed);
    Label(s, "Grades", page, {185, -20}, {420, 34}, "品质：普通、稀有、史诗、传说", 22, kInk);

    // Child 0 the soul stone, children 1 and 2 the two texts; the outline
    // on the button itself goes with its usability.
    Button* call =
        MakeButton(s, "callPetBtn", page, kCenter, {185, -120}, {260, 100}, "UI/button_gold", "");
    call->gameObject()->AddComponent<Outline>()->effectColor = kTextOutline;
    // Anchor and pivot are both on the left edge, so the icon starts 22 inside the button whatever
    // its width. It is created before the two texts because the children are told apart by index.
    AddImage(Rect(s, "Icon", call->transform(), {0.f, 0.5f}, {22, 4}, {60, 60}, {0.f, 0.5f}),
             "Coin/soulstone");
    AddText(Rect(s, "Text", call->transform(), kCenter, {20, 18}, {150, 40}), "召唤", 34,
            Color::White(), 2.f);
    AddText(Rect(s, "Price", call->transform(), kCenter, {20, -20}, {150, 30}), "x2", 24,
            Color::White(), 2.f);
    // No listener is added to this button here, unlike the back button below; the panel receives
    // it through its field.
    panel->callPetBtn = call;
    Text* full = Label(s, "bagFullWarning", page, {185, -196}, {440, 34},
                       "背包已满：召唤的守护神只能放弃", 22, kWarnRed);
    // Hidden by default. The line has its own place under the button, so showing it moves nothing
    // else.
    full->gameObject()->SetActive(false);
    panel->bagFullWarning = full->gameObject();

    // The listener holds a Ref and asks it for the panel at each press. If the Ref yields nothing,
    // the press does nothing. The other pages wire their buttons the same way.
    Ref<UIPetPanel> ref(panel);
    Button* back = MakeButton(s, "OpenFirstPanel", page, kCenter, {-300, -222}, {160, 68},
                              "UI/button_blue", "返回", 28);
    back->onClick.AddListener([ref] {
        if (UIPetPanel* p = ref.Get()) p->OpenFirstPanel();
    });
    // The back key gets the same button, so both ways of leaving the page run OpenFirstPanel.
    OnBack(page->gameObject(), back);
}

void BuildSummoningPage(Scene& s, UIPetPanel* panel, Transform* card) {
    RectTransform* page = Page(s, "CallLoading", card, true);
    panel->CallLoading = page->gameObject();
    // The stones are spent: the summoning runs to its end.
    OnBack(page->gameObject(), nullptr);
    RectTransform* circle = Rect(s, "SummonCircle", page, kCenter, {0, 50}, {400, 400});
    AddImage(circle, "UIEffect/pet_summon_circle");
    auto* spin = circle->gameObject()->AddComponent<PetSpin>();
    // Seven times the speed of the circle on the summon page, a turn in about 2.6 seconds, so the
    // same picture now looks at work.
    spin->degreesPerSec = 140.f;
    spin->pulse = 0.05f;
    RectTransform* core = Rect(s, "Stone", page, kCenter, {0, 50}, {110, 110});
    AddImage(core, "Coin/soulstone");
    auto* breathe = core->gameObject()->AddComponent<PetSpin>();
    // With no turning only the pulse is left: the stone swells and shrinks in place every 0.6
    // seconds while the circle spins behind it.
    breathe->degreesPerSec = 0.f;
    breathe->pulse = 0.12f;
    breathe->pulsePeriodSec = 0.6f;
    Label(s, "Text", page, {0, -170}, {500, 44}, "守护神正在回应召唤……", 30, kGold, 3.f);
    panel->callSlider = MakeBar(s, "callSlider", page, kCenter, {0, -222}, {560, 40});
    // Swaps the bar's fill for the pet panel's own picture. Both steps are tested, so a bar
    // without a fill, or a fill without an Image, keeps the look MakeBar gave it.
    if (RectTransform* fill = panel->callSlider->fillRect())
        if (Image* img = fill->gameObject()->GetComponent<Image>())
            img->sprite = Resources::LoadSprite("UI/pet_enhance_fill");
    page->gameObject()->SetActive(false);
}

void BuildResultPage(Scene& s, UIPetPanel* panel, Transform* card) {
    RectTransform* page = Page(s, "showPetPanel", card, true);
    panel->showPetPanel = page->gameObject();
    // A new pet is kept or given up by its own buttons, never by the back key.
    OnBack(page->gameObject(), nullptr);
    RectTransform* rays = Rect(s, "Rays", page, kCenter, {-185, 20}, {440, 440});
    AddImage(rays, "UIEffect/pet_reveal_rays");
    rays->gameObject()->AddComponent<PetSpin>()->degreesPerSec = 25.f;
    // Created between the rays and the pet, because later siblings are drawn on top: the burst
    // covers the rays but stays behind the pet. At 360 against the pet's 250 it shows all round
    // it. The three share one centre and have to be moved together.
    panel->revealGlow =
        Effect(s, "RevealBurst", page, {-185, 20}, 360, "UIEffect/pet_reveal_burst")->gameObject();
    RectTransform* pet = Rect(s, "WeaponSprite", page, kCenter, {-185, 20}, {250, 250});
    panel->WeaponSprite = AddImage(pet, "");
    // Pet pictures may differ in proportion; this fits each one into the square without stretching
    // it.
    panel->WeaponSprite->preserveAspect = true;

    Label(s, "Title", page, {185, 200}, {400, 44}, "新的守护神！", 34, kGold, 3.f);
    panel->WeaponName =
        Label(s, "WeaponName", page, {185, 140}, {400, 56}, "", 44, Color::White(), 3.f);
    panel->WeaponType = Label(s, "WeaponType", page, {185, 92}, {400, 34}, "", 26, kWarnRed);
    panel->WeaponDet = Label(s, "WeaponDet", page, {185, -20}, {420, 180}, "", 22, kInk, 0.f,
                             TextAnchor::UpperCenter);
    // Only the give-up button is wired on this page. This one is passed to the panel without a
    // listener.
    panel->Buy =
        MakeButton(s, "Buy", page, kCenter, {90, -190}, {190, 84}, "UI/button_green", "收下", 32);
    Ref<UIPetPanel> ref(panel);
    Button* give =
        MakeButton(s, "GiveUp", page, kCenter, {290, -190}, {190, 84}, "UI/button_red", "放弃", 32);
    give->onClick.AddListener([ref] {
        if (UIPetPanel* p = ref.Get()) p->GiveUp();
    });
    page->gameObject()->SetActive(false);
}

void BuildBagPage(Scene& s, UIPetPanel* panel, Transform* card) {
    RectTransform* page = Page(s, "PetPanel", card, false);
    panel->PetPanel = page->gameObject();
    Label(s, "Title", page, {0, 205}, {500, 50}, "守护神背包", 36, kGold, 3.f);
    // The frames are appended below, so the list must start empty for petBag[i] to be slot i.
    panel->petBag.clear();
    for (int i = 0; i < pets::kBagSize; ++i) {
        // The 2 is the middle index of five cards: i = 0 gives -320 and i = 4 gives 320. With
        // another bag size the row would no longer be centred unless this number changed too.
        const float x = (static_cast<float>(i) - 2.f) * kSlotStep;
        RectTransform* slot =
            Rect(s, "petBag" + std::to_string(i), page, kCenter, {x, 20}, kSlotSize);
        Image* frame = AddImage(slot, "UI/pet_card", Color::White(), true);
        // The button sits on the same object as the frame picture, which takes the press, so the
        // whole card can be pressed.
        slot->gameObject()->AddComponent<Button>();
        // Child 0 the icon, 1 the name, 2 the type, 3 the equipped ribbon.
        Image* icon = AddImage(Rect(s, "Icon", slot, kCenter, {0, 30}, {112, 112}), "");
        icon->preserveAspect = true;
        // Only the Image is switched off, so an empty slot draws no blank square while the object
        // keeps its place as child 0. The ribbon has a text child of its own, so it is hidden as a
        // whole object instead.
        icon->SetEnabled(false);
        AddText(Rect(s, "Name", slot, kCenter, {0, -50}, {140, 30}), "", 24, Color::White(), 2.f);
        AddText(Rect(s, "Type", slot, kCenter, {0, -78}, {140, 26}), "", 22, kGold, 2.f);
        // Anchor and pivot are both the top right corner, which puts the ribbon 4 in from the
        // card's right edge and 4 above its top.
        RectTransform* badge = Rect(s, "Badge", slot, {1.f, 1.f}, {-4, 4}, {84, 40}, {1.f, 1.f});
        AddImage(badge, "UI/pet_badge");
        AddText(FillRect(s, "Text", badge), "出战", 22, Color::White(), 2.f);
        badge->gameObject()->SetActive(false);
        // The list keeps the frame, not the icon: the frame is the parent from which the numbered
        // children can be reached.
        panel->petBag.push_back(frame);
    }
    Label(s, "Hint", page, {90, -190}, {560, 34}, "点击守护神：查看、出战、强化或放逐", 22, kInk);
    Ref<UIPetPanel> ref(panel);
    Button* back = MakeButton(s, "OpenFirstPanel", page, kCenter, {-300, -222}, {160, 68},
                              "UI/button_blue", "返回", 28);
    back->onClick.AddListener([ref] {
        if (UIPetPanel* p = ref.Get()) p->OpenFirstPanel();
    });
    OnBack(page->gameObject(), back);
    page->gameObject()->SetActive(false);
}

// The left half shows the pet with the equip and exile buttons, the right half its description and
// the two ways to strengthen it. The texts and the pet's picture start blank and are reached
// through the panel's fields.
void BuildDetailPage(Scene& s, UIPetPanel* panel, Transform* card) {
    RectTransform* page = Page(s, "BagShowPetPanel", card, true);
    panel->BagShowPetPanel = page->gameObject();
    RectTransform* well = Rect(s, "Glow", page, kCenter, {-225, 110}, {300, 300});
    AddImage(well, "UIEffect/pet_reveal_rays", Color(1, 1, 1, 0.7f));
    well->gameObject()->AddComponent<PetSpin>()->degreesPerSec = 12.f;
    panel->BagWeaponSprite =
        AddImage(Rect(s, "BagWeaponSprite", page, kCenter, {-225, 110}, {200, 200}), "");
    panel->BagWeaponSprite->preserveAspect = true;
    panel->BagWeaponName =
        Label(s, "BagWeaponName", page, {-225, -20}, {320, 50}, "", 38, Color::White(), 3.f);
    panel->BagWeaponType =
        Label(s, "BagWeaponType", page, {-225, -62}, {320, 32}, "", 24, kWarnRed);
    panel->BagWeaponLevel =
        Label(s, "BagWeaponLevel", page, {-225, -100}, {320, 36}, "", 28, kGold, 2.f);
    panel->Btn_Equipment = MakeButton(s, "Btn_Equipment", page, kCenter, {-310, -190}, {160, 80},
                                      "UI/button_green", "出战", 30);
    panel->ExileBtn = MakeButton(s, "ExileBtn", page, kCenter, {-140, -190}, {160, 80},
                                 "UI/button_red", "放逐", 30);

    panel->BagWeaponDet = Label(s, "BagWeaponDet", page, {165, 110}, {440, 250}, "", 22, kInk, 0.f,
                                TextAnchor::UpperLeft);
    panel->enhanceOdds = Label(s, "EnhanceOdds", page, {165, -50}, {440, 32}, "", 22, kWarnRed);
    Button* one = PriceButton(s, "EnhancedBtn", page, {55, -130}, "UI/button_gold", "强化");
    panel->EnhancedBtn = one;
    // The diamond and the soul stone displays take exactly the same place on the button, so only
    // one of the two may be active at a time. The triple button and the warning's button are laid
    // out the same way.
    panel->EnhancedDiamond =
        PriceDisplay(s, "EnhancedDiamond", one->transform(), {-24, -20}, "Coin/diamond");
    panel->EnhanceDSoulStone =
        PriceDisplay(s, "EnhanceDSoulStone", one->transform(), {-24, -20}, "Coin/soulstone");
    Button* three =
        PriceButton(s, "X3EnhancedBtn", page, {280, -130}, "UI/button_blue", "三倍强化");
    panel->X3EnhancedBtn = three;
    panel->X3EnhancedDiamond =
        PriceDisplay(s, "X3EnhancedDiamond", three->transform(), {-24, -20}, "Coin/diamond");
    panel->X3EnhanceDSoulStone =
        PriceDisplay(s, "X3EnhanceDSoulStone", three->transform(), {-24, -20}, "Coin/soulstone");
    // A fixed caption, unlike the odds line above, which is a panel field. It only states the
    // rule; changing it does not change the outcome.
    Label(s, "X3Rule", page, {280, -200}, {220, 28}, "必定成功", 22, kInk);

    Ref<UIPetPanel> ref(panel);
    // On this page the way back is at the top left, because the equip and exile buttons fill the
    // bottom left corner where the other pages have it.
    Button* back = MakeButton(s, "CloseBagShowPetPanel", page, kCenter, {-325, 215}, {140, 60},
                              "UI/button_blue", "返回", 26);
    back->onClick.AddListener([ref] {
        if (UIPetPanel* p = ref.Get()) p->CloseBagShowPetPanel();
    });
    OnBack(page->gameObject(), back);
    page->gameObject()->SetActive(false);
}

void BuildWarningPage(Scene& s, UIPetPanel* panel, Transform* card) {
    // Built without Page on purpose: the layer is a dim, not the card's picture, so the page
    // underneath stays visible. It still takes presses, so nothing below can be pressed around the
    // box. Its parent is the card, so it darkens the card's area and not the screen.
    RectTransform* page = FillRect(s, "EnhancedPanelTip", card);
    AddImage(page, "", kDimColor, true);
    panel->EnhancedPanelTip = page->gameObject();
    RectTransform* box = Rect(s, "Card", page, kCenter, {0, 0}, {640, 448});
    AddImage(box, "UI/panel");
    Label(s, "Title", box, {0, 150}, {520, 50}, "强化警告", 38, kWarnRed, 3.f);
    // Level 20 and both penalties are spelled out in this text, a level lost at 20 and the pet
    // lost above it. They have to be kept in step with the strengthening rules by hand.
    Label(s, "Rule", box, {-6, 62}, {500, 110},
          "守护神已达到20级强化上限。\n继续强化会伤害守护神：20级失败降1级，\n20级以上失败，守护神"
          "将阵亡并永远离开背包！",
          22, kInk);
    panel->enhanceOddsTip = Label(s, "EnhanceOddsTip", box, {-6, -12}, {500, 32}, "", 22, kWarnRed);
    Button* go = PriceButton(s, "EnhancedBtnTip", box, {-120, -100}, "UI/button_red", "仍要强化");
    panel->EnhancedBtnTip = go;
    panel->EnhancedDiamondTip =
        PriceDisplay(s, "EnhancedDiamondTip", go->transform(), {-24, -20}, "Coin/diamond");
    panel->EnhanceDSoulStoneTip =
        PriceDisplay(s, "EnhanceDSoulStoneTip", go->transform(), {-24, -20}, "Coin/soulstone");
    Ref<UIPetPanel> ref(panel);
    Button* keep = MakeButton(s, "CloseEnhancedPanelTip", box, kCenter, {120, -100}, {210, 96},
                              "UI/button_green", "不强化了", 28);
    keep->onClick.AddListener([ref] {
        if (UIPetPanel* p = ref.Get()) p->CloseEnhancedPanelTip();
    });
    // The back key takes the refusing button, so leaving the warning by reflex never starts a
    // strengthening.
    OnBack(page->gameObject(), keep);
    page->gameObject()->SetActive(false);
}

void BuildProgressPage(Scene& s, UIPetPanel* panel, Transform* card) {
    RectTransform* page = Page(s, "EnhancedPanel", card, true);
    panel->EnhancedPanel = page->gameObject();
    // A strengthening in progress cannot be left.
    OnBack(page->gameObject(), nullptr);
    RectTransform* circle = Rect(s, "Circle", page, kCenter, {0, 60}, {360, 360});
    AddImage(circle, "UIEffect/pet_reveal_rays");
    auto* spin = circle->gameObject()->AddComponent<PetSpin>();
    // The negative speed turns the rays against the direction used on the other pages, one turn in
    // 4 seconds.
    spin->degreesPerSec = -90.f;
    spin->pulse = 0.04f;
    RectTransform* pet = Rect(s, "Pet", page, kCenter, {0, 60}, {200, 200});
    panel->enhancePetSprite = AddImage(pet, "");
    panel->enhancePetSprite->preserveAspect = true;
    auto* breathe = pet->gameObject()->AddComponent<PetSpin>();
    // The pet itself must stay upright, so it only pulses, every half second, in front of the
    // turning rays.
    breathe->degreesPerSec = 0.f;
    breathe->pulse = 0.06f;
    breathe->pulsePeriodSec = 0.5f;
    Label(s, "Text", page, {0, -150}, {500, 44}, "强化中……", 32, kGold, 3.f);
    Slider* bar = MakeBar(s, "EnhancedPanelSlider", page, kCenter, {0, -210}, {560, 40});
    if (RectTransform* fill = bar->fillRect())
        if (Image* img = fill->gameObject()->GetComponent<Image>())
            img->sprite = Resources::LoadSprite("UI/pet_enhance_fill");
    panel->EnhancedPanelSlider = bar;
    page->gameObject()->SetActive(false);
}
// The page a successful strengthening opens over the bag: as a failure
// has its tip, a success shows the pet, its new level and what it now gives.
void BuildEnhanceResultPage(Scene& s, UIPetPanel* panel, Transform* card) {
    RectTransform* page = Page(s, "enhanceResult", card, true);
    panel->enhanceResult = page->gameObject();
    RectTransform* rays = Rect(s, "Rays", page, kCenter, {-185, 20}, {400, 400});
    AddImage(rays, "UIEffect/pet_reveal_rays");
    rays->gameObject()->AddComponent<PetSpin>()->degreesPerSec = 25.f;
    RectTransform* pet = Rect(s, "enhanceResultSprite", page, kCenter, {-185, 20}, {230, 230});
    panel->enhanceResultSprite = AddImage(pet, "");
    panel->enhanceResultSprite->preserveAspect = true;
    Label(s, "Title", page, {185, 190}, {400, 50}, "强化成功！", 40, kGold, 3.f);
    panel->enhanceResultLevel =
        Label(s, "enhanceResultLevel", page, {185, 120}, {400, 44}, "", 32, Color::White(), 3.f);
    panel->enhanceResultBonus = Label(s, "enhanceResultBonus", page, {185, 10}, {420, 130}, "", 26,
                                      kInk, 0.f, TextAnchor::MiddleCenter);
    Ref<UIPetPanel> ref(panel);
    Button* ok = MakeButton(s, "CloseEnhanceResult", page, kCenter, {185, -205}, {220, 88},
                            "UI/button_green", "好的", 32);
    ok->onClick.AddListener([ref] {
        if (UIPetPanel* p = ref.Get()) p->CloseEnhanceResult();
    });
    // Confirming and the back key both go through CloseEnhanceResult, so there is one way out of
    // this page.
    OnBack(page->gameObject(), ok);
    page->gameObject()->SetActive(false);
}
}  // namespace

// The Canvas must already exist, since it is used without a test. The death panel and the hero are
// looked up once, here, and may be absent: without the hero the panel gets no controller and no
// follower is made. Build them first if those links are wanted.
void BuildPets(Scene& s) {
    Transform* canvas = s.Find("Canvas")->transform();
    // The new root is placed last on the canvas and then takes the death panel's index. With the
    // death panel at 5 the root becomes 5 and the death panel moves up to 6, so it is drawn over
    // this one.
    RectTransform* root = FillRect(s, "UIPetPanel", canvas);
    // The dim takes presses over the whole canvas, so the controls lying under it do not react
    // while the panel is open.
    AddImage(root, "", kDimColor, true);
    // Under the death panel: a fallen hero's choice comes first.
    if (GameObject* die = s.FindIncludingInactive("Canvas/UIDiePanel"))
        root->SetSiblingIndex(die->transform()->GetSiblingIndex());
    auto* panel = root->gameObject()->AddComponent<UIPetPanel>();
    if (GameObject* hero = s.Find("pController"))
        panel->pController = hero->GetComponent<PPController>();

    RectTransform* card = Rect(s, "Card", root, kCenter, {0, -10}, kCard);
    AddImage(card, "UI/panel", Color::White(), true);

    // The order of these calls is the drawing order. The pages without a background come first,
    // the ones that cover them later, and the warning after the detail page it dims.
    BuildEntryPage(s, panel, card);
    BuildSummonPage(s, panel, card);
    BuildBagPage(s, panel, card);
    BuildSummoningPage(s, panel, card);
    BuildResultPage(s, panel, card);
    BuildDetailPage(s, panel, card);
    BuildProgressPage(s, panel, card);
    BuildWarningPage(s, panel, card);
    BuildEnhanceResultPage(s, panel, card);
    // Both effects belong to the card and not to a page, so hiding a page does not cut them off.
    // Being created after every page, they are drawn over whichever one is showing.
    panel->enhanceGood =
        Effect(s, "EnhanceGood", card, {0, 30}, 380, "UIEffect/pet_enhance_good")->gameObject();
    panel->enhanceBad =
        Effect(s, "EnhanceBad", card, {0, 30}, 340, "UIEffect/pet_enhance_bad")->gameObject();

    Ref<UIPetPanel> ref(panel);
    // Created after the pages and effects, so it lies on top of them and can be pressed from any
    // page while it is active. The panel also keeps its object as closeControl.
    Button* close =
        MakeButton(s, "CloseUIPetPanel", card, {1.f, 1.f}, {-40, -40}, {84, 84}, "UI/close", "");
    close->onClick.AddListener([ref] {
        if (UIPetPanel* p = ref.Get()) p->CloseUIPetPanel();
    });
    panel->closeControl = close->gameObject();
    OnBack(root->gameObject(), close);

    // The sources hang on the root, so switching from one page to another does not deactivate
    // them.
    panel->summonSound = Sound(s, "summonSound", root, "Sound/petsummon");
    panel->revealSound = Sound(s, "revealSound", root, "Sound/petreveal");
    panel->enhanceGoodSound = Sound(s, "enhanceGoodSound", root, "Sound/levelup");
    panel->enhanceBadSound = Sound(s, "enhanceBadSound", root, "Sound/error");
    // Closed at the start, once everything below it is built and linked.
    root->gameObject()->SetActive(false);

    // Opening only activates the root and calls no panel method, so anything to be refreshed at
    // opening has to follow from that activation.
    Ref<GameObject> rootRef(root->gameObject());
    Button* open = AddMenuButton(s, "OpenUIPetPanel", "UI/icon_pet", "守护神");
    open->onClick.AddListener([rootRef] {
        if (GameObject* p = rootRef.Get()) p->SetActive(true);
    });

    // The equipped pet beside the hero.
    if (GameObject* hero = s.Find("pController")) {
        // As a child of the hero the pet is carried along with him, and its position and scale are
        // relative to his.
        GameObject* pet = s.CreateObject("PetFollower", hero->transform());
        pet->transform()->localPosition = kPetRest;
        pet->transform()->localScale = {kPetScale, kPetScale, 1.f};
        auto* sr = pet->AddComponent<SpriteRenderer>();
        sr->sortingOrder = kPetOrder;
        // No picture is set yet, so the renderer stays off. The follower gets it through its
        // sprite field.
        sr->SetEnabled(false);
        auto* follower = pet->AddComponent<PetFollower>();
        follower->sprite = sr;
        // The same value as the starting position above, so the pet begins exactly at rest and
        // does not jump on its first move.
        follower->restPosition = kPetRest;
    }
}

}  // namespace scenes
