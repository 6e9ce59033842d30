#pragma once
// How each field type is read from content (JSON), written, and copied when an object tree is
// cloned. Other layers add their own types by specialising FieldTraits.
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>
#include <nlohmann/json.hpp>
#include "engine/core/content/JsonValues.h"
#include "engine/core/content/LoadContext.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector.h"
#include "engine/core/objects/Layers.h"
#include "engine/core/objects/Object.h"

namespace Engine {

using Json = nlohmann::json;

template <class T, class Enable = void>
struct FieldTraits;  // a field of a type with no traits does not compile: add a specialisation

// Names for enumerations read from content ("OutQuad"); without names, numbers are expected.
template <class E>
struct EnumNames {
    static constexpr bool defined = false;
};
#define ENGINE_ENUM_NAMES(Enum, ...)                                                        \
    template <>                                                                            \
    struct Engine::EnumNames<Enum> {                                                       \
        static constexpr bool defined = true;                                              \
        static const std::vector<std::pair<Enum, const char*>>& entries() {                \
            static const std::vector<std::pair<Enum, const char*>> e = {__VA_ARGS__};      \
            return e;                                                                      \
        }                                                                                  \
    };

template <class E>
const char* EnumName(E value) {
    if constexpr (EnumNames<E>::defined) {
        for (auto& [v, n] : EnumNames<E>::entries())
            if (v == value) return n;
    }
    return nullptr;
}

namespace detail {
// Reads a number into v; anything else, or a number v cannot hold, is an error naming the field.
template <class T>
bool ReadNumber(const Json& j, T& v, LoadContext& ctx) {
    if (!j.is_number()) {
        ctx.Error("expected a number in " + ctx.where);
        return false;
    }
    if (!NumberFits<T>(j)) {
        ctx.Error("number " + j.dump() + " out of range in " + ctx.where);
        return false;
    }
    v = j.get<T>();
    return true;
}
bool ReadFloats(const Json& j, float* out, int count, LoadContext& ctx);
// Resolves {"ref": path}, {"template": path} or {"asset": path} to an object of the wanted type.
// Scene-object and component references need the tree: they are deferred.
void ReadReference(const Json& j, LoadContext& ctx, std::type_index wanted,
                   std::function<Object*(SceneObject*)> pick, std::function<void(Object*)> assign);
Object* LoadAssetOfType(std::type_index type, const std::string& path, LoadContext& ctx);
}  // namespace detail

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const Json& j, T& v, LoadContext& ctx) { detail::ReadNumber(j, v, ctx); }
    // JSON has no NaN or infinity: such a float is written as null, which no field reads back.
    static void Write(const T& v, Json& out) {
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(v)) {
                out = nullptr;
                return;
            }
        }
        out = v;
    }
    static void Copy(const T& s, T& d, CloneContext&) { d = s; }
};

template <>
struct FieldTraits<bool> {
    static void Read(const Json& j, bool& v, LoadContext& ctx) {
        if (j.is_boolean()) v = j.get<bool>();
        else ctx.Error("expected true or false in " + ctx.where);
    }
    static void Write(const bool& v, Json& out) { out = v; }
    static void Copy(const bool& s, bool& d, CloneContext&) { d = s; }
};

template <>
struct FieldTraits<std::string> {
    static void Read(const Json& j, std::string& v, LoadContext& ctx) {
        if (j.is_string()) v = j.get<std::string>();
        else ctx.Error("expected a string in " + ctx.where);
    }
    static void Write(const std::string& v, Json& out) { out = v; }
    static void Copy(const std::string& s, std::string& d, CloneContext&) { d = s; }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const Json& j, E& v, LoadContext& ctx) {
        if (j.is_number_integer()) {
            std::underlying_type_t<E> raw{};
            if (detail::ReadNumber(j, raw, ctx)) v = static_cast<E>(raw);
            return;
        }
        if constexpr (EnumNames<E>::defined) {
            if (j.is_string()) {
                auto s = j.get<std::string>();
                for (auto& [value, name] : EnumNames<E>::entries())
                    if (s == name) {
                        v = value;
                        return;
                    }
                ctx.Error("unknown value '" + s + "' in " + ctx.where);
                return;
            }
        }
        ctx.Error("expected an enumeration value in " + ctx.where);
    }
    static void Write(const E& v, Json& out) {
        if (const char* n = EnumName(v)) out = n;
        else out = static_cast<long long>(v);
    }
    static void Copy(const E& s, E& d, CloneContext&) { d = s; }
};

template <>
struct FieldTraits<Vector2> {
    static void Read(const Json& j, Vector2& v, LoadContext& ctx) { detail::ReadFloats(j, &v.x, 2, ctx); }
    static void Write(const Vector2& v, Json& out) { out = Json::array({v.x, v.y}); }
    static void Copy(const Vector2& s, Vector2& d, CloneContext&) { d = s; }
};
template <>
struct FieldTraits<Vector3> {
    static void Read(const Json& j, Vector3& v, LoadContext& ctx) {
        if (j.is_array() && j.size() == 2) v.z = 0;
        detail::ReadFloats(j, &v.x, j.is_array() && j.size() == 2 ? 2 : 3, ctx);
    }
    static void Write(const Vector3& v, Json& out) { out = Json::array({v.x, v.y, v.z}); }
    static void Copy(const Vector3& s, Vector3& d, CloneContext&) { d = s; }
};
template <>
struct FieldTraits<Vector2Int> {
    static void Read(const Json& j, Vector2Int& v, LoadContext& ctx) {
        Vector2Int read;
        if (j.is_array() && j.size() == 2 && j[0].is_number_integer() && j[1].is_number_integer()) {
            if (detail::ReadNumber(j[0], read.x, ctx) && detail::ReadNumber(j[1], read.y, ctx)) v = read;
        } else {
            ctx.Error("expected [x, y] integers in " + ctx.where);
        }
    }
    static void Write(const Vector2Int& v, Json& out) { out = Json::array({v.x, v.y}); }
    static void Copy(const Vector2Int& s, Vector2Int& d, CloneContext&) { d = s; }
};
// Rotations are written as Euler angles in degrees: a number is the z angle.
template <>
struct FieldTraits<Quaternion> {
    static void Read(const Json& j, Quaternion& q, LoadContext& ctx) {
        if (j.is_number()) {
            float z = 0;
            if (detail::ReadNumber(j, z, ctx)) q = Quaternion::Euler(0, 0, z);
            return;
        }
        Vector3 e;
        if (detail::ReadFloats(j, &e.x, 3, ctx)) q = Quaternion::Euler(e);
    }
    static void Write(const Quaternion& q, Json& out) {
        Vector3 e = q.eulerAngles();
        out = Json::array({e.x, e.y, e.z});
    }
    static void Copy(const Quaternion& s, Quaternion& d, CloneContext&) { d = s; }
};
// Colours: "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
template <>
struct FieldTraits<Color> {
    static void Read(const Json& j, Color& c, LoadContext& ctx) {
        if (j.is_string()) {
            if (!Color::FromHex(j.get<std::string>().c_str(), c)) ctx.Error("bad colour in " + ctx.where);
            return;
        }
        if (j.is_array() && j.size() == 3) {
            c.a = 1;
            detail::ReadFloats(j, &c.r, 3, ctx);
            return;
        }
        detail::ReadFloats(j, &c.r, 4, ctx);
    }
    static void Write(const Color& c, Json& out) { out = Json::array({c.r, c.g, c.b, c.a}); }
    static void Copy(const Color& s, Color& d, CloneContext&) { d = s; }
};
template <>
struct FieldTraits<Rect> {
    static void Read(const Json& j, Rect& r, LoadContext& ctx) { detail::ReadFloats(j, &r.x, 4, ctx); }
    static void Write(const Rect& r, Json& out) { out = Json::array({r.x, r.y, r.width, r.height}); }
    static void Copy(const Rect& s, Rect& d, CloneContext&) { d = s; }
};
// Layer masks: a number, or a list of layer names.
template <>
struct FieldTraits<LayerMask> {
    static void Read(const Json& j, LayerMask& m, LoadContext& ctx);
    static void Write(const LayerMask& m, Json& out) { out = m.value; }
    static void Copy(const LayerMask& s, LayerMask& d, CloneContext&) { d = s; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& v, LoadContext& ctx) {
        if (!j.is_array()) {
            ctx.Error("expected a list in " + ctx.where);
            return;
        }
        // Sized first: deferred reference assignments keep pointing at stable elements.
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldTraits<T>::Read(j[i], v[i], ctx);
    }
    static void Write(const std::vector<T>& v, Json& out) {
        out = Json::array();
        for (auto& e : v) {
            Json je;
            FieldTraits<T>::Write(e, je);
            out.push_back(std::move(je));
        }
    }
    static void Copy(const std::vector<T>& s, std::vector<T>& d, CloneContext& ctx) {
        d.clear();
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldTraits<T>::Copy(s[i], d[i], ctx);
    }
};

// An optional field reads as absent when the value is null.
template <class T>
struct FieldTraits<std::optional<T>> {
    static void Read(const Json& j, std::optional<T>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        v.emplace();
        FieldTraits<T>::Read(j, *v, ctx);
    }
    static void Write(const std::optional<T>& v, Json& out) {
        if (v) FieldTraits<T>::Write(*v, out);
        else out = nullptr;
    }
    static void Copy(const std::optional<T>& s, std::optional<T>& d, CloneContext& ctx) {
        if (!s) {
            d.reset();
            return;
        }
        d.emplace();
        FieldTraits<T>::Copy(*s, *d, ctx);
    }
};

// A record held by pointer may be absent: null in the document, empty after loading.
// A polymorphic record keeps its own kind: the document names it in "type" (a registered type
// derived from T; without "type", T itself), and copies are made of the same kind. A "type"
// that is unknown or not a T is reported and reads as absent.
namespace detail {
// Each answers a new object (made with new) as a pointer to its `base` part, or null.
void* MakeRecordOfKind(const Json& j, std::type_index base, LoadContext& ctx);
void* CloneRecordOfKind(const void* mostDerived, std::type_index kind, std::type_index base, CloneContext& ctx);
void WriteRecordOfKind(const void* mostDerived, std::type_index kind, Json& out);
}  // namespace detail

template <class T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<!std::is_base_of_v<Object, T>>> {
    static void Read(const Json& j, std::shared_ptr<T>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        if constexpr (std::is_polymorphic_v<T>) {
            static_assert(std::has_virtual_destructor_v<T>);
            v = std::shared_ptr<T>(static_cast<T*>(detail::MakeRecordOfKind(j, typeid(T), ctx)));
        } else {
            v = std::make_shared<T>();
            FieldTraits<T>::Read(j, *v, ctx);
        }
    }
    static void Write(const std::shared_ptr<T>& v, Json& out) {
        if (!v) out = nullptr;
        else if constexpr (std::is_polymorphic_v<T>)
            detail::WriteRecordOfKind(dynamic_cast<const void*>(v.get()), typeid(*v), out);
        else FieldTraits<T>::Write(*v, out);
    }
    static void Copy(const std::shared_ptr<T>& s, std::shared_ptr<T>& d, CloneContext& ctx) {
        if (!s) {
            d.reset();
            return;
        }
        if constexpr (std::is_polymorphic_v<T>) {
            d = std::shared_ptr<T>(
                static_cast<T*>(detail::CloneRecordOfKind(dynamic_cast<const void*>(s.get()), typeid(*s), typeid(T), ctx)));
        } else {
            d = std::make_shared<T>();
            FieldTraits<T>::Copy(*s, *d, ctx);
        }
    }
};

// Tables: string keys as a JSON object, other keys as a list of [key, value] pairs.
template <class K, class V>
struct FieldTraits<std::map<K, V>> {
    static void Read(const Json& j, std::map<K, V>& m, LoadContext& ctx) {
        m.clear();
        if constexpr (std::is_same_v<K, std::string>) {
            if (j.is_object()) {
                for (auto it = j.begin(); it != j.end(); ++it) FieldTraits<V>::Read(it.value(), m[it.key()], ctx);
                return;
            }
        }
        if (!j.is_array()) {
            ctx.Error("expected a table in " + ctx.where);
            return;
        }
        for (auto& pair : j) {
            if (!pair.is_array() || pair.size() != 2) {
                ctx.Error("expected [key, value] in " + ctx.where);
                continue;
            }
            K key{};
            FieldTraits<K>::Read(pair[0], key, ctx);
            FieldTraits<V>::Read(pair[1], m[key], ctx);
        }
    }
    static void Write(const std::map<K, V>& m, Json& out) {
        out = Json::array();
        for (auto& [k, v] : m) {
            Json jk, jv;
            FieldTraits<K>::Write(k, jk);
            FieldTraits<V>::Write(v, jv);
            out.push_back(Json::array({std::move(jk), std::move(jv)}));
        }
    }
    static void Copy(const std::map<K, V>& s, std::map<K, V>& d, CloneContext& ctx) {
        d.clear();
        for (auto& [k, v] : s) FieldTraits<V>::Copy(v, d[k], ctx);
    }
};

// References to engine objects: remapped into the copy when they point inside a cloned tree.
template <class T>
struct FieldTraits<Ref<T>> {
    static void Read(const Json& j, Ref<T>& r, LoadContext& ctx) {
        if (j.is_null()) {
            r = nullptr;
            return;
        }
        Ref<T>* target = &r;
        detail::ReadReference(
            j, ctx, typeid(T),
            [](SceneObject* o) -> Object* { return Pick(o); },
            [target](Object* o) { *target = dynamic_cast<T*>(o); });
    }
    static void Write(const Ref<T>& r, Json& out) {
        // References are written by name for reading by people; they are not read back.
        out = r ? Json(r->name()) : Json(nullptr);
    }
    static void Copy(const Ref<T>& s, Ref<T>& d, CloneContext& ctx) {
        T* src = s.get();
        if (!src) {
            d = nullptr;
            return;
        }
        Object* mapped = ctx.Find(src);
        d = mapped ? dynamic_cast<T*>(mapped) : src;
    }
    static Object* Pick(SceneObject* o);
};

}  // namespace Engine

#include "engine/core/objects/SceneObject.h"

namespace Engine {
template <class T>
Object* FieldTraits<Ref<T>>::Pick(SceneObject* o) {
    if constexpr (std::is_same_v<T, SceneObject>) return o;
    else if constexpr (std::is_base_of_v<Component, T>) return o ? o->GetComponent<T>() : nullptr;
    else return nullptr;
}

}  // namespace Engine
