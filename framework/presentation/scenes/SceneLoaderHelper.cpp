#include "framework/presentation/scenes/SceneLoaderHelper.h"

#include "engine/core/objects/Instantiate.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneManager.h"
#include "framework/presentation/audio/KilnFactory.h"

namespace KilnFramework::Runtime {

namespace {
// The loader on a copy of the template; a template without one gets one on its copy, and without
// a template a bare loader (which reports its missing animator) still switches scenes.
SceneLoader* MakeLoader() {
    Engine::SceneObject* tmpl = KilnFactory::sceneTransitionTemplate();
    Engine::SceneObject* object = tmpl ? Engine::Instantiate(tmpl) : nullptr;
    if (!object)
        object = Engine::SceneObject::Create("SceneLoader (KilnFactory names no transition template)");
    SceneLoader* loader = object->GetComponent<SceneLoader>();
    return loader ? loader : object->AddComponent<SceneLoader>();
}
}  // namespace

SceneLoader* SceneLoaderHelper::instance() {
    if (!_instance) {
        SceneLoader* loader = MakeLoader();
        loader->Construct();
        Engine::SceneManager::DontDestroyOnLoad(loader->sceneObject());
        loader->sceneObject()->SetActive(false);
        _instance = loader;
    }
    return _instance.get();
}

void SceneLoaderHelper::Load(int sceneIndex) {
    instance()->Load(sceneIndex);
}

void SceneLoaderHelper::Reload() {
    instance()->Reload();
}

}  // namespace KilnFramework::Runtime
