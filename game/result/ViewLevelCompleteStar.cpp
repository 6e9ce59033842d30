/*
 * Lays the whole reveal out in advance as one sequence. Construct first hides each star image,
 * then appends for the earned ones an activation, a grow tween and a fade joined to it. With three
 * earned stars and the defaults they appear at 0.3, 0.75 and 1.2 s, and the last stops growing at
 * 1.5 s.
 */
#include "game/result/ViewLevelCompleteStar.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/tween/Tweens.h"

ENGINE_REGISTER_TYPE(Game::ViewLevelCompleteStar, "Game.ViewLevelCompleteStar")

namespace Game {

namespace {
Engine::Vector3 GetScale(Engine::Transform& t) {
    return t.localScale();
}
void SetScale(Engine::Transform& t, Engine::Vector3 v) {
    t.localScale(v);
}
void SetAlpha(Engine::Image& image, float a) {
    Engine::Color c = image.color();
    image.color({c.r, c.g, c.b, a});
}
float GetAlpha(Engine::Image& image) {
    return image.color().a;
}
}  // namespace

void ViewLevelCompleteStar::Construct(int starCount) {
    _sequence.Kill();
    _sequence = Engine::Tweens::MakeSequence();
    _sequence.AppendInterval(_delay);
    for (size_t i = 0; i < _stars.size(); ++i) {
        Engine::Image* image = _stars[i].get();
        // An empty slot still uses up its index: with the second of three slots empty, a starCount
        // of 2 reveals one star.
        if (!image) continue;
        Engine::SceneObject* star = image->sceneObject();
        star->SetActive(false);
        // Comes after SetActive(false), so a star not earned is hidden even if an earlier
        // Construct showed it.
        if (static_cast<int>(i) >= starCount) continue;
        _sequence.AppendCallback([shown = Engine::Ref<Engine::SceneObject>(star)] {
            if (shown) shown->SetActive(true);
        });
        Engine::Transform* t = image->transform();
        float from = _scaleValue;
        // Both start where the reveal wants them, whatever the template's look.
        Engine::Tween grow =
            Engine::Tweens::ToOn(t, &GetScale, &SetScale, Engine::Vector3{1, 1, 1}, _scaleDuration);
        Engine::Tween fade = Engine::Tweens::ToOn(image, &GetAlpha, &SetAlpha, 1.0f, _fadeDuration);
        t->localScale({from, from, from});
        SetAlpha(*image, 0);
        // Join starts the fade together with the growth; the next step waits for the longer of the
        // two.
        _sequence.Append(grow.SetEase(_scaleEase)).Join(fade);
        if (i + 1 < _stars.size()) _sequence.AppendInterval(_delayBetween);
    }
}

}  // namespace Game
