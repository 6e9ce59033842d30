/*
 * Parses keyframe lists from JSON for float and Vector2 values through one shared template. The
 * two Read overloads differ only in which Value overload parses a key's value. Reading is
 * tolerant: a bad key is dropped, the rest are kept, and the false result tells the caller to
 * report the error text.
 */
#include "engine/anim/Keyframes.h"

#include "engine/core/content/JsonValues.h"
#include "engine/core/logging/LogText.h"

namespace Engine::KeyframesJson {

namespace {
bool Value(const nlohmann::json& v, float& out) {
    if (!NumberFits<float>(v)) return false;
    out = v.get<float>();
    return true;
}
// A single number sets both axes, so 2 becomes (2, 2), handy for uniform scale.
bool Value(const nlohmann::json& v, Vector2& out) {
    if (v.is_number()) {
        if (!NumberFits<float>(v)) return false;
        out = {v.get<float>(), v.get<float>()};
        return true;
    }
    if (!v.is_array() || v.size() != 2 || !NumberFits<float>(v[0]) || !NumberFits<float>(v[1])) return false;
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
}
// A missing "ease" is fine and leaves the key's default; a wrong type or unknown name fails
// without touching out.
bool Ease(const nlohmann::json& key, AnimEase& out, std::string& error) {
    auto it = key.find("ease");
    if (it == key.end()) return true;
    if (it->is_string())
        for (auto& [value, name] : EnumNames<AnimEase>::entries())
            if (it->get<std::string>() == name) {
                out = value;
                return true;
            }
    error = "unknown ease " + it->dump();
    return false;
}

template <class T>
bool ReadKeys(const nlohmann::json& j, Keyframes<T>& out, std::string& error) {
    if (!j.is_array()) {
        error = "keys must be a list";
        return false;
    }
    // Keys gather in a local list, so out stays untouched when the input is not a list.
    std::vector<Keyframe<T>> keys;
    bool ok = true;
    for (auto& k : j) {
        Keyframe<T> key;
        auto t = k.is_object() ? k.find("time") : k.end();
        auto v = k.is_object() ? k.find("value") : k.end();
        if (!k.is_object() || t == k.end() || !NumberFits<float>(*t) || t->get<float>() < 0 || v == k.end() ||
            !Value(*v, key.value)) {
            error = "bad key " + LogText::Excerpt(k.dump(), 80) + " (needs \"time\" >= 0 and \"value\")";
            ok = false;
            continue;
        }
        key.time = t->get<float>();
        // A bad ease makes the result false but keeps the key, which then eases linearly. With
        // several problems, error holds only the last.
        if (!Ease(k, key.ease, error)) ok = false;
        keys.push_back(key);
    }
    out = Keyframes<T>(std::move(keys));
    return ok;
}
}  // namespace

bool Read(const nlohmann::json& j, Keyframes<float>& out, std::string& error) {
    return ReadKeys(j, out, error);
}
bool Read(const nlohmann::json& j, Keyframes<Vector2>& out, std::string& error) {
    return ReadKeys(j, out, error);
}

}  // namespace Engine::KeyframesJson
