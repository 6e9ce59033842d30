#pragma once
// The entry point for switching scenes behind the transition: makes the one SceneLoader on first
// use (again if it was destroyed) from KilnFactory's transition template, keeps it across scene
// loads and hidden while idle, and passes the request on. Without a template a bare loader
// reports its missing animator and switches scenes without a look. Main thread.
#include "framework/presentation/scenes/SceneLoader.h"

namespace KilnFramework::Runtime {

class SceneLoaderHelper {
public:
    SceneLoaderHelper() = delete;

    static void Load(int sceneIndex);
    static void Reload();
    // The loader, made if needed.
    static SceneLoader* instance();

private:
    static inline Engine::Ref<SceneLoader> _instance;
};

}  // namespace KilnFramework::Runtime
