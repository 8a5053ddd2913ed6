#pragma once
// The floating number (or "Miss") over a combatant that was hit: made from the
// template "Effect/Efft_Text" as a child of the struck combatant, it rises,
// fades out over `changeTime` and destroys itself. Each hit gets its own
// instance; several overlap at the same place.
//
// Our canvases are screen-space only (a Canvas always covers the whole
// output), so the instance is its own small world-space canvas: it registers
// with the scene's RenderWorld as an overlay and draws its text at the text
// object's world position through its world camera, sized by the world scale
// (reference units x lossy scale = world units). It draws after the world
// sprites and before the screen UI.

#include <string>

#include "battle/eff_text_enum.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/types.h"
#include "engine/render/camera.h"
#include "engine/render/overlay.h"

namespace eng {
class Painter;
class Scene;
class Transform;
}  // namespace eng

class EffText : public eng::Behaviour, public eng::OverlayDrawer {
public:
    /// Colours of the three kinds.
    static constexpr eng::Color kMissColor = eng::Color::Bytes(150, 150, 150, 255);
    static constexpr eng::Color kNormalColor{1.f, 0.92156863f, 0.015686275f, 1.f};
    static constexpr eng::Color kCritColor{1.f, 0.f, 0.f, 1.f};
    /// Local y of the text at the end of its rise.
    static constexpr float kRiseToY = 60.f;
    /// The instance's scale once started (reference units to world units).
    static constexpr float kWorldScale = 0.02f;

    /// The first child, carrying the Text and its Outline; found in Start.
    eng::Ref<eng::GameObject> tex;
    /// Seconds the text rises and fades.
    float changeTime = 2.f;
    EffTextEnum textEnum = EffTextEnum::Normal;
    /// The damage text, already formatted by the attacker.
    std::string attackHurt;

    /// Sets the kind and the damage text; call right after creating the
    /// instance, before its first frame.
    void SetEnum(EffTextEnum effTextEnum, const std::string& attackHurt);
    /// Colours and fills the text for `effTextEnum`; a value outside the
    /// enum changes nothing. Needs `tex` (set in Start).
    void SetText(EffTextEnum effTextEnum);
    /// Destroys the instance (at the end of the frame).
    void Over();

    /// Takes the world camera and `tex`, fills the text, starts the rise and
    /// the fades (Over when the text fade ends) and sets the final scale.
    void Start() override;

    /// The camera the text is drawn through (the main camera at Start).
    eng::Camera* worldCamera() const { return m_worldCamera.Get(); }

    /// Joins / leaves the scene's overlays while the instance is shown.
    void OnEnable() override;
    void OnDisable() override;

    int OverlayOrder() const override { return 0; }
    /// Draws `tex`'s graphics at its world position through the world camera.
    void DrawOverlay(eng::Painter& painter) override;

private:
    eng::Ref<eng::Camera> m_worldCamera;
};

/// Builds the template of a floating combat text under `parent` and returns
/// its root "Efft_Text" (an EffText) with one child "Text": a bold, centred,
/// outlined Text on a RectTransform. Register it as "Effect/Efft_Text".
eng::GameObject* BuildEffTextTemplate(eng::Scene& scene, eng::Transform* parent);
