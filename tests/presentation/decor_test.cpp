// Decorative motion: a background layer that follows the camera sideways and
// the self-destruct timer of effects.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "presentation/game_obj_des_time.h"
#include "presentation/parallax.h"
#include "support/scene_runner.h"

using namespace eng;
using testsupport::SceneRunner;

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
                     layer->transform()->localPosition = {-7.f, 2.5f, 3.f};
                     layer->AddComponent<Parallax>()->Cam = cam->transform();
                 },
                 nullptr});
        });
        Transform* cam = run.Find("Main Camera")->transform();
        Transform* layer = run.Find("BgFar")->transform();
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

TEST(DecorGameObjDesTime, AnEffectLivesItsOverTimeFromItsFirstFrame) {
    struct Case {
        float overTime;
        int createdAtFrame;  // 0: built with the scene
    } cases[] = {{0.5f, 0}, {1.2f, 40}, {0.f, 10}};
    for (const Case& c : cases) {
        SceneRunner run("DesTimeTest", [] {
            SceneManager::Get().Register({"DesTimeTest", [](Scene&) {}, nullptr});
        });
        run.Step(c.createdAtFrame);
        GameObject* fx = run.scene().CreateObject("HitEffect");
        run.scene().CreateObject("Spark", fx->transform());
        fx->AddComponent<GameObjDesTime>()->overTime = c.overTime;
        Ref<GameObject> alive(fx);
        const int lifeFrames = static_cast<int>(c.overTime * 60.f + 0.5f);
        if (lifeFrames > 2) {
            run.Step(lifeFrames - 2);
            EXPECT_TRUE(alive) << c.overTime << ": not before its time";
        }
        run.Step(lifeFrames > 2 ? 3 : 1);
        EXPECT_FALSE(alive) << c.overTime;
        EXPECT_EQ(run.scene().FindIncludingInactive("Spark"), nullptr) << "children go with it";
    }
}
