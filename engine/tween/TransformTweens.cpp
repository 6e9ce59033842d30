/*
 * Builds tweens that read and write one property of a transform, passing a getter and setter pair
 * to Tweens::ToOn together with the transform. A null transform yields an empty handle, on which
 * later calls do nothing.
 */
#include "engine/tween/TransformTweens.h"

namespace Engine::TransformTweens {

namespace {
// Transform uses one name for both reading and writing, so these wrappers give each direction a
// function of its own whose address can be passed.
Vector3 GetPosition(Transform& t) { return t.position(); }
void SetPosition(Transform& t, Vector3 v) { t.position(v); }
Vector3 GetLocalPosition(Transform& t) { return t.localPosition(); }
void SetLocalPosition(Transform& t, Vector3 v) { t.localPosition(v); }
Vector3 GetLocalScale(Transform& t) { return t.localScale(); }
void SetLocalScale(Transform& t, Vector3 v) { t.localScale(v); }
Vector3 GetEuler(Transform& t) { return t.eulerAngles(); }
void SetEuler(Transform& t, Vector3 v) { t.eulerAngles(v); }
Vector3 GetLocalEuler(Transform& t) { return t.localEulerAngles(); }
void SetLocalEuler(Transform& t, Vector3 v) { t.localEulerAngles(v); }
}  // namespace

Tween Move(Transform* t, Vector3 end, float duration) {
    return t ? Tweens::ToOn(t, &GetPosition, &SetPosition, end, duration) : Tween();
}
Tween LocalMove(Transform* t, Vector3 end, float duration) {
    return t ? Tweens::ToOn(t, &GetLocalPosition, &SetLocalPosition, end, duration) : Tween();
}
Tween Scale(Transform* t, Vector3 end, float duration) {
    return t ? Tweens::ToOn(t, &GetLocalScale, &SetLocalScale, end, duration) : Tween();
}
// Euler angles need ChangeRule::ShortestAngles; without it a turn from 350 to 10 would not be
// taken as 20 degrees.
Tween Rotate(Transform* t, Vector3 end, float duration) {
    return t ? Tweens::ToOn(t, &GetEuler, &SetEuler, end, duration, ChangeRule::ShortestAngles) : Tween();
}
Tween LocalRotate(Transform* t, Vector3 end, float duration) {
    return t ? Tweens::ToOn(t, &GetLocalEuler, &SetLocalEuler, end, duration, ChangeRule::ShortestAngles)
             : Tween();
}

}  // namespace Engine::TransformTweens
