/*
 * Keeps the process's scenes in one State and swaps them. Both kinds of load run the same two
 * steps: Prepare reads the JSON content and builds the root objects, then Activate destroys the
 * old scenes and adopts those roots. LoadScene runs the steps back to back, while LoadSceneAsync
 * queues an operation that ProcessPendingLoads carries through them in later frames. Since Prepare
 * comes first, a load that fails there leaves the current scenes as they were. Activation spares
 * slot 0, the persistent scene; UnloadAll empties it too.
 */
#include "engine/core/scenes/SceneManager.h"

#include <algorithm>
#include "engine/core/content/ContentLoader.h"
#include "engine/core/content/Resources.h"
#include "engine/core/logging/Log.h"
#include "engine/core/objects/Lifecycle.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/runtime/Runtime.h"
#include "engine/core/scenes/Scene.h"
#include "engine/core/time/Time.h"

namespace Engine {

namespace {
struct State {
    std::vector<std::string> buildList;
    std::vector<std::unique_ptr<Scene>> scenes;  // [0] is the persistent scene
    Scene* active = nullptr;
    // Shared with the callers of LoadSceneAsync, who keep their handle after the entry has left
    // this list.
    std::vector<std::shared_ptr<AsyncOperation>> pending;
    uint64_t activations = 0;
    State() { scenes.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1)); }
};
// The state is built on first use, and its constructor adds the persistent scene, so
// scenes.front() is valid for every caller.
State& S() {
    static State s;
    return s;
}

// "levels/Intro" gives "Intro"; a path without a slash is its own name.
std::string SceneNameOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

void SceneManager::SetBuildList(std::vector<std::string> paths) { S().buildList = std::move(paths); }
const std::vector<std::string>& SceneManager::buildList() { return S().buildList; }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(S().buildList.size()); }

Scene* SceneManager::activeScene() { return S().active; }
Scene* SceneManager::persistentScene() { return S().scenes.front().get(); }
const std::vector<std::unique_ptr<Scene>>& SceneManager::loadedScenes() { return S().scenes; }

Scene* SceneManager::CreateScene(const std::string& name) {
    S().scenes.push_back(std::make_unique<Scene>(name, -1));
    // Scenes already loaded stay loaded. The raw pointer survives growth of the vector because
    // each Scene is held by its own unique_ptr.
    S().active = S().scenes.back().get();
    return S().active;
}

void SceneManager::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    // Scenes own whole trees by their root, so passing a child keeps its entire tree.
    SceneObject* root = object->transform()->root()->sceneObject();
    if (root->scene() == persistentScene() || !root->scene()) return;
    auto owned = root->scene()->TakeRoot(root);
    // Ownership passes from one root list to the other without destroying the object, so the raw
    // root pointer is still good on the next line.
    persistentScene()->roots_.push_back(std::move(owned));
    root->SetSceneRecursive(persistentScene());
}

bool SceneManager::Prepare(int buildIndex, std::vector<std::unique_ptr<SceneObject>>& roots) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Debug::LogError("no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    std::string file = Resources::ContentPath(S().buildList[static_cast<size_t>(buildIndex)] + ".json");
    auto j = ContentLoader::ReadJsonFile(file);
    if (!j) return false;
    // Roots is written only on success; the caller owns the objects until Activate hands them to a
    // scene.
    roots = ContentLoader::BuildScene(*j, file);
    return true;
}

bool SceneManager::Activate(int buildIndex, std::vector<std::unique_ptr<SceneObject>> roots) {
    State& s = S();
    // Counted before any hook runs, so hooks of the old and the new scene already read the new
    // number.
    ++s.activations;
    // Unload every scene but the persistent one; hooks run before the new scene exists.
    while (s.scenes.size() > 1) {
        // The scene leaves the list before its objects are destroyed, so a search through
        // loadedScenes() from a hook no longer reaches it. The loop tests the size afresh, which
        // also removes a scene that such a hook creates.
        std::unique_ptr<Scene> old = std::move(s.scenes.back());
        s.scenes.pop_back();
        if (s.active == old.get()) s.active = nullptr;
        old->DestroyAllNow();
    }
    auto scene = std::make_unique<Scene>(SceneNameOf(s.buildList[static_cast<size_t>(buildIndex)]), buildIndex);
    Scene* raw = scene.get();
    s.scenes.push_back(std::move(scene));
    s.active = raw;
    std::vector<SceneObject*> added;
    // All roots join the scene before the first hook runs, so a hook of the first root can already
    // find objects under the last.
    for (auto& r : roots) added.push_back(raw->Adopt(std::move(r), false));
    // Every creation and enable hook of the new scene, then (in the frame) the first-frame hooks.
    for (SceneObject* r : added)
        if (IsAlive(r)) Lifecycle::ActivateTree(r);
    Runtime::NotifySceneActivated();
    return true;
}

bool SceneManager::LoadScene(int buildIndex) {
    std::vector<std::unique_ptr<SceneObject>> roots;
    if (!Prepare(buildIndex, roots)) return false;
    return Activate(buildIndex, std::move(roots));
}

int SceneManager::BuildIndexOf(const std::string& name) {
    auto& list = S().buildList;
    // The first match wins. With "a/Intro" and "b/Intro" listed, "Intro" answers 0 and the full
    // path "b/Intro" answers 1.
    for (size_t i = 0; i < list.size(); ++i)
        if (SceneNameOf(list[i]) == name || list[i] == name) return static_cast<int>(i);
    return -1;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (int index = BuildIndexOf(name); index >= 0) return LoadScene(index);
    Debug::LogError("no scene named '" + name + "' in the build list");
    return false;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    // The index is not checked here: a bad one makes Prepare fail later, and the operation then
    // reports done without a scene change.
    op->buildIndex_ = buildIndex;
    op->requestFrame_ = Time::frameCount();
    S().pending.push_back(op);
    return op;
}

void SceneManager::CancelLoad(const std::shared_ptr<AsyncOperation>& load) {
    if (!load || load->done_) return;
    // Marking it done also stops a ProcessPendingLoads call in progress, which walks its own copy
    // of the list and skips done entries.
    load->done_ = true;
    load->prepared_.clear();
    std::erase(S().pending, load);
}

size_t SceneManager::pendingLoadCount() {
    // Finished operations can stay listed until ProcessPendingLoads ends, so the size of the list
    // would count too many.
    return static_cast<size_t>(std::count_if(S().pending.begin(), S().pending.end(),
                                             [](auto& op) { return !op->done_; }));
}

uint64_t SceneManager::activationCount() { return S().activations; }

void SceneManager::ProcessPendingLoads() {
    State& s = S();
    if (s.pending.empty()) return;
    auto pending = s.pending;  // activation hooks may request further loads
    for (auto& op : pending) {
        if (op->done_) continue;
        if (op->progress_ < 0.9f) {
            // Loading takes at least the frame after the request.
            if (Time::frameCount() <= op->requestFrame_) continue;
            // Runs once per operation: progress is 0.9 afterwards and fails the test above. A load
            // requested in frame 10 gets here in frame 11 at the earliest.
            op->preparedOk_ = Prepare(op->buildIndex_, op->prepared_);
            op->progress_ = 0.9f;
            if (!op->preparedOk_) {
                op->done_ = true;  // nothing to activate; the current scene stays
                op->progress_ = 1;
                continue;
            }
        }
        // A held load waits at 0.9 with its objects built and is asked again on each call.
        if (!op->allowActivation_) continue;
        op->progress_ = 1;
        // Set before activation, so a hook that cancels this load finds it done and changes
        // nothing.
        op->done_ = true;
        Activate(op->buildIndex_, std::move(op->prepared_));
    }
    // Works on the live list, not the copy, so held loads and those requested by hooks remain for
    // the next call.
    std::erase_if(s.pending, [](auto& op) { return op->done_; });
}

void SceneManager::UnloadAll() {
    State& s = S();
    s.pending.clear();
    while (s.scenes.size() > 1) {
        std::unique_ptr<Scene> old = std::move(s.scenes.back());
        s.scenes.pop_back();
        old->DestroyAllNow();
    }
    // Emptied last and kept in slot 0, so persistentScene() still answers a scene afterwards.
    s.scenes.front()->DestroyAllNow();
    s.active = nullptr;
}

}  // namespace Engine
