#pragma once
// The type registry: every component, settings asset and serializable record registers its
// namespace-qualified name ("Game.Pawlo") and its serialized fields once. The same description
// loads content files, clones objects (Instantiate) and writes save documents.
//
// A type describes its fields in a static member, so private fields can be named:
//
//   class Hive : public CachedComponent {
//   public:
//       static void Reflect(Engine::TypeBuilder<Hive>& t) {
//           t.Base<CachedComponent>().Field("_spawnRate", &Hive::_spawnRate);
//       }
//   private:
//       float _spawnRate = 1;
//   };
//   ENGINE_REGISTER_TYPE(Game::Hive, "Game.Hive")   // in the .cpp
//
// A type may also carry attributes: values of any copyable class that other layers attach and
// look up by their class (a preference name, the event a message travels on, a handler table).
// They belong to the type that declares them; a derived type does not see its base's.
//
//   t.Attribute(EventIO("game_session"));
//   const EventIO* io = TypeRegistry::Of<CSGameSession>()->Attribute<EventIO>();
//
// Registration runs at static initialisation; libraries holding registrations are linked whole.
#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>
#include <nlohmann/json.hpp>

namespace Engine {

using Json = nlohmann::json;
class LoadContext;
class CloneContext;
class Component;
class SettingsAsset;

struct FieldInfo {
    std::string name;
    // Each takes a pointer to an object of the declaring type.
    std::function<void(void* object, const Json& value, LoadContext& ctx)> read;
    std::function<void(const void* object, Json& out)> write;
    std::function<void(const void* source, void* target, CloneContext& ctx)> copy;
};

struct TypeInfo {
    enum class Kind { Component, Asset, Record };
    std::string name;
    std::type_index type = typeid(void);
    Kind kind = Kind::Record;
    // Makers, empty for abstract types. Field functions take the object as the most-derived
    // pointer: `dynamic_cast<void*>(component)` for polymorphic objects.
    std::function<void*()> create;
    std::function<Component*()> createComponent;
    std::function<SettingsAsset*()> createAsset;
    std::vector<FieldInfo> fields;  // declared by this type only
    std::type_index baseType = typeid(void);
    void* (*toBase)(void*) = nullptr;
    // Called after fields were read or copied, and before they are written (mirror fields).
    void (*afterLoad)(void*) = nullptr;
    void (*beforeSave)(const void*) = nullptr;
    std::vector<std::any> attributes;  // declared by this type only

    // The attribute of class A declared by this type, or null.
    template <class A>
    const A* Attribute() const {
        for (auto& a : attributes)
            if (const A* found = std::any_cast<A>(&a)) return found;
        return nullptr;
    }

    const TypeInfo* base() const;
    // Finds a field here or in a base; `object` is adjusted to the declaring type.
    const FieldInfo* FindField(std::string_view fieldName, void*& object) const;
    // Visits every field, bases first, with the object pointer adjusted for each.
    void ForEachField(void* object, const std::function<void(const FieldInfo&, void*)>& fn) const;
    void ReadFields(void* object, const Json& json, LoadContext& ctx, bool reportUnknown = true) const;
    void WriteFields(const void* object, Json& out) const;
    void CopyFields(const void* source, void* target, CloneContext& ctx) const;
};

class TypeRegistry {
public:
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    template <class T>
    static const TypeInfo* Of() {
        return Find(std::type_index(typeid(T)));
    }
    // The registered name of T, or its mangled name when T was never registered.
    template <class T>
    static std::string NameOf() {
        const TypeInfo* t = Of<T>();
        return t ? t->name : std::string(typeid(T).name());
    }
    static void Add(std::unique_ptr<TypeInfo> info);
    template <class T>
    static bool Register(std::string name);
};

// Receives the moments before a record is stored and after it is loaded.
class ISerializationCallbackReceiver {
public:
    virtual ~ISerializationCallbackReceiver() = default;
    virtual void OnBeforeSerialize() = 0;
    virtual void OnAfterDeserialize() = 0;
};

}  // namespace Engine

#include "engine/core/content/SettingsAsset.h"
#include "engine/core/reflection/FieldTraits.h"

namespace Engine {

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.baseType = typeid(B);
        info_.toBase = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
        return *this;
    }

    template <class M, class C>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        FieldInfo f;
        f.name = std::move(name);
        f.read = [member](void* o, const Json& j, LoadContext& ctx) {
            FieldTraits<M>::Read(j, static_cast<C*>(static_cast<T*>(o))->*member, ctx);
        };
        f.write = [member](const void* o, Json& out) {
            FieldTraits<M>::Write(static_cast<const C*>(static_cast<const T*>(o))->*member, out);
        };
        f.copy = [member](const void* s, void* d, CloneContext& ctx) {
            FieldTraits<M>::Copy(static_cast<const C*>(static_cast<const T*>(s))->*member,
                                 static_cast<C*>(static_cast<T*>(d))->*member, ctx);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class A>
    TypeBuilder& Attribute(A attribute) {
        info_.attributes.emplace_back(std::move(attribute));
        return *this;
    }

private:
    TypeInfo& info_;
};

template <class T>
bool TypeRegistry::Register(std::string name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = typeid(T);
    if constexpr (std::is_base_of_v<Component, T>) info->kind = TypeInfo::Kind::Component;
    else if constexpr (std::is_base_of_v<SettingsAsset, T>) info->kind = TypeInfo::Kind::Asset;
    else info->kind = TypeInfo::Kind::Record;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info->create = []() -> void* { return new T(); };
        if constexpr (std::is_base_of_v<Component, T>) info->createComponent = []() -> Component* { return new T(); };
        if constexpr (std::is_base_of_v<SettingsAsset, T>)
            info->createAsset = []() -> SettingsAsset* { return new T(); };
    }
    if constexpr (std::is_base_of_v<ISerializationCallbackReceiver, T>) {
        info->afterLoad = [](void* p) { static_cast<T*>(p)->OnAfterDeserialize(); };
        info->beforeSave = [](const void* p) { const_cast<T*>(static_cast<const T*>(p))->OnBeforeSerialize(); };
    }
    TypeBuilder<T> builder(*info);
    if constexpr (requires { T::Reflect(builder); }) T::Reflect(builder);
    Add(std::move(info));
    return true;
}

}  // namespace Engine

namespace Engine {
// Registered records (plain classes with a Reflect member, no Object base) are read, written and
// copied field by field, with their serialization callbacks.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_class_v<T> && !std::is_base_of_v<Object, T> &&
                                       requires { &T::Reflect; }>> {
    static const TypeInfo& Info() {
        const TypeInfo* t = TypeRegistry::Of<T>();
        if (!t) throw std::logic_error(std::string("record type not registered: ") + typeid(T).name());
        return *t;
    }
    static void Read(const Json& j, T& v, LoadContext& ctx) {
        if (!j.is_object()) {
            ctx.Error("expected an object in " + ctx.where);
            return;
        }
        Info().ReadFields(&v, j, ctx);
    }
    static void Write(const T& v, Json& out) {
        out = Json::object();
        Info().WriteFields(&v, out);
    }
    static void Copy(const T& s, T& d, CloneContext& ctx) { Info().CopyFields(&s, &d, ctx); }
};
}  // namespace Engine

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
#define ENGINE_REGISTER_TYPE(Type, Name) \
    static const bool ENGINE_CONCAT(engine_registered_, __COUNTER__) = ::Engine::TypeRegistry::Register<Type>(Name);
