/*
 * Starts tweens that drive one property of a rect or component through a getter and a setter
 * lambda. Each starter finds the scene of its object, returns an empty handle when there is none,
 * and otherwise passes the lambdas to To. The colour and fade starters share two templates that
 * take a pointer to the colour member, so a new coloured component needs only a forwarding pair.
 */
#include "engine/tween/component_tweens.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"

namespace eng {
namespace {

// Needed because the Back curves leave [0, 1]: a fade from 1 to 0 with OutBack would reach an
// alpha of about -0.1, which is stored as 0.
float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

// A rect reaches its scene through its game object, so a missing object is checked here as well as
// a null rect.
Scene* SceneOf(const RectTransform* rt) {
    return rt && rt->gameObject() ? rt->gameObject()->scene() : nullptr;
}
Scene* SceneOf(const Component* c) {
    return c ? c->scene() : nullptr;
}

/// A colour member of a component: the whole colour, or its alpha alone.
template <class C>
TweenHandle ColorOf(C* c, Color C::*member, Color to, float d) {
    Scene* s = SceneOf(c);
    if (!s) return {};
    // The lambdas hold a raw pointer. That works because the component is also the tween's target,
    // and the manager stops calling a body once its target is gone.
    return To<Color>(
        *s, c, [c, member] { return c->*member; }, [c, member](Color v) { c->*member = v; }, to, d);
}

// Reads and writes the alpha in place, so code that changes the rgb during a fade keeps its
// changes.
template <class C>
TweenHandle AlphaOf(C* c, Color C::*member, float to, float d) {
    Scene* s = SceneOf(c);
    if (!s) return {};
    return To<float>(
        *s, c, [c, member] { return (c->*member).a; },
        [c, member](float a) { (c->*member).a = Clamp01(a); }, to, d);
}

}  // namespace

TweenHandle DOAnchorPos(RectTransform* rt, Vec2 to, float d) {
    Scene* s = SceneOf(rt);
    if (!s) return {};
    return To<Vec2>(
        *s, rt, [rt] { return rt->anchoredPosition(); },
        [rt](Vec2 v) { rt->SetAnchoredPosition(v); }, to, d);
}

TweenHandle DOAnchorPosX(RectTransform* rt, float to, float d) {
    Scene* s = SceneOf(rt);
    if (!s) return {};
    return To<float>(
        *s, rt, [rt] { return rt->anchoredPosition().x; },
        [rt](float x) {
            // The other coordinate is read again at each update, not captured at the start, so an
            // X and a Y tween can run on the same rect together.
            rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
        },
        to, d);
}

TweenHandle DOAnchorPosY(RectTransform* rt, float to, float d) {
    Scene* s = SceneOf(rt);
    if (!s) return {};
    return To<float>(
        *s, rt, [rt] { return rt->anchoredPosition().y; },
        [rt](float y) {
            rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
        },
        to, d);
}

TweenHandle DOSizeDelta(RectTransform* rt, Vec2 to, float d) {
    Scene* s = SceneOf(rt);
    if (!s) return {};
    return To<Vec2>(
        *s, rt, [rt] { return rt->sizeDelta(); }, [rt](Vec2 v) { rt->SetSizeDelta(v); }, to, d);
}

// Graphic::color is declared in Graphic; Text and Image reach it through it.
TweenHandle DOColor(Graphic* g, Color to, float d) {
    return ColorOf(g, &Graphic::color, to, d);
}
TweenHandle DOFade(Graphic* g, float alpha, float d) {
    return AlphaOf(g, &Graphic::color, alpha, d);
}
TweenHandle DOColor(Outline* o, Color to, float d) {
    return ColorOf(o, &Outline::effectColor, to, d);
}
TweenHandle DOFade(Outline* o, float alpha, float d) {
    return AlphaOf(o, &Outline::effectColor, alpha, d);
}
TweenHandle DOColor(SpriteRenderer* s, Color to, float d) {
    return ColorOf(s, &SpriteRenderer::color, to, d);
}
TweenHandle DOFade(SpriteRenderer* s, float alpha, float d) {
    return AlphaOf(s, &SpriteRenderer::color, alpha, d);
}

TweenHandle DOFillAmount(Image* img, float to, float d) {
    Scene* s = SceneOf(img);
    if (!s) return {};
    return To<float>(
        *s, img, [img] { return img->fillAmount; },
        [img](float v) { img->fillAmount = Clamp01(v); }, to, d);
}

}  // namespace eng
