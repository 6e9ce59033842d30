/*
 * Builds a level's ink bar and lowers its rating as ink is used. Awake fills _stars and _objSplits
 * once from the templates; Construct resets them for a new play, so it has to come after Awake.
 * UpdateBar then takes the remaining fraction, and _starIndex counts the stars lost so far, which
 * both starCount and the icons are worked out from.
 */
#include "game/ink/InkBar.h"

#include "engine/core/objects/Instantiate.h"
#include "framework/core/extensions/ListExtensions.h"
#include "game/data/Constant.h"

ENGINE_REGISTER_TYPE(Game::InkBar, "Game.InkBar")

namespace Game {

using KilnFramework::Runtime::ListExtensions;

void InkBar::Awake() {
    ConstructStars();
    ConstructSplits();
}

// Full before the first threshold is passed, then one less for each step of _starIndex.
int InkBar::starCount() const { return Constant::starCount() - _starIndex; }

void InkBar::ConstructStars() {
    if (!_rtRoot || !_starTemplate) return;
    // The divisor is the constant 3: marks and stars sit at the thirds of the bar's width.
    float a = _rtRoot->rect().width / 3.0f;
    // Each star is centred in its third: a width of 300 gives a = 100 and x = 50, 150 and 250. The
    // template's own y is kept.
    for (int i = 0; i < Constant::starCount(); ++i) {
        Engine::SceneObject* copy = Engine::Instantiate(_starTemplate.get(), _rtRoot.get(), false);
        if (!copy) continue;
        if (auto* rt = dynamic_cast<Engine::RectTransform*>(copy->transform())) {
            Engine::Vector2 p = rt->anchoredPosition();
            rt->anchoredPosition({a * 0.5f + a * static_cast<float>(i), p.y});
        }
        // The entry may be null if the copy has no InkBarStar, so users of _stars check each one.
        _stars.push_back(copy->GetComponent<InkBarStar>());
    }
}

void InkBar::ConstructSplits() {
    if (!_rtRoot || !_splitTemplate) return;
    float a = _rtRoot->rect().width / 3.0f;
    // Starts at 1 because marks stand between stars, one fewer than the stars: a width of 300 puts
    // them at x = 100 and 200.
    for (int i = 1; i < Constant::starCount(); ++i) {
        Engine::SceneObject* copy = Engine::Instantiate(_splitTemplate.get(), _rtRoot.get(), false);
        if (!copy) continue;
        if (auto* rt = dynamic_cast<Engine::RectTransform*>(copy->transform())) {
            Engine::Vector2 p = rt->anchoredPosition();
            rt->anchoredPosition({a * static_cast<float>(i), p.y});
        }
        _objSplits.push_back(copy);
    }
}

void InkBar::Construct() {
    if (_imgFill) _imgFill->fillAmount(1);
    _starIndex = 0;
    for (auto& s : _objSplits)
        if (s) s->SetActive(true);
    for (auto& s : _stars)
        if (s) s->SetStar(true);
}

void InkBar::UpdateBar(float fillAmount) {
    if (_imgFill) _imgFill->fillAmount(fillAmount);
    const auto& thresholds = Constant::starAmount;
    // The comparison is strict, so a fill exactly on the threshold keeps the star. One call takes
    // at most one star, and the first test stops _starIndex at starCount().
    if (_starIndex < Constant::starCount() && fillAmount < ListExtensions::GetClamp(thresholds, _starIndex)) {
        ++_starIndex;
        UpdateBarAndSplit();
    }
}

void InkBar::UpdateBarAndSplit() {
    if (!_objSplits.empty()) {
        // Marks and stars go out from the right, as _starIndex is already raised here. With three
        // stars and two marks the first loss hits mark 1 and star 2; the third asks for mark -1,
        // which relies on GetClamp.
        auto& split = ListExtensions::GetClamp(_objSplits, static_cast<int>(_objSplits.size()) - _starIndex);
        if (split) split->SetActive(false);
    }
    if (!_stars.empty()) {
        auto& star = ListExtensions::GetClamp(_stars, static_cast<int>(_stars.size()) - _starIndex);
        if (star) star->SetStar(false);
    }
}

}  // namespace Game
