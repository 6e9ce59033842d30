/*
 * Animates UI properties by pairing small getter and setter functions with Tweens::ToOn. A public
 * function hands over its target, the addresses of one getter and one setter, the end value and
 * the duration. The accessors take the element by reference and keep no state of their own. A null
 * target yields a default-constructed Tween and ToOn is not called.
 */
#include "engine/ui/animation/UITweens.h"

#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/CanvasGroup.h"
#include "engine/ui/layout/RectTransform.h"

namespace Engine::UITweens {

namespace {
Vector2 GetAnchored(RectTransform& t) { return t.anchoredPosition(); }
void SetAnchored(RectTransform& t, Vector2 v) { t.anchoredPosition(v); }
float GetAnchoredX(RectTransform& t) { return t.anchoredPosition().x; }
// The other coordinate is read back on each call, so an X and a Y tween can share a rectangle:
// from (3, 7), setting x to 10 writes (10, 7).
void SetAnchoredX(RectTransform& t, float x) { t.anchoredPosition({x, t.anchoredPosition().y}); }
float GetAnchoredY(RectTransform& t) { return t.anchoredPosition().y; }
void SetAnchoredY(RectTransform& t, float y) { t.anchoredPosition({t.anchoredPosition().x, y}); }
Vector2 GetSize(RectTransform& t) { return t.sizeDelta(); }
void SetSize(RectTransform& t, Vector2 v) { t.sizeDelta(v); }
Engine::Color GetColor(Graphic& g) { return g.color(); }
void SetColor(Graphic& g, Engine::Color c) { g.color(c); }
float GetAlpha(Graphic& g) { return g.color().a; }
// Replaces only the alpha of the current colour. SetColor writes alpha too, so a Color tween and a
// Fade on one graphic compete for it.
void SetAlpha(Graphic& g, float a) {
    Engine::Color c = g.color();
    c.a = a;
    g.color(c);
}
float GetGroupAlpha(CanvasGroup& g) { return g.alpha(); }
void SetGroupAlpha(CanvasGroup& g, float a) { g.alpha(a); }
float GetFill(Image& i) { return i.fillAmount(); }
void SetFill(Image& i, float v) { i.fillAmount(v); }
}  // namespace

Tween AnchorPos(RectTransform* t, Vector2 end, float duration) {
    return t ? Tweens::ToOn(t, &GetAnchored, &SetAnchored, end, duration) : Tween();
}
Tween AnchorPosX(RectTransform* t, float end, float duration) {
    return t ? Tweens::ToOn(t, &GetAnchoredX, &SetAnchoredX, end, duration) : Tween();
}
Tween AnchorPosY(RectTransform* t, float end, float duration) {
    return t ? Tweens::ToOn(t, &GetAnchoredY, &SetAnchoredY, end, duration) : Tween();
}
Tween SizeDelta(RectTransform* t, Vector2 end, float duration) {
    return t ? Tweens::ToOn(t, &GetSize, &SetSize, end, duration) : Tween();
}
Tween Color(Graphic* g, Engine::Color end, float duration) {
    return g ? Tweens::ToOn(g, &GetColor, &SetColor, end, duration) : Tween();
}
Tween Fade(Graphic* g, float endAlpha, float duration) {
    return g ? Tweens::ToOn(g, &GetAlpha, &SetAlpha, endAlpha, duration) : Tween();
}
Tween Fade(CanvasGroup* g, float endAlpha, float duration) {
    return g ? Tweens::ToOn(g, &GetGroupAlpha, &SetGroupAlpha, endAlpha, duration) : Tween();
}
// The setter clamps to [0, 1], so an end of 1.5 shows no more than a full image.
Tween FillAmount(Image* image, float end, float duration) {
    return image ? Tweens::ToOn(image, &GetFill, &SetFill, end, duration) : Tween();
}

}  // namespace Engine::UITweens
