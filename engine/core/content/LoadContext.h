#pragma once
// State shared while one content file (or save document) is read: where errors are reported,
// how references are resolved, and the reference assignments deferred until the whole tree of
// the file exists.
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

class Object;
class SceneObject;

class LoadContext {
public:
    explicit LoadContext(std::string file) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }
    // One error line naming the file (quiet contexts only count it).
    void Error(std::string_view message) const;
    // Save documents are read quietly: a wrong-shaped file just falls back to defaults.
    void SetQuiet(bool quiet) { quiet_ = quiet; }
    int errorCount() const { return errors_; }

    // The roots of the file ("ref" paths start there: in a single-root file below the root, in a
    // multi-root file at a root's name).
    void SetRoots(std::vector<SceneObject*> roots) { roots_ = std::move(roots); }
    SceneObject* ResolvePath(std::string_view path) const;

    void Defer(std::function<void()> assignment) { deferred_.push_back(std::move(assignment)); }
    void RunDeferred();

    // Where the component currently being read lives (for error messages).
    std::string where;

private:
    std::string file_;
    std::vector<SceneObject*> roots_;
    std::vector<std::function<void()>> deferred_;
    mutable int errors_ = 0;
    bool quiet_ = false;
};

// Original-to-copy map while a tree is cloned: references into the copied tree are remapped.
class CloneContext {
public:
    void Map(const Object* original, Object* copy) { map_[original] = copy; }
    Object* Find(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace Engine
