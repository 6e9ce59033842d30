#pragma once
// The data of one level, on the root of its template: the ink the player has (world units of line
// length), the hint path and, when the level needs a survival time of its own, its countdown
// (seconds; none authored, or 0, means the game's tuning value).
#include <vector>
#include "engine/core/math/Vector.h"
#include "framework/core/singletons/CachedComponent.h"
#include "game/data/ConfigFactory.h"

namespace Game {

class Level : public KilnFramework::Runtime::CachedComponent {
public:
    float inkAmount() const { return _inkAmount; }
    const std::vector<Engine::Vector3>& hintPoints() const { return _hintPoints; }
    float countdownDuration() const {
        return _countdownDuration > 0 ? _countdownDuration : ConfigFactory::countdownDuration();
    }

    static void Reflect(Engine::TypeBuilder<Level>& t) {
        t.Base<CachedComponent>()
            .Field("_inkAmount", &Level::_inkAmount)
            .Field("_hintPoints", &Level::_hintPoints)
            .Field("_countdownDuration", &Level::_countdownDuration);
    }

private:
    float _inkAmount = 0;
    std::vector<Engine::Vector3> _hintPoints;
    float _countdownDuration = 0;
};

}  // namespace Game
