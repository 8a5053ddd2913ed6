// Templates created at run time by path: the floating tip and the three
// currency effects.

#include "engine/resources/templates.h"
#include "scenes/scenes.h"
#include "scenes/ui_build.h"

using namespace eng;

namespace scenes {
namespace {
// Where the tips' path (40 to 130 units up) is measured from: a fifth of the
// screen's height above its bottom edge.
constexpr Vec2 kTipAnchor{0.5f, 0.2f};

GameObject* BuildTip(Scene& s, Transform* parent) {
    RectTransform* root = FillRect(s, "BGTip", parent);
    // Child 0: the visible frame with the text and its outline. It rises
    // from above the menu row to the battle line, in the open middle of the
    // ground, clear of the buff badges at the top.
    RectTransform* frame = Rect(s, "Frame", root, kTipAnchor, {-7.6f, 40}, {520, 80});
    AddImage(frame, "UI/tip_bg");
    AddText(frame, "", 32, Color::White(), 2.f);
    return root->gameObject();
}

GameObject* BuildCurrencyEffect(Scene& s, Transform* parent, const char* name, const char* sprite) {
    RectTransform* root = Rect(s, name, parent, {0.5f, 0.5f}, {0, 0}, {140, 44});
    // Child 0: the icon; child 1: the signed amount.
    AddImage(Rect(s, "Icon", root, {0.f, 0.5f}, {0, 0}, {36, 36}, {0.f, 0.5f}), sprite);
    AddText(Rect(s, "Amount", root, {0.f, 0.5f}, {40, 0}, {110, 40}, {0.f, 0.5f}), "", 28, kGold,
            2.f, TextAnchor::MiddleLeft);
    return root->gameObject();
}
}  // namespace

void RegisterTemplates() {
    RegisterBattleTemplates();
    RegisterMiniGameTemplates();
    Templates::Register("UIEffect/BGTip", BuildTip);
    Templates::Register("Coin/CoinEffct", [](Scene& s, Transform* p) {
        return BuildCurrencyEffect(s, p, "CoinEffct", "Coin/coin_fx");
    });
    Templates::Register("Coin/DiamondEffct", [](Scene& s, Transform* p) {
        return BuildCurrencyEffect(s, p, "DiamondEffct", "Coin/diamond_fx");
    });
    Templates::Register("Coin/SoulStoneEffct", [](Scene& s, Transform* p) {
        return BuildCurrencyEffect(s, p, "SoulStoneEffct", "Coin/soulstone_fx");
    });
}

}  // namespace scenes
