#pragma once
// Transform shortcuts, tied to the transform: destroying it kills the tween. Rotations take the
// shortest way: the end angle is reduced modulo 360 per axis and each axis turns at most 180
// degrees (so with SetRelative a turn of 360 does not move and 370 turns by 10).
#include "engine/core/objects/Transform.h"
#include "engine/tween/Tweens.h"

namespace Engine::TransformTweens {

Tween Move(Transform* t, Vector3 end, float duration);
Tween LocalMove(Transform* t, Vector3 end, float duration);
Tween Scale(Transform* t, Vector3 end, float duration);
inline Tween Scale(Transform* t, float end, float duration) { return Scale(t, Vector3{end, end, end}, duration); }
Tween Rotate(Transform* t, Vector3 endEulerDegrees, float duration);
Tween LocalRotate(Transform* t, Vector3 endEulerDegrees, float duration);

}  // namespace Engine::TransformTweens
