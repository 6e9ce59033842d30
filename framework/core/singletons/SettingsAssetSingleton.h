#pragma once
// A settings asset of which one instance per type is loaded on demand from
// "Settings/<registered name of T>" (content/resources/Settings/Game.ConfigFactory.json for
// Game::ConfigFactory). Once found it stays; a missing asset answers none and is looked up again
// at the next request. The asset is owned by Resources, so the cache empties when Resources
// unloads. Concrete T must be registered. Main thread.
#include <string>
#include "engine/core/content/Resources.h"
#include "engine/core/content/SettingsAsset.h"
#include "engine/core/objects/Object.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace KilnFramework::Runtime {

template <class T>
class SettingsAssetSingleton : public Engine::SettingsAsset {
public:
    static inline const std::string SOSFolderName = "Settings";

    // Resolves the kept handle once, and keeps the load out of the callers: tuning values are read
    // many times a frame.
    static T* instance() {
        if (T* kept = s_instance.get()) return kept;
        return LoadInstance();
    }

private:
    [[gnu::noinline]] static T* LoadInstance() {
        s_instance = Engine::Resources::Load<T>(SOSFolderName + "/" + Engine::TypeRegistry::NameOf<T>());
        return s_instance.get();
    }

    static inline Engine::Ref<T> s_instance;
};

}  // namespace KilnFramework::Runtime
