/*
 * Drives the engine one frame at a time for a test. The constructor puts the engine's global state
 * at known values, then registers content and loads the scene; the destructor unloads it and lets
 * go of the ads service and the fixed clock. Input calls only add to m_pending, and the next Step
 * hands the whole queue to one frame, so nothing a test queues takes effect until it steps. Since
 * the engine state is global, only one runner should live at a time.
 */
#include "support/scene_runner.h"

#include <gtest/gtest.h>

#include "engine/ads/ad_service.h"
#include "engine/app/frame_loop.h"
#include "engine/app/replay.h"
#include "engine/app/script_player.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/resources/sprites.h"
#include "engine/resources/text_resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using namespace eng;

namespace testsupport {

SceneRunner::SceneRunner(const std::string& sceneName, std::function<void()> registerContent)
    : SceneRunner(sceneName, std::move(registerContent), Options{}) {}

SceneRunner::SceneRunner(const std::string& sceneName, std::function<void()> registerContent,
                         Options options)
    : m_options(options), m_painter(options.outputPx) {
    SceneManager& sm = SceneManager::Get();
    sm.UnloadAll();
    Prefs::UseMemory();
    Random::InitState(options.seed);
    Time::Reset();
    Input::Reset();
    Clock::SetFixed(options.clock);
    Canvas::SetOutputSize(options.outputPx);
    Camera::SetScreenSize(options.outputPx);
    // The game's own content unless a test points elsewhere afterwards.
    Resources::SetAssetRoots({IDLE_SOURCE_DIR "/assets", IDLE_BINARY_DIR "/assets"});
    Resources::SetDataRoot(IDLE_SOURCE_DIR "/data");
    auto ads = std::make_unique<ScriptedAdService>();
    // Kept before the move, since Ads owns the service afterwards; ads() is good until the service
    // is replaced.
    m_ads = ads.get();
    Ads::SetService(std::move(ads));
    // Runs after the resets and the asset roots, so a test can override them here and still have
    // its values in force when the scene loads.
    if (registerContent) registerContent();
    sm.LoadScene(sceneName);
    EXPECT_EQ(sm.activeName(), sceneName) << "scene did not load";
}

SceneRunner::~SceneRunner() {
    // The scene goes first, so its objects can still reach the ads service and the clock while
    // they are torn down.
    SceneManager::Get().UnloadAll();
    Ads::SetService(nullptr);
    Clock::UseSystem();
    Input::Reset();
}

Scene& SceneRunner::scene() const {
    return *SceneManager::Get().active();
}

void SceneRunner::Step(int n) {
    for (int i = 0; i < n; ++i) {
        std::vector<Input::InputEvent> events;
        // The swap empties the queue before the frame runs: in Step(3) the first frame gets all
        // the queued input and the other two none of it.
        events.swap(m_pending);
        RunFrame(m_options.dt, events);
    }
}

bool SceneRunner::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        Step();
        if (done()) return true;
    }
    return false;
}

void SceneRunner::StepSeconds(float seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.51 s at 1/60 s a frame gives 30.6, then 31 frames,
    // where a plain cast would give 30.
    int frames = static_cast<int>(seconds / m_options.dt + 0.5f);
    Step(frames);
}

GameObject* SceneRunner::Find(const std::string& p) const {
    return scene().Find(p);
}
GameObject* SceneRunner::FindAny(const std::string& p) const {
    return scene().FindIncludingInactive(p);
}

bool SceneRunner::Click(const std::string& nameOrPath) {
    GameObject* go = Find(nameOrPath);
    if (!go) {
        ADD_FAILURE() << "no active object named " << nameOrPath;
        return false;
    }
    Vec2 px;
    std::string why;
    if (!ClickPointPx(*go, m_options.outputPx, px, why)) {
        ADD_FAILURE() << nameOrPath << ": " << why;
        return false;
    }
    // The point is worked out once, so the release lands where the press did even if the object
    // moved in between.
    PointerDownAt(px);
    Step();
    PointerUpAt(px);
    Step();
    return true;
}

int SceneRunner::Play(const std::string& script, int frames) {
    ReplayScript parsed;
    if (!parsed.LoadFromString(script, "script")) {
        ADD_FAILURE() << "the script does not parse (see the log line above)";
        return 2;
    }
    ScriptPlayer player(parsed, "script");
    for (int f = 1; f <= frames; ++f) {
        player.TakeFrame(f, m_options.outputPx, m_pending);
        Step();
    }
    return player.EndRun(frames);
}

void SceneRunner::PointerDownAt(Vec2 px, int pointer) {
    Queue({Input::InputEvent::PointerDown, px, 0, {}, pointer});
}
void SceneRunner::PointerUpAt(Vec2 px, int pointer) {
    Queue({Input::InputEvent::PointerUp, px, 0, {}, pointer});
}
void SceneRunner::KeyDown(int key) {
    Queue({Input::InputEvent::KeyDown, {}, key, {}});
}
void SceneRunner::KeyUp(int key) {
    Queue({Input::InputEvent::KeyUp, {}, key, {}});
}
void SceneRunner::TypeText(const std::string& utf8) {
    Queue({Input::InputEvent::Text, {}, 0, utf8});
}

std::string SceneRunner::TextOf(const std::string& p) const {
    GameObject* go = FindAny(p);
    // No object, no Text and an empty text all give "", and inactive objects are read too.
    Text* t = go ? go->GetComponent<Text>() : nullptr;
    return t ? t->text : std::string();
}

bool SceneRunner::Interactable(const std::string& p) const {
    GameObject* go = FindAny(p);
    Button* b = go ? go->GetComponent<Button>() : nullptr;
    return b && b->interactable();
}

void SceneRunner::Render() {
    m_painter.Clear(Color::Black());
    RenderScene(scene(), m_painter);
    if (EventSystem* es = scene().FindSystem<EventSystem>()) es->DrawAll(m_painter);
}

}  // namespace testsupport
