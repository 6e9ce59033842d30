#pragma once
// Scenes in build order, loaded from content files, one active at a time. Loading replaces the
// current scenes (objects marked to survive scene loads stay in the persistent scene).
// Asynchronous loads prepare the new scene over the following frames and hold its activation
// until it is allowed. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/Scene.h"

namespace Engine {

class Scene;

class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return progress_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void allowSceneActivation(bool v) { allowActivation_ = v; }

private:
    friend class SceneManager;
    int buildIndex_ = -1;
    bool done_ = false;
    bool allowActivation_ = true;
    float progress_ = 0;
    int requestFrame_ = 0;
    std::vector<std::unique_ptr<SceneObject>> prepared_;
    bool preparedOk_ = false;
};

class SceneManager {
public:
    // Content paths (relative to the content folder, without extension) in build order.
    static void SetBuildList(std::vector<std::string> scenePaths);
    static const std::vector<std::string>& buildList();
    static int sceneCountInBuildSettings();
    // The build index of the scene with this name (the file name, or the whole content path);
    // -1 when the build list has none.
    static int BuildIndexOf(const std::string& name);

    static Scene* activeScene();
    static Scene* persistentScene();
    static const std::vector<std::unique_ptr<Scene>>& loadedScenes();

    // Loads at once: the current scenes are destroyed, the new one is built and its objects get
    // their creation and enable hooks. Answers false (and changes nothing) when the index names
    // no scene or its file cannot be read.
    static bool LoadScene(int buildIndex);
    static bool LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Drops an asynchronous load that has not activated: it never will, it reports done, and
    // what it prepared is freed. Nothing for a load that is done.
    static void CancelLoad(const std::shared_ptr<AsyncOperation>& load);
    // Asynchronous loads not yet done.
    static size_t pendingLoadCount();
    // Scenes activated so far in the process: a holder of a load can tell that another one came
    // first.
    static uint64_t activationCount();
    // An empty scene, made active (tests and tools).
    static Scene* CreateScene(const std::string& name);

    static void DontDestroyOnLoad(SceneObject* object);

    // The first active and enabled component of type T in the loaded scenes (persistent included).
    template <class T>
    static T* FindObjectOfType();
    template <class T>
    static void FindObjectsOfType(std::vector<T*>& out);

    // Runtime side: advances pending asynchronous loads (end of frame).
    static void ProcessPendingLoads();
    // Destroys everything, persistent scene included (application end).
    static void UnloadAll();

private:
    static bool Activate(int buildIndex, std::vector<std::unique_ptr<SceneObject>> roots);
    static bool Prepare(int buildIndex, std::vector<std::unique_ptr<SceneObject>>& roots);
    template <class T, class Fn>
    static void ForEachComponent(SceneObject* o, Fn&& fn);
};

template <class T, class Fn>
void SceneManager::ForEachComponent(SceneObject* o, Fn&& fn) {
    if (!o->activeInHierarchy()) return;
    for (auto& c : o->components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->enabled())
            if (!fn(t)) return;
    for (auto& ch : o->children()) ForEachComponent<T>(ch.get(), fn);
}

template <class T>
T* SceneManager::FindObjectOfType() {
    T* found = nullptr;
    for (auto& scene : loadedScenes()) {
        for (auto& root : scene->roots()) {
            ForEachComponent<T>(root.get(), [&](T* t) {
                if (!t->isDestroyRequested()) found = t;
                return found == nullptr;
            });
            if (found) return found;
        }
    }
    return nullptr;
}

template <class T>
void SceneManager::FindObjectsOfType(std::vector<T*>& out) {
    for (auto& scene : loadedScenes())
        for (auto& root : scene->roots())
            ForEachComponent<T>(root.get(), [&](T* t) {
                out.push_back(t);
                return true;
            });
}

}  // namespace Engine

