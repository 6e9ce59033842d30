#pragma once
// The star reveal of the level result popup: after _delay, the stars earned in this play appear
// one by one in list order, each growing from _scaleValue to 1 while it fades in, with
// _delayBetween after each one that has a successor; the others stay hidden (0 shows none). The
// component owns its sequence and kills it when destroyed. Main thread.
#include <vector>
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/graphics/Image.h"

namespace Game {

class ViewLevelCompleteStar : public Engine::Component {
public:
    void Construct(int starCount);
    const std::vector<Engine::Ref<Engine::Image>>& stars() const { return _stars; }

    void OnDestroy() override { _sequence.Kill(); }
    bool usesFrameHooks() const override { return false; }

    static void Reflect(Engine::TypeBuilder<ViewLevelCompleteStar>& t) {
        t.Field("_stars", &ViewLevelCompleteStar::_stars)
            .Field("_delay", &ViewLevelCompleteStar::_delay)
            .Field("_scaleValue", &ViewLevelCompleteStar::_scaleValue)
            .Field("_scaleDuration", &ViewLevelCompleteStar::_scaleDuration)
            .Field("_scaleEase", &ViewLevelCompleteStar::_scaleEase)
            .Field("_fadeDuration", &ViewLevelCompleteStar::_fadeDuration)
            .Field("_delayBetween", &ViewLevelCompleteStar::_delayBetween);
    }

private:
    std::vector<Engine::Ref<Engine::Image>> _stars;
    float _delay = 0.3f;
    float _scaleValue = 2;
    float _scaleDuration = 0.3f;
    Engine::Ease _scaleEase = Engine::Ease::OutBack;
    float _fadeDuration = 0.2f;
    float _delayBetween = 0.15f;
    Engine::Sequence _sequence;
};

}  // namespace Game
