#pragma once
// The coin flight of the level result popup: Play makes _count coins from _coinTemplate under
// this object at the reward label (_startTransform), scatters each to a random point within
// _radius over _moveDuration, waits _returnDelay, then flies every coin at once to the coin
// counter (_endTransform, read when Play runs; the HUD's coin counter when none is set). Coin i
// flies max(_returnDuration - _returnDelayBetween * i, 0.1) seconds, so later coins arrive
// first; each plays _sfxCoin (when set) as it arrives and is then hidden. Coins are not
// destroyed: they go with the popup. The component owns its sequence and kills it on a new Play
// and when destroyed. Main thread.
#include <memory>
#include "engine/core/objects/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/layout/RectTransform.h"
#include "framework/core/singletons/CachedComponent.h"
#include "framework/presentation/audio/AudioConfig.h"

namespace Game {

class ViewLevelCompleteCoin : public KilnFramework::Runtime::CachedComponent {
public:
    static constexpr float MinReturnDuration = 0.1f;

    void Play();
    // Coin i's flight to the counter, in seconds.
    float ReturnDuration(int i) const;

    void OnDestroy() override { _sequence.Kill(); }
    bool usesFrameHooks() const override { return false; }

    static void Reflect(Engine::TypeBuilder<ViewLevelCompleteCoin>& t) {
        t.Base<KilnFramework::Runtime::CachedComponent>()
            .Field("_startTransform", &ViewLevelCompleteCoin::_startTransform)
            .Field("_endTransform", &ViewLevelCompleteCoin::_endTransform)
            .Field("_coinTemplate", &ViewLevelCompleteCoin::_coinTemplate)
            .Field("_count", &ViewLevelCompleteCoin::_count)
            .Field("_radius", &ViewLevelCompleteCoin::_radius)
            .Field("_moveDuration", &ViewLevelCompleteCoin::_moveDuration)
            .Field("_returnDelay", &ViewLevelCompleteCoin::_returnDelay)
            .Field("_returnDuration", &ViewLevelCompleteCoin::_returnDuration)
            .Field("_returnDelayBetween", &ViewLevelCompleteCoin::_returnDelayBetween)
            .Field("_returnEase", &ViewLevelCompleteCoin::_returnEase)
            .Field("_sfxCoin", &ViewLevelCompleteCoin::_sfxCoin);
    }

private:
    Engine::Transform* EndTransform();

    Engine::Ref<Engine::RectTransform> _startTransform;
    Engine::Ref<Engine::Transform> _endTransform;
    Engine::Ref<Engine::SceneObject> _coinTemplate;
    int _count = 10;
    float _radius = 120;
    float _moveDuration = 0.3f;
    float _returnDelay = 0.15f;
    float _returnDuration = 1;
    float _returnDelayBetween = 0.06f;
    Engine::Ease _returnEase = Engine::Ease::InBack;
    std::shared_ptr<KilnFramework::Runtime::AudioConfig> _sfxCoin;
    Engine::Sequence _sequence;
};

}  // namespace Game
