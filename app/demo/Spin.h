#pragma once
// Demo only: turns its object about z at `_degreesPerSecond` of scaled time.
#include "engine/core/objects/Component.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Demo {

class Spin : public Engine::Component {
public:
    void Update() override;
    static void Reflect(Engine::TypeBuilder<Spin>& t) { t.Field("_degreesPerSecond", &Spin::_degreesPerSecond); }

private:
    float _degreesPerSecond = 45;
};

}  // namespace Demo
