// The main scene, built in steps so the loading bar shows real progress:
// the managers (the saved state first, so every later Start sees it), the
// battle backdrop, the screen canvas with the currency panel and the base
// panel, and the loading screen on top.

#include <map>
#include <set>

#include "economy/ui_coin_panel.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/prefs/prefs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/sprites.h"
#include "engine/ui/event_system.h"
#include "engine/ui/safe_area.h"
#include "frame/code_user.h"
#include "frame/game_manager.h"
#include "frame/sava_manager.h"
#include "presentation/sound_manager.h"
#include "scenes/scenes.h"
#include "scenes/ui_build.h"
#include "tables/armor_house_load.h"
#include "tables/csv_attributes_load_android.h"
#include "tables/cumulative_achievements_load.h"
#include "tables/enemy_warehouse_load.h"
#include "tables/headwear_house_load.h"
#include "tables/jewelry_house_load.h"
#include "tables/pet_house_load.h"
#include "tables/weapon_house_load.h"

using namespace eng;

namespace scenes {
namespace {
// The IDs of the item and pet tables read while loading, for the check of
// the saved ids. A table that did not load whole has no entry: then no saved
// id is judged by it, so a damaged table never costs the player an item.
std::map<SavedIds, std::set<int>>& KnownIds() {
    static std::map<SavedIds, std::set<int>> ids;
    return ids;
}

bool IdKnown(SavedIds table, int id) {
    const auto& known = KnownIds();
    auto it = known.find(table);
    return it == known.end() || it->second.count(id) > 0;
}
// Backdrop layers: sprite, world position, sorting order (far to near), and
// which way each grows on a screen taller than the design (sky up, earth down).
struct Layer {
    const char* name;
    const char* sprite;
    Vec3 pos;
    int order;
    Reach reach;
};
constexpr Layer kBackdrop[] = {
    {"BgSky", "Game/bg_sky", {0, 1, 0}, -30, Reach::Both},
    {"BgFar", "Game/bg_far", {0, 1, 0}, -20, Reach::None},
    {"BgNear", "Game/bg_near", {0, 1, 0}, -10, Reach::None},
    {"Ground", "Game/ground", {0, 1, 0}, -5, Reach::Down},
};

void BuildManagers(Scene& s) {
    // Created first: its Awake loads the saved state before anything reads it.
    GameObject* save = s.CreateObject("SavaManager");
    auto* sava = save->AddComponent<SavaManager>();
    sava->idKnown = IdKnown;
    auto* gm = s.CreateObject("GameManager")->AddComponent<GameManager>();
    gm->hpRestoreGranted.Connect([] {
        if (SoundManager* sm = SoundManager::_instance.Get()) sm->PlaySound(GetProp);
    });
    s.CreateObject("CodeUser")->AddComponent<CodeUser>();
    BuildSoundManager(s);
    sava->tipHook = [](const std::string& text, float sec) {
        if (GameManager* gm = GameManager::_instance.Get()) gm->TipShow(text, sec);
    };
}

void BuildBackdrop(Scene& s) {
    MakeCamera(s, Color::Bytes(120, 190, 240));
    GameObject* root = s.CreateObject("Backdrop");
    for (const Layer& l : kBackdrop)
        BackdropLayer(s, l.name, l.sprite, l.pos, l.order, l.reach, root->transform());
}

void BuildInterface(Scene& s) {
    GameObject* canvasObj = MakeCanvas(s, "Canvas", 0);
    Transform* canvas = canvasObj->transform();
    // Singletons are published in Awake, after the build: find by object.
    auto* gm = s.Find("GameManager")->GetComponent<GameManager>();
    gm->canvaser = canvasObj;

    // The HUD: every group under it anchors to the safe area's corners and
    // edges, clear of a notch; the backdrop and the panels' dimming bleed under.
    RectTransform* base = FillRect(s, "basePanel", canvas);
    base->gameObject()->AddComponent<SafeArea>();
    gm->basePanel = base->gameObject();
    BuildCoinPanel(s, base);

    // The player's own save, beside the balances' permanent saving.
    Button* save = MakeButton(s, "ManualArchive", base, {0.f, 1.f}, {90, -58}, {150, 72},
                              "UI/button_green", "存档", 30);
    auto* sava = s.Find("SavaManager")->GetComponent<SavaManager>();
    Ref<SavaManager> savaRef(sava);
    save->onClick.AddListener([savaRef] {
        if (SavaManager* m = savaRef.Get()) m->ManualArchive();
    });
}
// The back key on the bare main screen: "quit the game?" with 确定 / 取消.
// 确定 writes everything to disk before the app closes; 取消 (or back again)
// returns to the battle.
void BuildQuitQuestion(Scene& s) {
    Transform* canvas = s.Find("Canvas")->transform();
    RectTransform* root = FillRect(s, "QuitPanel", canvas);
    AddImage(root, "", Color(0, 0, 0, 0.55f), true);
    RectTransform* card = Rect(s, "Card", root, {0.5f, 0.5f}, {0, 0}, {560, 320});
    AddImage(card, "UI/panel");
    AddText(Rect(s, "Title", card, {0.5f, 1.f}, {0, -100}, {480, 60}), "退出游戏？", 40, kGold,
            3.f);
    Button* yes = MakeButton(s, "QuitConfirm", card, {0.5f, 0.f}, {-120, 90}, {200, 88},
                             "UI/button_red", "确定", 32);
    Button* no = MakeButton(s, "QuitCancel", card, {0.5f, 0.f}, {120, 90}, {200, 88},
                            "UI/button_blue", "取消", 32);
    Ref<GameObject> panel(root->gameObject());
    yes->onClick.AddListener([] {
        Prefs::Commit();
        Prefs::Checkpoint();
        SceneManager::Get().RequestQuit();
    });
    no->onClick.AddListener([panel] {
        if (GameObject* p = panel.Get()) p->SetActive(false);
    });
    OnBack(root->gameObject(), no);
    root->gameObject()->SetActive(false);
    s.System<EventSystem>().onBackUnhandled = [panel] {
        if (GameObject* p = panel.Get()) p->SetActive(true);
    };
}
}  // namespace

void BuildCoinPanel(Scene& s, Transform* parent) {
    // Three slots of an icon and up to eight digits (a million shows in full).
    RectTransform* bar =
        Rect(s, "UICoinPanel", parent, {1.f, 1.f}, {-16, -12}, {620, 76}, {1.f, 1.f});
    AddImage(bar, "UI/topbar");
    auto* panel = bar->gameObject()->AddComponent<UICoinPanel>();
    struct Slot {
        const char* icon;
        const char* sprite;
        const char* text;
        float x;
    } slots[] = {{"coin1", "Coin/coin", "UI_Coin", 16},
                 {"diamond1", "Coin/diamond", "UI_Diamond", 216},
                 {"soulStone1", "Coin/soulstone", "UI_SoulStone", 416}};
    Ref<GameObject>* icons[] = {&panel->coin1, &panel->diamond1, &panel->soulStone1};
    Ref<Text>* texts[] = {&panel->UI_Coin, &panel->UI_Diamond, &panel->UI_SoulStone};
    for (int i = 0; i < 3; ++i) {
        RectTransform* icon =
            Rect(s, slots[i].icon, bar, {0.f, 0.5f}, {slots[i].x, 0}, {60, 60}, {0.f, 0.5f});
        AddImage(icon, slots[i].sprite);
        *icons[i] = icon->gameObject();
        RectTransform* num =
            Rect(s, slots[i].text, bar, {0.f, 0.5f}, {slots[i].x + 62, 0}, {134, 56}, {0.f, 0.5f});
        *texts[i] = AddText(num, "0", 28, Color::White(), 2.f, TextAnchor::MiddleLeft);
        (*texts[i])->wrap = false;
    }
}

// Reads one table while the scene loads, so a damaged table is reported (file,
// row and column) before play; each feature still reads its own copy.
template <class Loader, SavedIds kIds = SavedIds::None>
void CheckTable(Scene&) {
    Loader loader;
    const bool whole = loader.Init();
    if constexpr (kIds != SavedIds::None) {
        KnownIds().erase(kIds);
        if (!whole) return;
        std::set<int>& ids = KnownIds()[kIds];
        for (const auto& [id, record] : loader.csvDataDic) ids.insert(id);
    }
}

void BuildGame(LoadPlan& plan) {
    plan.Add(CheckTable<WeaponHouseLoad, SavedIds::Weapon>);
    plan.Add(CheckTable<ArmorHouseLoad, SavedIds::Armor>);
    plan.Add(CheckTable<HeadwearHouseLoad, SavedIds::Headwear>);
    plan.Add(CheckTable<PetHouseLoad, SavedIds::Pet>);
    plan.Add(CheckTable<EnemyWarehouseLoad>);
    plan.Add(CheckTable<JewelryHouseLoad>);
    plan.Add(CheckTable<CumulativeAchievementsLoad>);
    plan.Add(CheckTable<CSVAttributesLoadAndroid>);
    plan.Add(BuildManagers);
    plan.Add(BuildBackdrop);
    plan.Add(BuildInterface);
    plan.Add(BuildBattle);
    plan.Add(BuildBattleUi);
    plan.Add(BuildRewards);
    plan.Add(BuildShops);
    plan.Add(BuildPets);
    plan.Add(BuildGoals);
    plan.Add(BuildQuitQuestion);
    plan.Add([](Scene& s) { BuildLoadScreen(s); });
}

}  // namespace scenes
