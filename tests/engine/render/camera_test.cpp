// Camera conversions between output pixels (y down) and world units (y up).

#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"

using namespace eng;

namespace {

constexpr Vec2 kScreen{1334.f, 750.f};
// At the default half-height of 5 the 750 px screen shows 10 units: 75 px each.
constexpr float kHalfWidth = 1334.f / 75.f / 2.f;

// A pixel and the world point it shows, tested in both directions.
struct PointCase {
    const char* name;
    Vec2 screen;
    Vec2 world;
    friend void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }
};

class CameraPointTest : public ::testing::TestWithParam<PointCase> {};

TEST_P(CameraPointTest, ScreenAndWorldMapBothWays) {
    Scene s("T");
    Camera* cam = s.CreateObject("Main Camera")->AddComponent<Camera>();
    const PointCase& c = GetParam();
    Vec3 w = cam->ScreenToWorldPoint(c.screen, kScreen);
    EXPECT_NEAR(w.x, c.world.x, 1e-4f);
    EXPECT_NEAR(w.y, c.world.y, 1e-4f);
    // Starts from the expected world point, not from w, so an error in one conversion cannot
    // cancel out in the other.
    Vec2 back = cam->WorldToScreenPoint(Vec3(c.world), kScreen);
    // Pixel values go up to 1334, where neighbouring floats are about 0.0001 apart, so the
    // tolerance is wider than for world units.
    EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
}

// The camera sits at (0, 1) by default, so the middle pixel shows y 1, the top edge 1 + 5 = 6 and
// the bottom edge 1 - 5 = -4. One unit right and up is 667 + 75 = 742 and 375 - 75 = 300, since
// pixel y runs down.
INSTANTIATE_TEST_SUITE_P(Corners, CameraPointTest,
                         ::testing::Values(PointCase{"Centre", {667, 375}, {0, 1}},
                                           PointCase{"TopLeft", {0, 0}, {-kHalfWidth, 6}},
                                           PointCase{"TopRight", {1334, 0}, {kHalfWidth, 6}},
                                           PointCase{"BottomLeft", {0, 750}, {-kHalfWidth, -4}},
                                           PointCase{"BottomRight", {1334, 750}, {kHalfWidth, -4}},
                                           PointCase{"OneUnitRightAndUp", {742, 300}, {1, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraTest, DefaultsToHalfHeightFiveAtZeroOneMinusTen) {
    Scene s("T");
    Camera* cam = s.CreateObject("Main Camera")->AddComponent<Camera>();
    EXPECT_EQ(cam->transform()->position(), Vec3(0, 1, -10));
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5.f);
    Rect view = cam->ViewRect(kScreen);
    // The rect's x and y are its lower left corner in world units, with the height going up from
    // there.
    EXPECT_NEAR(view.x, -kHalfWidth, 1e-4f);
    EXPECT_NEAR(view.y, -4.f, 1e-4f);
    EXPECT_NEAR(view.w, 2 * kHalfWidth, 1e-4f);
    EXPECT_NEAR(view.h, 10.f, 1e-4f);
    EXPECT_FLOAT_EQ(cam->PixelsPerUnit(kScreen), 75.f);
}

TEST(CameraTest, KeepsAPositionSetBeforeItWasAdded) {
    Scene s("T");
    GameObject* go = s.CreateObject("cam");
    // Set before the camera exists: adding it must not put the default (0, 1, -10) over a chosen
    // position.
    go->transform()->localPosition = {3, 0, -10};
    Camera* cam = go->AddComponent<Camera>();
    EXPECT_EQ(cam->transform()->position(), Vec3(3, 0, -10));
}

TEST(CameraTest, ViewFollowsPositionAndSize) {
    Scene s("T");
    Camera* cam = s.CreateObject("cam")->AddComponent<Camera>();
    cam->transform()->localPosition = {10, -2, -10};
    // Half-height 2.5 shows 5 units on 400 px, so 80 px each and 10 units across. The top left
    // corner is then 10 - 5 = 5 and -2 + 2.5 = 0.5.
    cam->orthographicSize = 2.5f;
    Vec2 screen{800, 400};  // 2:1, 80 px per unit
    Vec3 w = cam->ScreenToWorldPoint({0, 0}, screen);
    EXPECT_NEAR(w.x, 5.f, 1e-4f);
    EXPECT_NEAR(w.y, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(cam->PixelsPerUnit(screen), 80.f);
}

TEST(CameraTest, MainIsTheFirstActiveEnabledCameraOfTheActiveScene) {
    auto& sm = SceneManager::Get();
    Camera* first = nullptr;
    Camera* second = nullptr;
    // The builder fills first and second by reference when the scene loads. The registry outlives
    // this test, so it is cleared at the end, before those locals go away.
    sm.Register({"CameraMainTest",
                 [&](Scene& s) {
                     first = s.CreateObject("a")->AddComponent<Camera>();
                     second = s.CreateObject("b")->AddComponent<Camera>();
                 },
                 {}});
    sm.LoadScene("CameraMainTest");
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // The first camera was taken out by its own enabled flag, this one by its object's active
    // flag; main() has to respect both.
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Coming back keeps creation order, not the order of re-enabling.
    second->gameObject()->SetActive(true);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), first);
    // With no scene loaded main() must give null rather than a pointer to a destroyed camera.
    sm.UnloadAll();
    EXPECT_EQ(Camera::main(), nullptr);
    sm.ClearRegistry();
}

}  // namespace
