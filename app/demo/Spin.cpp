#include "app/demo/Spin.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Demo {

void Spin::Update() { transform()->Rotate(Engine::Vector3(0, 0, _degreesPerSecond * Engine::Time::deltaTime())); }

}  // namespace Demo

ENGINE_REGISTER_TYPE(Demo::Spin, "Demo.Spin")
