/*
 * Builds the reward flight as a nested animation: Play makes one small sequence per coin (scatter,
 * wait, return, arrival callback) and joins them all into _sequence, so they start together.
 * EndTransform supplies the shared target and ReturnDuration the length of the last leg. Killing
 * _sequence is what stops a running flight.
 */
#include "game/result/ViewLevelCompleteCoin.h"

#include <algorithm>
#include "engine/core/math/Random.h"
#include "engine/core/objects/Instantiate.h"
#include "engine/core/scenes/SceneManager.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/animation/UITweens.h"
#include "framework/presentation/audio/AudioManager.h"
#include "game/hud/UIResource.h"

ENGINE_REGISTER_TYPE(Game::ViewLevelCompleteCoin, "Game.ViewLevelCompleteCoin")

namespace Game {

float ViewLevelCompleteCoin::ReturnDuration(int i) const {
    // With the defaults coin 0 takes 1 s and coin 9 takes 1 - 0.54 = 0.46 s; from coin 15 on the
    // floor of 0.1 s holds.
    return std::max(_returnDuration - _returnDelayBetween * static_cast<float>(i), MinReturnDuration);
}

Engine::Transform* ViewLevelCompleteCoin::EndTransform() {
    // The counter found here is stored, so later plays skip the scene search.
    if (!_endTransform)
        if (auto* counter = Engine::SceneManager::FindObjectOfType<UIResourceCoin>())
            _endTransform = counter->transform();
    return _endTransform.get();
}

void ViewLevelCompleteCoin::Play() {
    _sequence.Kill();
    _sequence = Engine::Tweens::MakeSequence();
    Engine::Transform* end = EndTransform();
    if (!_coinTemplate || !_startTransform || !end) return;
    const Engine::Vector3 endPosition = end->position();
    for (int i = 0; i < _count; ++i) {
        Engine::SceneObject* coin = Engine::Instantiate(_coinTemplate.get(), transformCached(), false);
        coin->transform()->position(_startTransform->position());
        auto* rect = dynamic_cast<Engine::RectTransform*>(coin->transform());
        Engine::Sequence flight = Engine::Tweens::MakeSequence();
        if (rect) {
            // Must follow the world position set above and precede the anchoredPosition read
            // below, which is the centre of the scatter.
            rect->SyncLocalPosition();
            Engine::Vector2 scatter = rect->anchoredPosition() + Engine::Random::insideUnitCircle() * _radius;
            flight.Append(Engine::UITweens::AnchorPos(rect, scatter, _moveDuration));
        }
        flight.AppendInterval(_returnDelay);
        flight.Append(Engine::TransformTweens::Move(coin->transform(), endPosition, ReturnDuration(i))
                          .SetEase(_returnEase));
        // The raw this relies on OnDestroy killing _sequence; the Ref lets the callback notice a
        // coin that is already gone.
        flight.AppendCallback([this, shown = Engine::Ref<Engine::SceneObject>(coin)] {
            if (_sfxCoin) KilnFramework::Runtime::AudioManager::Play(_sfxCoin, false);
            if (shown) shown->SetActive(false);
        });
        _sequence.Join(flight);
    }
}

}  // namespace Game
