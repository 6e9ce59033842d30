/*
 * Keeps one process-wide table from property name to a list of setters, which clips use to write
 * sampled values to scene objects. The built-in setters enter it during static initialization
 * through the same Register other code calls. Apply looks a name up and offers the value to its
 * whole list.
 */
#include "engine/anim/AnimatedProperties.h"

#include <map>
#include <vector>
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/render/components/SpriteRenderer.h"

namespace Engine::AnimatedProperties {

namespace {
// A function-local static exists by the first Register call, whichever source file's static
// initialization runs first. The transparent std::less<> lets find take a string_view without
// building a string.
std::map<std::string, std::vector<Setter>, std::less<>>& Table() {
    static std::map<std::string, std::vector<Setter>, std::less<>> table;
    return table;
}

// Wraps a plain change into a Setter that answers false when the object has no transform.
template <class F>
Setter OnTransform(F change) {
    return [change](SceneObject& o, float v) {
        Transform* t = o.transform();
        if (!t) return false;
        change(*t, v);
        return true;
    };
}

[[maybe_unused]] const bool builtIns = [] {
    Register("alpha", [](SceneObject& o, float v) {
        auto* r = o.GetComponent<SpriteRenderer>();
        if (!r) return false;
        // The colour is read whole and written back, so red, green and blue keep their values.
        Color c = r->color();
        c.a = v;
        r->color(c);
        return true;
    });
    Register("scale", OnTransform([](Transform& t, float v) { t.localScale({v, v, t.localScale().z}); }));
    Register("scale.x", OnTransform([](Transform& t, float v) {
                 Vector3 s = t.localScale();
                 t.localScale({v, s.y, s.z});
             }));
    Register("scale.y", OnTransform([](Transform& t, float v) {
                 Vector3 s = t.localScale();
                 t.localScale({s.x, v, s.z});
             }));
    Register("position.x", OnTransform([](Transform& t, float v) {
                 Vector3 p = t.localPosition();
                 t.localPosition({v, p.y, p.z});
             }));
    Register("position.y", OnTransform([](Transform& t, float v) {
                 Vector3 p = t.localPosition();
                 t.localPosition({p.x, v, p.z});
             }));
    return true;
}();
}  // namespace

// Appends, so registering a name again adds a setter beside the earlier ones.
void Register(std::string property, Setter setter) {
    Table()[std::move(property)].push_back(std::move(setter));
}

bool Apply(std::string_view property, SceneObject& target, float value) {
    auto it = Table().find(property);
    if (it == Table().end()) return false;
    bool any = false;
    // Unlike ||, |= does not short-circuit: later setters still run after one has taken the value.
    for (auto& s : it->second) any |= s(target, value);
    return any;
}

bool Known(std::string_view property) {
    return Table().find(property) != Table().end();
}

}  // namespace Engine::AnimatedProperties
