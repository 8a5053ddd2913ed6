// Decorative motion: a background layer that follows the camera sideways, one
// that reaches the view's edge, and the self-destruct timer of effects.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "presentation/game_obj_des_time.h"
#include "presentation/parallax.h"
#include "presentation/view_fill.h"
#include "support/scene_runner.h"

using namespace eng;
using testsupport::SceneRunner;

// The layer's x is the camera's x plus the x the camera started at, so a camera starting at 2
// shows the layer at 2 + 2 = 4. Moving the camera to 3.5 gives 5.5, and then to -0.5 gives 1.5,
// which is 4 - 2.5. Only a start at 0 makes the two line up.
TEST(DecorParallax, TheLayerKeepsTheCamerasStartingXAsItsOffset) {
    struct Case {
        float camStartX;
        float layerXAtStart;  // what the layer shows before the camera moves
    } cases[] = {{0.f, 0.f}, {2.f, 4.f}};
    for (const Case& c : cases) {
        SceneRunner run("ParallaxTest", [&] {
            SceneManager::Get().Register(
                {"ParallaxTest",
                 [c](Scene& s) {
                     GameObject* cam = s.CreateObject("Main Camera");
                     cam->AddComponent<Camera>();
                     cam->transform()->localPosition = {c.camStartX, 1.f, -10.f};
                     GameObject* layer = s.CreateObject("BgFar");
                     // The x of -7 and z of 3 differ from the results expected below, which shows
                     // that both are replaced while the height of 2.5 is kept.
                     layer->transform()->localPosition = {-7.f, 2.5f, 3.f};
                     layer->AddComponent<Parallax>()->Cam = cam->transform();
                 },
                 nullptr});
        });
        Transform* cam = run.Find("Main Camera")->transform();
        Transform* layer = run.Find("BgFar")->transform();
        // The camera rests for 30 frames, so an offset added anew each frame would show up as
        // drift.
        run.Step(30);
        EXPECT_FLOAT_EQ(layer->position().x, c.layerXAtStart) << c.camStartX;
        EXPECT_FLOAT_EQ(layer->position().y, 2.5f) << "keeps its own height";
        EXPECT_FLOAT_EQ(layer->position().z, 0.f);
        cam->localPosition.x += 1.5f;
        run.Step();
        EXPECT_FLOAT_EQ(layer->position().x, c.layerXAtStart + 1.5f) << c.camStartX;
        cam->localPosition.x -= 4.f;
        run.Step();
        EXPECT_FLOAT_EQ(layer->position().x, c.layerXAtStart - 2.5f) << c.camStartX;
    }
}

TEST(DecorViewFill, TheEarthReachesBelowTheViewAndHoldsItsScaleThroughAShake) {
    struct Case {
        const char* what;
        float camDy;  // the camera's move after the layer settled
        float scale;  // the layer's vertical scale then
    } cases[] = {
        // 2 units of earth hanging from y = -1; the view's bottom at -4, and
        // 0.4 units more: 3.4 / 2.
        {"settled", 0.f, 1.7f},
        {"shaken down within the margin", -0.05f, 1.7f},
        {"shaken up within the margin", 0.05f, 1.7f},
        {"moved down past the margin", -0.5f, (3.5f + 0.4f) / 2.f},
        {"moved up past twice the margin", 1.f, (2.f + 0.4f) / 2.f},
    };
    for (const Case& c : cases) {
        SceneRunner run("ViewFillTest", [] {
            SceneManager::Get().Register(
                {"ViewFillTest",
                 [](Scene& s) {
                     GameObject* cam = s.CreateObject("Main Camera");
                     cam->AddComponent<Camera>();
                     cam->transform()->localPosition = {0.f, 1.f, -10.f};
                     auto earth = std::make_shared<Sprite>();
                     earth->widthPx = 1334;
                     earth->heightPx = 200;
                     // With the pivot on the top edge, a larger vertical scale only lengthens the
                     // earth downwards and its top stays at y = -1.
                     earth->pivot = {0.5f, 1.f};  // hangs from its top edge
                     GameObject* layer = s.CreateObject("Ground");
                     layer->transform()->localPosition = {0.f, -1.f, 0.f};
                     layer->AddComponent<SpriteRenderer>(earth);
                     layer->AddComponent<ViewFill>()->growDown = true;
                 },
                 nullptr});
        });
        // The layer must settle at the starting view first; otherwise the shake cases would
        // measure a first fit instead of a held scale.
        run.Step(2);
        run.Find("Main Camera")->transform()->localPosition.y += c.camDy;
        run.Step(2);
        EXPECT_NEAR(run.Find("Ground")->transform()->localScale.y, c.scale, 1e-4f) << c.what;
    }
}

TEST(DecorGameObjDesTime, AnEffectLivesItsOverTimeFromItsFirstFrame) {
    struct Case {
        float overTime;
        int createdAtFrame;  // 0: built with the scene
    } cases[] = {{0.5f, 0}, {1.2f, 40}, {0.f, 10}};
    for (const Case& c : cases) {
        SceneRunner run("DesTimeTest", [] {
            SceneManager::Get().Register({"DesTimeTest", [](Scene&) {}, nullptr});
        });
        // The first case steps 0 frames here, so its effect exists before the scene's first frame.
        run.Step(c.createdAtFrame);
        GameObject* fx = run.scene().CreateObject("HitEffect");
        run.scene().CreateObject("Spark", fx->transform());
        fx->AddComponent<GameObjDesTime>()->overTime = c.overTime;
        Ref<GameObject> alive(fx);
        // Adding 0.5 makes the cast round to the nearest frame, so 1.2 s gives 72 even if the
        // float product falls slightly below it.
        const int lifeFrames = static_cast<int>(c.overTime * 60.f + 0.5f);
        if (lifeFrames > 2) {
            // For 0.5 s, 30 frames, the effect must be alive after 28 and gone after 31, which
            // leaves a little room for float rounding in its timer. An overTime of 0 has no such
            // window and must be gone after a single step.
            run.Step(lifeFrames - 2);
            EXPECT_TRUE(alive) << c.overTime << ": not before its time";
        }
        run.Step(lifeFrames > 2 ? 3 : 1);
        EXPECT_FALSE(alive) << c.overTime;
        // Inactive objects are searched too, so a child that was only switched off would still be
        // found.
        EXPECT_EQ(run.scene().FindIncludingInactive("Spark"), nullptr) << "children go with it";
    }
}
