/*
 * Builds the pool from three callbacks: copy the template, activate on Get, deactivate on Release.
 * The first keeps the bare template pointer, so the template must stay valid while the pool can
 * still make copies.
 */
#include "framework/core/pools/TemplatePool.h"

#include "engine/core/objects/Instantiate.h"

namespace KilnFramework::Runtime {

TemplatePool::TemplatePool(const Engine::SceneObject* tmpl, int capacity)
    : ObjectPool<Engine::SceneObject>(
          [tmpl] { return Engine::Instantiate(tmpl); }, [](Engine::SceneObject* o) { o->SetActive(true); },
          [](Engine::SceneObject* o) { o->SetActive(false); }, false, true, capacity, k_DefaultMaxSize) {}

}  // namespace KilnFramework::Runtime
