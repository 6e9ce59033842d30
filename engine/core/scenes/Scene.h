#pragma once
// A loaded scene: its root objects, in order. The scene manager owns scenes; objects marked to
// survive scene loads live in the persistent scene, which is never unloaded.
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class SceneObject;

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    void GetRootObjects(std::vector<SceneObject*>& out) const;

    // Takes ownership of a detached tree as a new root and runs its creation and enable hooks
    // (for objects active in the hierarchy). Answers the root.
    SceneObject* Adopt(std::unique_ptr<SceneObject> root, bool runHooks = true);

    // Destroys every root at once (disable and destruction hooks first).
    void DestroyAllNow();

private:
    friend class SceneObject;
    friend class Transform;
    friend class SceneManager;
    std::unique_ptr<SceneObject> TakeRoot(SceneObject* root);

    std::string name_;
    int buildIndex_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace Engine
