/*
 * Sets up an object pool with callbacks that clone a template, activate an object and deactivate
 * it.
 */
#include "framework/core/TemplatePool.h"

#include "engine/core/Instantiate.h"

namespace KilnFramework::Runtime {

// The template is captured by pointer, so it must stay alive while the pool can still create
// objects.
TemplatePool::TemplatePool(const Engine::SceneObject* tmpl, int capacity)
    : ObjectPool<Engine::SceneObject>(
          [tmpl] { return Engine::Instantiate(tmpl); }, [](Engine::SceneObject* o) { o->SetActive(true); },
          [](Engine::SceneObject* o) { o->SetActive(false); }, false, true, capacity, k_DefaultMaxSize) {}

}  // namespace KilnFramework::Runtime
