/*
 * Keeps one delayed removal pending in _tween while the object is enabled; Destruct can also be
 * called directly to skip the wait.
 */
#include "framework/presentation/widgets/AutoDestructObject.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/tween/Tweens.h"

ENGINE_REGISTER_TYPE(KilnFramework::Runtime::AutoDestructObject, "KilnFramework.Runtime.AutoDestructObject")

namespace KilnFramework::Runtime {

void AutoDestructObject::OnEnable() {
    // An enabling that finds a removal still pending replaces it, so two never run side by side.
    _tween.Kill();
    _tween = Engine::Tweens::DelayedCall(_delay, [this] { Destruct(); }, true).SetTarget(this);
}

void AutoDestructObject::OnDisable() { _tween.Kill(); }
void AutoDestructObject::OnDestroy() { _tween.Kill(); }

void AutoDestructObject::Destruct() {
    OnDestruct.Invoke();
    if (_deactiveOnly) sceneObjectCached()->SetActive(false);
    else Engine::Object::Destroy(sceneObjectCached());
}

}  // namespace KilnFramework::Runtime
