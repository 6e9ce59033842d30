#pragma once
// A pool of copies of a template object, made at the root of the active scene with the template's
// own position and rotation, shown when handed out and hidden when given back. The copies belong
// to the scene; the pool never destroys them. Main thread.
#include "engine/core/objects/SceneObject.h"
#include "framework/core/pools/ObjectPool.h"

namespace KilnFramework::Runtime {

class TemplatePool : public ObjectPool<Engine::SceneObject> {
public:
    TemplatePool(const Engine::SceneObject* tmpl, int capacity);
};

}  // namespace KilnFramework::Runtime
