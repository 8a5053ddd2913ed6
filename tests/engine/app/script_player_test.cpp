// Scripts that name objects: clicks by name or path (nested, hidden,
// duplicated, on the world), a missing name failing the run, typed Chinese,
// waits, the scene dump, and recordings that name the controls tapped.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>

#include "engine/app/app.h"
#include "engine/app/replay.h"
#include "engine/app/scene_dump.h"
#include "engine/app/script_player.h"
#include "engine/app/script_recorder.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "support/scene_runner.h"

using namespace eng;
using testsupport::SceneRunner;

namespace {
// What the board's controls heard: path -> frame of the last press / click, and counts.
struct Heard {
    // Keyed by full scene path, so the two Buy buttons count apart. Tests compare the whole map,
    // which also catches a click on a control that was not named.
    std::map<std::string, int> clicks;
    // Each press overwrites the last one, so an early frame number still standing at the end shows
    // that no later press came.
    std::map<std::string, int64_t> downFrame;
    std::map<std::string, int64_t> clickFrame;
    int chestTaps = 0;
};
// Global because the button listeners and ChestTap write to it from inside the scene. Board()
// empties it; a second Play on the same board adds to what is there.
Heard g_heard;
// The board shows UISecretPanel on this frame (0: never).
int64_t g_revealFrame = 0;

// Built in memory, with no image file behind it. The path is what the scene dump reports as the
// object's sprite.
std::shared_ptr<Sprite> TestSprite(const std::string& path) {
    auto s = std::make_shared<Sprite>();
    s->path = path;
    s->widthPx = 100;
    s->heightPx = 100;
    return s;
}

// Both anchors and the pivot sit at the parent's origin corner, so r.x and r.y are plain offsets
// from that corner and the size delta is the full size, whatever the parent measures.
RectTransform* Box(Scene& s, const std::string& name, Transform* parent, Rect r) {
    auto* rt =
        static_cast<RectTransform*>(s.CreateObjectWith<RectTransform>(name, parent)->transform());
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({r.x, r.y});
    rt->SetSizeDelta({r.w, r.h});
    return rt;
}

// The listeners work out the path when they fire, not when the button is built, and record the
// frame of press and release separately. The label fills the button's whole rect, so a press on
// the button's middle also falls inside its text and has to be handed up.
Button* MakeButton(Scene& s, const std::string& name, Transform* parent, Rect r) {
    RectTransform* rt = Box(s, name, parent, r);
    rt->gameObject()->AddComponent<Image>()->sprite = TestSprite("Test/button");
    auto* b = rt->gameObject()->AddComponent<Button>();
    Ref<GameObject> self(rt->gameObject());
    b->onPointerDown.AddListener(
        [self] { g_heard.downFrame[ObjectPath(*self.Get())] = Time::frameCount(); });
    b->onClick.AddListener([self] {
        std::string path = ObjectPath(*self.Get());
        ++g_heard.clicks[path];
        g_heard.clickFrame[path] = Time::frameCount();
    });
    // A label that passes its presses to the button.
    Box(s, "Text", rt, {0, 0, r.w, r.h})->gameObject()->AddComponent<Text>()->text = name;
    return b;
}

// A world object that counts the presses landing inside its collider.
class ChestTap : public Behaviour {
public:
    // Turns the press back from pixels to world space with the camera and the real output size, so
    // a press counts only when the player's world-to-screen step and this one agree. Needs the
    // main camera that BuildBoard makes.
    void Update() override {
        if (!Input::GetPointerDown()) return;
        Vec3 w = Camera::main()->ScreenToWorldPoint(Input::pointerDownPositionPx(),
                                                    Canvas::OutputSize());
        if (gameObject()->GetComponent<Collider2D>()->OverlapPoint(w.xy())) ++g_heard.chestTaps;
    }
};

// Shows UISecretPanel on frame g_revealFrame.
class Revealer : public Behaviour {
public:
    Ref<GameObject> panel;
    // Compares for equality, so the panel is switched on during that one frame's update. Something
    // that checks the panel before the update first sees it active on the following frame.
    void Update() override {
        if (Time::frameCount() == g_revealFrame && panel.Get()) panel.Get()->SetActive(true);
    }
};

// Creation order is part of the tests: the weapon panel's Buy comes before the armor panel's, and
// the hidden Shy before the open one. The top-level boxes do not overlap, so a press meant for one
// cannot land on another; keep both properties when adding controls.
void BuildBoard(Scene& s) {
    GameObject* canvasGo = s.CreateObjectWith<RectTransform>("Canvas");
    canvasGo->AddComponent<Canvas>();
    Transform* canvas = canvasGo->transform();

    MakeButton(s, "Buy", Box(s, "UIWeaponPanel", canvas, {0, 0, 400, 300}), {20, 20, 100, 50});
    MakeButton(s, "Buy", Box(s, "UIArmorPanel", canvas, {450, 0, 400, 300}), {20, 20, 100, 50});
    RectTransform* outer = Box(s, "Outer", canvas, {900, 0, 400, 400});
    // Halving the parent moves Deep as well as shrinking it: its middle is at 100 + 50 + 50 = 200
    // inside Outer, drawn at 100, so at (1000, 100) on the canvas. A click that ignored the scale
    // would go to (1100, 200), outside the button.
    outer->localScale = {0.5f, 0.5f, 1};
    MakeButton(s, "Deep", Box(s, "Inner", outer, {100, 100, 200, 200}), {50, 50, 100, 100});

    // Holds a Shy that also exists on the open panel, and a Secret that exists nowhere else. The
    // first tests that hidden matches are skipped, the second that a name with only a hidden match
    // fails.
    RectTransform* secret = Box(s, "UISecretPanel", canvas, {0, 400, 300, 200});
    MakeButton(s, "Shy", secret, {10, 10, 100, 50});
    MakeButton(s, "Secret", secret, {150, 10, 100, 50});
    // Switches off the parent alone; the buttons below become inactive through it, so lookups and
    // the dump have to take the ancestors into account.
    secret->gameObject()->SetActive(false);
    MakeButton(s, "Shy", Box(s, "UIOpenPanel", canvas, {400, 400, 300, 200}), {10, 10, 100, 50});
    // Keeps its image, so a press still reaches it and is refused there. That differs from a press
    // caught by something lying above.
    MakeButton(s, "Locked", canvas, {1200, 600, 100, 50})->SetInteractable(false);

    RectTransform* field = Box(s, "Name", canvas, {800, 450, 300, 60});
    // The image gives the field an area to be pressed on; what is typed shows in the separate
    // child Text set below.
    field->gameObject()->AddComponent<Image>();
    auto* input = field->gameObject()->AddComponent<InputField>();
    input->SetTextComponent(
        Box(s, "Text", field, {0, 0, 300, 60})->gameObject()->AddComponent<Text>());

    RectTransform* volume = Box(s, "Volume", canvas, {800, 650, 300, 40});
    auto* slider = volume->gameObject()->AddComponent<Slider>();
    slider->SetFillRect(Box(s, "Fill", volume, {0, 0, 300, 40}));
    // A quarter is exact in binary, so the dump test can compare it for equality. The same goes
    // for the chest's colour further down.
    slider->SetValue(0.25f);
    Box(s, "Title", canvas, {500, 680, 300, 60})->gameObject()->AddComponent<Text>()->text = "背包";

    s.CreateObject("Main Camera")->AddComponent<Camera>();
    GameObject* chest = s.CreateObject("Chest");
    // Away from the world's origin, so a conversion that merely returned the origin would miss the
    // one-unit collider.
    chest->transform()->localPosition = {2, 1, 0};
    auto* sr = chest->AddComponent<SpriteRenderer>();
    sr->sprite = TestSprite("Test/chest");
    sr->color = Color(1, 0.5f, 0.25f, 1);
    chest->AddComponent<BoxCollider2D>()->size = {1, 1};
    chest->AddComponent<ChestTap>();

    // Sits on an object of its own, outside the panel it shows, because the panel starts inactive.
    s.CreateObject("Revealer")->AddComponent<Revealer>()->panel = secret->gameObject();
}

// Clears the shared records before the scene is built, so nothing carries over from an earlier
// case. It also sets g_revealFrame to 0, so a test that wants the panel shown must set the frame
// after calling this.
std::unique_ptr<SceneRunner> Board(Vec2 outputPx = {1334, 750}) {
    g_heard = {};
    g_revealFrame = 0;
    SceneRunner::Options o;
    o.outputPx = outputPx;
    return std::make_unique<SceneRunner>(
        "ScriptBoard",
        [] {
            SceneManager::Get().Register({"ScriptBoard", BuildBoard, nullptr});
        },
        o);
}

// Gives the first object with exactly this full path, or nullptr. The pointer leads into the dump
// itself, so the dump must outlive it and stay unchanged.
const nlohmann::ordered_json* Entry(const nlohmann::ordered_json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}
}  // namespace

TEST(ScriptClick, PressesOnItsFrameAndReleasesOnTheNextOnTheNamedObject) {
    struct Case {
        const char* target;
        Vec2 output;
        const char* clicked;
    } cases[] = {
        {"Deep", {1334, 750}, "Canvas/Outer/Inner/Deep"},   // nested under a scaled panel
        {"Deep", {2400, 1080}, "Canvas/Outer/Inner/Deep"},  // on a wide phone
        {"Inner/Deep", {1334, 750}, "Canvas/Outer/Inner/Deep"},
        {"Buy", {1334, 750}, "Canvas/UIWeaponPanel/Buy"},  // duplicated: the first in tree order
        {"UIArmorPanel/Buy", {1334, 750}, "Canvas/UIArmorPanel/Buy"},
        {"Canvas/UIArmorPanel/Buy", {1334, 750}, "Canvas/UIArmorPanel/Buy"},
        {"Shy", {1334, 750}, "Canvas/UIOpenPanel/Shy"},         // the hidden one is passed over
        {"Buy/Text", {1334, 750}, "Canvas/UIWeaponPanel/Buy"},  // a label presses its button
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // A new board for each case, since clicks from the case before would spoil the whole-map
        // comparison below.
        auto run = Board(c.output);
        EXPECT_EQ(run->Play(std::string("5 click ") + c.target + "\n", 8), 0);
        const std::map<std::string, int> once = {{c.clicked, 1}};
        // Comes before the lookups by [] below: those insert a zero entry for a missing path,
        // which is harmless only in the maps that are not compared as a whole.
        EXPECT_EQ(g_heard.clicks, once);
        EXPECT_EQ(g_heard.downFrame[c.clicked], 5);
        EXPECT_EQ(g_heard.clickFrame[c.clicked], 6) << "the release comes a frame after the press";
    }
}

TEST(ScriptClick, AWorldObjectIsPressedWhereTheCameraShowsIt) {
    // Wider than the default output (about 2.22 to 1 against 1.78), so a camera conversion that
    // assumed the default shape would put the press beside the chest.
    auto run = Board({2400, 1080});
    EXPECT_EQ(run->Play("3 click Chest\n", 5), 0);
    EXPECT_EQ(g_heard.chestTaps, 1);
    EXPECT_TRUE(g_heard.clicks.empty());
}

// A finger the script holds keeps holding while clicks press with another one.
TEST(ScriptClick, ClicksUseAFingerTheScriptDoesNotHold) {
    auto run = Board();
    Vec2 px;
    std::string why;
    ASSERT_TRUE(ClickPointPx(*run->Find("Buy"), {1334, 750}, px, why)) << why;
    // Script lines with coordinates use reference units while ClickPointPx answers in output
    // pixels, hence the conversion before the numbers go into the text.
    const Vec2 buy = PixelsToReference(px, {1334, 750});
    // One finger stays on Buy from frame 2 to 9 while three clicks come and go. The two clicks on
    // frame 6 overlap each other too, so three fingers are down at once. A click that borrowed the
    // held finger would release Buy early.
    const std::string script = fmt::format(
        "2 down {0} {1}\n4 click Deep\n6 click Deep\n6 click Shy\n9 up {0} {1}\n", buy.x, buy.y);
    EXPECT_EQ(run->Play(script, 12), 0);
    EXPECT_EQ(g_heard.downFrame["Canvas/UIWeaponPanel/Buy"], 2) << "pressed once";
    EXPECT_EQ(g_heard.clickFrame["Canvas/UIWeaponPanel/Buy"], 9) << "released by its own up";
    EXPECT_EQ(g_heard.clicks["Canvas/Outer/Inner/Deep"], 2);
    EXPECT_EQ(g_heard.clicks["Canvas/UIOpenPanel/Shy"], 1);
}

// The failure shows in the exit code only after the whole script has played. Secret exists but is
// inactive, which adds a hint to the message; UIOpenPanel/Secret names a real panel and a real
// button that do not belong together.
TEST(ScriptClick, AMissingNameFailsTheRunWithOneLineAndTheScriptGoesOn) {
    struct Case {
        const char* target;
        const char* said;
    } cases[] = {
        {"Nope", "click \"Nope\": no active object has that name or path"},
        {"Secret", "(an inactive one does)"},
        {"UIOpenPanel/Secret", "click \"UIOpenPanel/Secret\": no active object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        auto run = Board();
        Log::Capture log;
        EXPECT_EQ(run->Play(std::string("# a broken script\n3 click ") + c.target +
                                "\n5 click UIArmorPanel/Buy\n",
                            8),
                  kScriptFailedExitCode);
        EXPECT_EQ(log.Count(LogLevel::Error, ""), 1);
        EXPECT_TRUE(log.HasError("replay script line 2 (frame 3)")) << log.Lines().front();
        EXPECT_TRUE(log.HasError(c.said)) << log.Lines().front();
        EXPECT_EQ(g_heard.clicks["Canvas/UIArmorPanel/Buy"], 1)
            << "the rest of the script still played";
    }
}

TEST(ScriptClick, ALockedOrCoveredControlIsPressedButWarnsWhatTookThePress) {
    auto run = Board();
    Log::Capture log;
    EXPECT_EQ(run->Play("2 click Locked\n", 4), 0) << "a press that does nothing is no failure";
    EXPECT_TRUE(g_heard.clicks.empty());
    EXPECT_EQ(log.Count(LogLevel::Warn, ""), 0)
        << "the press reached the control; it just refused it";

    // Cover the weapon panel with a full-screen blocker.
    auto* cover = Box(run->scene(), "Cover", run->Find("Canvas")->transform(), {0, 0, 1334, 750});
    cover->gameObject()->AddComponent<Image>()->raycastTarget = true;
    EXPECT_EQ(run->Play("2 click Buy\n", 4), 0);
    EXPECT_TRUE(g_heard.clicks.empty());
    // The capture spans both runs. The first was shown to give no warning, so this one comes from
    // the covered click.
    EXPECT_EQ(log.Count(LogLevel::Warn,
                        "click \"Buy\": the press lands on \"Canvas/Cover\", which is above it"),
              1);
}

// The click presses on frame 1 and releases on frame 2, and the text of frame 2 must already find
// the field focused. Backspace has to remove the whole last character, which is several bytes in
// UTF-8, leaving three characters before the final mark is added.
TEST(ScriptInput, TypedChineseReachesTheClickedField) {
    auto run = Board();
    EXPECT_EQ(run->Play("1 click Name\n"
                        "2 text 你好世界\n"  // on the frame the click focuses it
                        "4 key Backspace down\n"
                        "5 key Backspace up\n"
                        "6 text ！\n",
                        8),
              0);
    auto* field = run->Find("Name")->GetComponent<InputField>();
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(field->text(), "你好世！");
    EXPECT_EQ(run->TextOf("Name/Text"), "你好世！") << "and shows in its text";
}

// A wait delays every later line by the frames it took. In the timed-out case it starts on frame 1
// and gives up after 5, on frame 6, so the click written for frame 2 plays on 2 + 5 = 7. A
// condition that already holds costs nothing, and frame 2 stays frame 2.
TEST(ScriptWait, HoldsTheRestOfTheScriptAndFailsWhenItTimesOut) {
    struct Case {
        const char* name;
        const char* script;
        int frames;
        int status;
        // The complete map of presses expected, so an empty one means that nothing was pressed.
        std::map<std::string, int64_t> downFrames;
        LogLevel level;
        const char* said;  // nullptr: no warning or error
    } cases[] = {
        // Shown on frame 20: seen before frame 21; later lines move by 20.
        {"met",
         "1 wait-until Secret active 60\n1 click Secret\n3 click Buy\n",
         30,
         0,
         {{"Canvas/UISecretPanel/Secret", 21}, {"Canvas/UIWeaponPanel/Buy", 23}},
         LogLevel::Info,
         nullptr},
        {"already so",
         "2 wait-until Secret inactive\n2 click Buy\n",
         5,
         0,
         {{"Canvas/UIWeaponPanel/Buy", 2}},
         LogLevel::Info,
         nullptr},
        {"timed out",
         "1 wait-until Secret active 5\n2 click Buy\n",
         30,
         kScriptFailedExitCode,
         {{"Canvas/UIWeaponPanel/Buy", 7}},
         LogLevel::Error,
         "line 1 (frame 6): wait-until \"Secret\" active: still not so after 5 frames"},
        // The run ends first: cut short, not failed.
        {"cut short",
         "1 wait-until Secret active 600\n2 click Buy\n",
         10,
         0,
         {},
         LogLevel::Warn,
         "the run ended while wait-until \"Secret\" active waited; 1 line(s) not played"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = Board();
        // Set after Board(), which resets it. The cases that end before frame 20 never see the
        // panel appear.
        g_revealFrame = 20;
        Log::Capture log;
        EXPECT_EQ(run->Play(c.script, c.frames), c.status);
        EXPECT_EQ(g_heard.downFrame, c.downFrames);
        int reports = log.Count(LogLevel::Warn, "") + log.Count(LogLevel::Error, "");
        // At most one report in total, whatever its level; the check below then pins its level and
        // wording.
        EXPECT_EQ(reports, c.said ? 1 : 0);
        if (c.said) {
            EXPECT_EQ(log.Count(c.level, c.said), 1) << log.Lines().front();
        }
    }
}

TEST(SceneDump, HoldsEveryObjectWithItsTextsAndStates) {
    auto run = Board();
    ASSERT_EQ(run->Play("1 click Name\n3 text 名字\n", 4), 0);
    auto dump = DumpScene(run->scene(), 4);
    EXPECT_EQ(dump["scene"], "ScriptBoard");
    EXPECT_EQ(dump["frame"], 4);
    size_t count = 0;
    run->scene().ForEachObject([&](GameObject*) { ++count; });
    // The expected number comes from walking the live scene, so the board can grow without this
    // test changing.
    EXPECT_EQ(dump["objects"].size(), count) << "inactive objects included";

    using J = nlohmann::ordered_json;
    struct Case {
        const char* path;
        const char* key;
        // A JSON value rather than a string, so one table can hold texts, flags, numbers and
        // arrays. The library compares whole and floating numbers by value, so 1 equals 1.0.
        J want;
    } cases[] = {
        {"Canvas/Title", "text", "背包"},
        {"Canvas/Name", "text", "名字"},
        {"Canvas/Name/Text", "text", "名字"},
        {"Canvas/UIWeaponPanel/Buy", "active", true},
        {"Canvas/UIWeaponPanel/Buy", "interactable", true},
        {"Canvas/UIWeaponPanel/Buy", "sprite", "Test/button"},
        {"Canvas/UIWeaponPanel/Buy", "color", J::array({1, 1, 1, 1})},
        {"Canvas/UIWeaponPanel/Buy", "anchoredPosition", J::array({20, 20})},
        {"Canvas/UISecretPanel/Shy", "active", false},
        {"Canvas/UISecretPanel/Shy/Text", "text", "Shy"},
        {"Canvas/Locked", "interactable", false},
        {"Canvas/Volume", "value", 0.25},
        {"Chest", "sprite", "Test/chest"},
        {"Chest", "color", J::array({1, 0.5, 0.25, 1})},
        {"Chest", "position", J::array({2, 1, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.key);
        const J* e = Entry(dump, c.path);
        // These two stop the test instead of going on, because the following lines use the entry
        // and its key.
        ASSERT_NE(e, nullptr);
        ASSERT_TRUE(e->contains(c.key)) << e->dump();
        EXPECT_EQ((*e)[c.key], c.want);
    }
    // A key is left out where the object has no such component, rather than written as null or
    // false.
    EXPECT_FALSE(Entry(dump, "Canvas/Title")->contains("interactable")) << "only where it has one";
    EXPECT_FALSE(Entry(dump, "Revealer")->contains("text"));

    // The file holds the same, one object a line.
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time from writing the same file.
    fs::path file =
        fs::temp_directory_path() / ("idle-dump-" + std::to_string(::getpid()) + ".json");
    ASSERT_TRUE(WriteSceneDump(run->scene(), 4, file.string()));
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(J::parse(text), dump);
    // One line for each object plus two more: ten objects would give twelve line ends.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(count) + 2);
    fs::remove(file);
}

TEST(ScriptRecorder, TapsOnNamedControlsAreWrittenAsClicksAndReplay) {
    auto run = Board();
    const Vec2 out{1334, 750};
    // Aims at the same point the script player would press, in the reference units that recorded
    // events use. EXPECT rather than ASSERT, since ASSERT cannot be used in a function that
    // returns a value.
    auto centre = [&](const std::string& name) {
        Vec2 px;
        std::string why;
        EXPECT_TRUE(ClickPointPx(*run->Find(name), out, px, why)) << why;
        return PixelsToReference(px, out);
    };
    auto ev = [](int64_t frame, ReplayEvent::Kind kind, Vec2 pos) {
        ReplayEvent e;
        e.frame = frame;
        e.kind = kind;
        e.pos = pos;
        return e;
    };
    using K = ReplayEvent::Kind;
    ReplayEvent typed = ev(12, K::Text, {});
    typed.text = "好";
    const Vec2 weapon = centre("Buy"), armor = centre("UIArmorPanel/Buy"), deep = centre("Deep");
    // Events are in frame order and the expected lines refer to them by index, so inserting one
    // shifts the numbers used below. The hold ends on frame 31 + kMaxTapFrames; with a limit above
    // 49 it would end after the press on frame 80.
    const std::vector<ReplayEvent> session = {
        ev(10, K::Down, weapon),
        ev(11, K::Move, weapon + Vec2{3, 2}),
        typed,
        ev(14, K::Up, weapon),  // tap
        ev(20, K::Down, armor),
        ev(21, K::Up, armor),  // tap, duplicated name
        ev(30, K::Down, deep),
        ev(30 + ScriptRecorder::kMaxTapFrames + 1, K::Up, deep),  // a hold
        ev(80, K::Down, weapon),
        ev(81, K::Move, armor),
        ev(82, K::Up, armor),  // dragged off
        ev(90, K::Down, {700, 200}),
        ev(91, K::Up, {700, 200}),  // on nothing
        ev(95, K::Down, deep),
        ev(96, K::Up, deep),  // tap, nested
    };
    namespace fs = std::filesystem;
    fs::path file =
        fs::temp_directory_path() / ("idle-rec-" + std::to_string(::getpid()) + ".replay");
    {
        // Lives in its own block so that it is destroyed, and its file closed, before the file is
        // read back.
        ScriptRecorder rec;
        ASSERT_TRUE(rec.Open(file.string(), true));
        for (const ReplayEvent& e : session) rec.Write(e, out);
    }
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    // A tap becomes one line at its press frame, and its small move disappears. The press on frame
    // 10 is known to be a tap only on frame 14, yet its line stands before the text of frame 12,
    // so order follows the press. The hold, the drag and the press on nothing keep their raw
    // lines.
    const std::vector<std::string> want = {
        "10 click Buy",
        "12 text 好",
        "20 click UIArmorPanel/Buy",
        FormatReplayLine(session[6]),
        FormatReplayLine(session[7]),
        FormatReplayLine(session[8]),
        FormatReplayLine(session[9]),
        FormatReplayLine(session[10]),
        FormatReplayLine(session[11]),
        FormatReplayLine(session[12]),
        "95 click Deep",
    };
    EXPECT_EQ(lines, want);

    std::ostringstream script;
    for (const auto& l : lines) script << l << '\n';
    // Deep is clicked twice, once by the raw hold and once by the click on frame 95. The drag from
    // weapon to armor clicks neither, so each of those stays at 1. The 100 frames leave room for
    // the last release on frame 96.
    EXPECT_EQ(run->Play(script.str(), 100), 0);
    EXPECT_EQ(g_heard.clicks["Canvas/UIWeaponPanel/Buy"], 1);
    EXPECT_EQ(g_heard.clicks["Canvas/UIArmorPanel/Buy"], 1);
    EXPECT_EQ(g_heard.clicks["Canvas/Outer/Inner/Deep"], 2);
    fs::remove(file);
}
