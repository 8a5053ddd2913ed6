#pragma once
// Headless scene runner for tests: builds a registered scene with an
// in-memory store, a seeded random engine, a fixed frame time, scripted
// input and ads and a settable clock, then steps frames through the same
// frame loop as the game. Replay scripts (clicks by name, typed text, waits)
// play through the same player as the game's --replay.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/scripted_ad_service.h"
#include "engine/core/clock.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/painter.h"

namespace testsupport {

class SceneRunner {
public:
    struct Options {
        uint32_t seed = 1;
        float dt = 1.f / 60.f;
        eng::Vec2 outputPx{1334, 750};
        /// Local time the clock starts at.
        eng::LocalDateTime clock{2026, 12, 22, 12, 0, 0};
    };

    /// Registers content with `registerContent` (may be empty), then loads
    /// `sceneName`. The previous scene and every global are reset first.
    SceneRunner(const std::string& sceneName, std::function<void()> registerContent = {});
    SceneRunner(const std::string& sceneName, std::function<void()> registerContent,
                Options options);
    ~SceneRunner();
    SceneRunner(const SceneRunner&) = delete;
    SceneRunner& operator=(const SceneRunner&) = delete;

    eng::Scene& scene() const;
    eng::ScriptedAdService& ads() const { return *m_ads; }
    eng::RecordingPainter& painter() { return m_painter; }

    /// Runs `n` frames.
    void Step(int n = 1);
    /// Runs frames until `done` holds (checked after each frame) or
    /// `maxFrames` ran; returns whether it held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames);
    /// Runs frames for `seconds` of frame time.
    void StepSeconds(float seconds);

    /// Active object by name or path, or nullptr.
    eng::GameObject* Find(const std::string& nameOrPath) const;
    /// Object by name or path, inactive ones included.
    eng::GameObject* FindAny(const std::string& nameOrPath) const;

    /// Presses and releases the pointer on the centre of the named object
    /// over two frames, as a script's click line does; false (and a test
    /// failure message) if no active object has that name or path.
    bool Click(const std::string& nameOrPath);
    /// Plays a replay script (docs/replay-format.md) over the next `frames`
    /// frames, its frame 1 being the next frame; returns the exit status the
    /// game would give (0, or 3 when a click or a wait failed). A script that
    /// does not parse fails the test and returns 2.
    int Play(const std::string& script, int frames);
    /// Queues a press or release of pointer `pointer` (a finger) at `px`, output pixels.
    void PointerDownAt(eng::Vec2 px, int pointer = 0);
    void PointerUpAt(eng::Vec2 px, int pointer = 0);
    void KeyDown(int sdlKey);
    void KeyUp(int sdlKey);
    void TypeText(const std::string& utf8);

    /// The text of the named object's Text component ("" when none).
    std::string TextOf(const std::string& nameOrPath) const;
    /// Whether the named object's Button is interactable.
    bool Interactable(const std::string& nameOrPath) const;

    /// Renders the current frame through the recording painter.
    void Render();

private:
    void Queue(eng::Input::InputEvent e) { m_pending.push_back(std::move(e)); }
    Options m_options;
    eng::ScriptedAdService* m_ads = nullptr;
    eng::RecordingPainter m_painter;
    std::vector<eng::Input::InputEvent> m_pending;
};

}  // namespace testsupport
