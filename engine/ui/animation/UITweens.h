#pragma once
// Tween shortcuts for UI elements, tied to the element: destroying it kills the tween.
// Graphic colour and fade cover images, raw images and text alike.
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector.h"
#include "engine/tween/Tweens.h"

namespace Engine {
class RectTransform;
class Graphic;
class CanvasGroup;
class Image;
}  // namespace Engine

namespace Engine::UITweens {

Tween AnchorPos(RectTransform* t, Vector2 end, float duration);
Tween AnchorPosX(RectTransform* t, float end, float duration);
Tween AnchorPosY(RectTransform* t, float end, float duration);
Tween SizeDelta(RectTransform* t, Vector2 end, float duration);
Tween Color(Graphic* g, Engine::Color end, float duration);
// Alpha of the graphic's colour only.
Tween Fade(Graphic* g, float endAlpha, float duration);
Tween Fade(CanvasGroup* g, float endAlpha, float duration);
Tween FillAmount(Image* image, float end, float duration);

}  // namespace Engine::UITweens
