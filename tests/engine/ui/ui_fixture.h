#pragma once
// A scene with one canvas at the reference output size, helpers to place
// rects in canvas units, and frames of pointer input through Input and the
// event system.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace uitest {

using eng::Input::InputEvent;

inline InputEvent Down(eng::Vec2 p, int pointer = 0) {
    return {InputEvent::PointerDown, p, 0, {}, pointer};
}
inline InputEvent Up(eng::Vec2 p, int pointer = 0) {
    return {InputEvent::PointerUp, p, 0, {}, pointer};
}
inline InputEvent Move(eng::Vec2 p, int pointer = 0) {
    return {InputEvent::PointerMove, p, 0, {}, pointer};
}
inline InputEvent KeyDown(int key) {
    return {InputEvent::KeyDown, {}, key, {}};
}
inline InputEvent KeyUp(int key) {
    return {InputEvent::KeyUp, {}, key, {}};
}
inline InputEvent Typed(std::string utf8) {
    return {InputEvent::Text, {}, 0, std::move(utf8)};
}

inline void ExpectRectNear(const eng::Rect& got, const eng::Rect& want, float eps = 0.01f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.w, want.w, eps);
    EXPECT_NEAR(got.h, want.h, eps);
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Input::Reset();
        eng::Time::Reset();
        eng::Canvas::SetOutputSize({1334.f, 750.f});
        canvasGo = scene.CreateObjectWith<eng::RectTransform>("Canvas");
        canvas = canvasGo->AddComponent<eng::Canvas>();
    }
    void TearDown() override {
        // Before the derived fixture's members go: teardown hooks (a focused
        // field ends its edit) may still call listeners that write to them.
        ownedScene.reset();
        eng::Input::Reset();
        eng::Canvas::SetOutputSize({1334.f, 750.f});
    }

    eng::RectTransform* Root() const {
        return static_cast<eng::RectTransform*>(canvasGo->transform());
    }

    /// A rect whose lower-left corner and size are given in its parent's rect
    /// (for children of the canvas: canvas units). Pivot (0, 0).
    eng::GameObject* Box(const std::string& name, eng::Rect r, eng::Transform* parent = nullptr) {
        eng::GameObject* go =
            scene.CreateObjectWith<eng::RectTransform>(name, parent ? parent : Root());
        auto* rt = static_cast<eng::RectTransform*>(go->transform());
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({r.x, r.y});
        rt->SetSizeDelta({r.w, r.h});
        return go;
    }

    /// The centre of `go`'s rect, in output pixels.
    eng::Vec2 At(eng::GameObject* go) const {
        auto* rt = static_cast<eng::RectTransform*>(go->transform());
        return canvas->CanvasToScreenPx(rt->CanvasRect().Center());
    }

    eng::EventSystem& Events() { return scene.System<eng::EventSystem>(); }

    /// One frame: these events, then the event system.
    void Frame(const std::vector<InputEvent>& events = {}) {
        eng::Time::BeginFrame(1.f / 60.f);
        eng::Input::BeginFrame(events);
        Events().Process();
    }
    /// Press and release at `px` over two frames.
    void Tap(eng::Vec2 px) {
        Frame({Down(px)});
        Frame({Up(px)});
    }

    std::unique_ptr<eng::Scene> ownedScene = std::make_unique<eng::Scene>("ui");
    eng::Scene& scene = *ownedScene;
    eng::GameObject* canvasGo = nullptr;
    eng::Canvas* canvas = nullptr;
};

}  // namespace uitest
