#pragma once
// The data of one level, on the root of its template: the ink the player has (world units of line
// length) and the hint path.
#include <vector>
#include "engine/core/Vector.h"
#include "framework/core/CachedComponent.h"

namespace Game {

class Level : public KilnFramework::Runtime::CachedComponent {
public:
    float inkAmount() const { return _inkAmount; }
    const std::vector<Engine::Vector3>& hintPoints() const { return _hintPoints; }

    static void Reflect(Engine::TypeBuilder<Level>& t) {
        t.Base<CachedComponent>()
            .Field("_inkAmount", &Level::_inkAmount)
            .Field("_hintPoints", &Level::_hintPoints);
    }

private:
    float _inkAmount = 0;
    std::vector<Engine::Vector3> _hintPoints;
};

}  // namespace Game
