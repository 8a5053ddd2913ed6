#pragma once
// Small helpers the scene builders share to make UI objects: a rect under a
// parent, a text with the house outline, an image, a button with a label.

#include <string>

#include "engine/core/scene.h"
#include "engine/core/types.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace scenes {

/// The smallest touch area a control gets, reference units a side.
inline constexpr float kMinTouch = 88.f;

/// House colours of the interface.
inline constexpr eng::Color kTextOutline = eng::Color(0.16f, 0.07f, 0.04f, 1.f);
inline constexpr eng::Color kGold = eng::Color(1.f, 0.88f, 0.45f, 1.f);

/// A UI object named `name` under `parent`, anchored at `anchor` (both
/// anchors), pivot `pivot`, at `pos` with `size` (reference units).
eng::RectTransform* Rect(eng::Scene& s, const std::string& name, eng::Transform* parent,
                         eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size,
                         eng::Vec2 pivot = {0.5f, 0.5f});
/// A UI object stretched over its parent.
eng::RectTransform* FillRect(eng::Scene& s, const std::string& name, eng::Transform* parent);
/// Adds a text (no raycast) with the house outline of `outlinePx` (0: none).
eng::Text* AddText(eng::RectTransform* rt, const std::string& text, float fontSize,
                   eng::Color color = eng::Color::White(), float outlinePx = 2.f,
                   eng::TextAnchor align = eng::TextAnchor::MiddleCenter);
/// Adds an image of the sprite at `spritePath` ("" for a solid colour).
eng::Image* AddImage(eng::RectTransform* rt, const std::string& spritePath,
                     eng::Color color = eng::Color::White(), bool raycast = false);
/// A button: picture `spritePath`, a child "Text" label.
eng::Button* MakeButton(eng::Scene& s, const std::string& name, eng::Transform* parent,
                        eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size,
                        const std::string& spritePath, const std::string& label,
                        float fontSize = 32.f);
/// A horizontal bar (background, fill) used as a progress slider.
eng::Slider* MakeBar(eng::Scene& s, const std::string& name, eng::Transform* parent,
                     eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size);
/// The back key, while `root` is the top-most open panel or page, presses
/// `control` as a tap would (nullptr: the key does nothing there).
void OnBack(eng::GameObject* root, eng::Button* control);
/// The scene's screen canvas.
eng::GameObject* MakeCanvas(eng::Scene& s, const std::string& name = "Canvas",
                            int sortingOrder = 0);
/// How a backdrop layer meets the view's edges on a tall screen.
enum class Reach { None, Up, Down, Both };
/// A backdrop layer `name` at `at`: the picture with one copy on each side
/// (children "Left" and "Right", one picture width away) so the widest phone
/// and a camera shake never show its end, stretched vertically as `reach`
/// says when the screen is taller than the design.
eng::GameObject* BackdropLayer(eng::Scene& s, const std::string& name, const std::string& sprite,
                               eng::Vec3 at, int order, Reach reach,
                               eng::Transform* parent = nullptr);
/// The world camera at (0, 1, -10).
eng::GameObject* MakeCamera(eng::Scene& s, eng::Color background);

}  // namespace scenes
