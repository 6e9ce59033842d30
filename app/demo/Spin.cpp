/*
 * Turns its object about the z axis, scaled by frame time: 90 degrees per second over 1/60 s is
 * 1.5 degrees.
 */
#include "app/demo/Spin.h"

#include "engine/core/objects/Transform.h"
#include "engine/core/time/Time.h"

namespace Demo {

void Spin::Update() { transform()->Rotate(Engine::Vector3(0, 0, _degreesPerSecond * Engine::Time::deltaTime())); }

}  // namespace Demo

ENGINE_REGISTER_TYPE(Demo::Spin, "Demo.Spin")
