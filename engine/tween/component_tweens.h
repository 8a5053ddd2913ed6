#pragma once
// Starters for the UI and render components: anchored positions and sizes
// of rects, colours and fades of texts, images, outlines and sprites, and
// the fill of bars. Each tween dies with its component (or rect).
//
//     DOFade(banner, 0.f, 0.3f).SetDelay(1.5f);
//     DOAnchorPosY(panel, 0.f, 0.25f).SetEase(Ease::OutBack);

#include "engine/core/types.h"
#include "engine/tween/tweens.h"

namespace eng {

class Graphic;
class Image;
class Outline;
class RectTransform;
class SpriteRenderer;

/// RectTransform::anchoredPosition, all of it or one coordinate.
TweenHandle DOAnchorPos(RectTransform* rt, Vec2 to, float durationSec);
TweenHandle DOAnchorPosX(RectTransform* rt, float to, float durationSec);
TweenHandle DOAnchorPosY(RectTransform* rt, float to, float durationSec);
/// RectTransform::sizeDelta.
TweenHandle DOSizeDelta(RectTransform* rt, Vec2 to, float durationSec);

/// Graphic::color of a Text or an Image. DOFade moves the alpha only and
/// leaves the rgb as it is at every update.
TweenHandle DOColor(Graphic* g, Color to, float durationSec);
TweenHandle DOFade(Graphic* g, float alpha, float durationSec);
/// Outline::effectColor.
TweenHandle DOColor(Outline* o, Color to, float durationSec);
TweenHandle DOFade(Outline* o, float alpha, float durationSec);
/// SpriteRenderer::color.
TweenHandle DOColor(SpriteRenderer* s, Color to, float durationSec);
TweenHandle DOFade(SpriteRenderer* s, float alpha, float durationSec);

/// Image::fillAmount, kept within [0, 1] when the curve overshoots.
TweenHandle DOFillAmount(Image* img, float to, float durationSec);

}  // namespace eng
