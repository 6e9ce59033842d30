#pragma once
// Content by path, below the content folder: text resources and settings assets under
// resources/, templates under templates/, and engine assets (sprites, fonts, clips, sounds)
// through loaders their layers register. Everything loaded is cached and owned here for the run;
// a missing file is reported once. A template or settings asset that exists but cannot be used
// (unreadable, not valid JSON, of another type) is remembered as such and reported once; a
// missing settings asset is looked up again at the next request. Main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include "engine/core/objects/Object.h"

namespace Engine {

class SceneObject;

class Resources {
public:
    static void SetContentDir(std::string dir);
    static const std::string& contentDir();
    // contentDir() + "/" + relative
    static std::string ContentPath(std::string_view relative);

    // resources/<name>.txt (or the exact name); none when absent or unreadable (reported once).
    static std::optional<std::string> LoadText(std::string_view name);
    // templates/<path>.json as a detached tree; null (reported once) when missing or broken.
    static SceneObject* LoadTemplate(std::string_view path);
    // A settings asset (resources/<path>.json) or an asset of a kind with a registered loader.
    template <class T>
    static T* Load(std::string_view path) {
        return dynamic_cast<T*>(LoadAssetOfType(typeid(T), std::string(path)));
    }
    static Object* LoadAssetOfType(std::type_index type, const std::string& path);

    using Loader = std::function<std::unique_ptr<Object>(const std::string& path)>;
    static void RegisterLoader(std::type_index type, Loader loader);
    template <class T>
    static void RegisterLoader(std::function<std::unique_ptr<T>(const std::string& path)> loader) {
        RegisterLoader(typeid(T), [loader](const std::string& p) -> std::unique_ptr<Object> { return loader(p); });
    }

    // Forgets every cached template and asset (tests; application end).
    static void UnloadAll();
};

}  // namespace Engine
