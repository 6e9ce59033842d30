/*
 * Keeps the table of described types and uses it to read objects from JSON, write them back and
 * clone them. Reading takes each JSON key to its field along the base chain, then to that field's
 * read function, which may come back here for nested records and references. Objects travel as
 * untyped pointers, so every step to a base must go through toBase before a field is touched.
 * References into the scene tree are only queued while reading; they are filled in when
 * RunDeferred runs, which has to be after the tree exists.
 */
#include "engine/core/reflection/TypeRegistry.h"

#include <map>
#include <unordered_map>
#include "engine/core/content/Resources.h"
#include "engine/core/logging/Log.h"
#include "engine/core/logging/LogText.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"

namespace Engine {

namespace {
struct Registry {
    // Owns the descriptions; byType only points at them. The transparent std::less<> lets Find
    // look up a string_view without building a string.
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};
// Built on first call, so types can be registered during static initialisation whatever the order
// of the source files.
Registry& R() {
    static Registry r;
    return r;
}
}  // namespace

void TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    Registry& r = R();
    // The first registration of a name wins; the later description is destroyed on return.
    if (r.byName.count(info->name)) {
        Debug::LogError("type registered twice: " + info->name);
        return;
    }
    // Taken while info still owns the description; it is null after the move below.
    r.byType[info->type] = info.get();
    std::string name = info->name;
    r.byName[name] = std::move(info);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto it = R().byName.find(name);
    return it == R().byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto it = R().byType.find(type);
    return it == R().byType.end() ? nullptr : it->second;
}

// typeid(void) marks a type with no base. A base that was not registered also gives null, so walks
// up the chain end there.
const TypeInfo* TypeInfo::base() const {
    return baseType == typeid(void) ? nullptr : TypeRegistry::Find(baseType);
}

// Own fields come first, so a derived field hides a base field of the same name. On success
// `object` is moved to the part that declares the field, two toBase steps for a field two levels
// up; on failure it is left as it was.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName, void*& object) const {
    for (auto& f : fields)
        if (f.name == fieldName) return &f;
    if (const TypeInfo* b = base()) {
        void* adjusted = toBase(object);
        if (const FieldInfo* f = b->FindField(fieldName, adjusted)) {
            object = adjusted;
            return f;
        }
    }
    return nullptr;
}

void TypeInfo::ForEachField(void* object, const std::function<void(const FieldInfo&, void*)>& fn) const {
    // Bases go first, so when WriteFields meets the same name twice, the derived value is the one
    // that stays.
    if (const TypeInfo* b = base()) b->ForEachField(toBase(object), fn);
    for (auto& f : fields) fn(f, object);
}

// Fields without a key in the document keep their current value. `json` must be an object, since
// key() throws on array elements.
void TypeInfo::ReadFields(void* object, const Json& json, LoadContext& ctx, bool reportUnknown) const {
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() == "type") continue;
        void* target = object;
        const FieldInfo* f = FindField(it.key(), target);
        if (!f) {
            if (reportUnknown) ctx.Error("unknown field '" + it.key() + "' of " + name + ", skipped");
            continue;
        }
        // Nested records change `where` through the same context; restoring it keeps later
        // messages naming the right field.
        std::string saved = ctx.where;
        ctx.where = name + "." + it.key();
        f->read(target, it.value(), ctx);
        ctx.where = std::move(saved);
    }
    if (afterLoad) afterLoad(object);
}

void TypeInfo::WriteFields(const void* object, Json& out) const {
    if (beforeSave) beforeSave(object);
    const_cast<TypeInfo*>(this)->ForEachField(const_cast<void*>(object), [&](const FieldInfo& f, void* o) {
        Json v;
        f.write(o, v);
        out[f.name] = std::move(v);
    });
}

void TypeInfo::CopyFields(const void* source, void* target, CloneContext& ctx) const {
    if (beforeSave) beforeSave(source);
    // Walk both objects in step: the adjustment to each base is the same for both.
    std::vector<std::pair<const FieldInfo*, void*>> targets;
    // Fields are visited in a fixed order, so entry i here pairs with the i-th visit of the source
    // below. Both objects must be of exactly this type.
    ForEachField(target, [&](const FieldInfo& f, void* o) { targets.emplace_back(&f, o); });
    size_t i = 0;
    ForEachField(const_cast<void*>(source), [&](const FieldInfo& f, void* s) {
        targets[i].first->copy(s, targets[i].second, ctx);
        ++i;
    });
    if (afterLoad) afterLoad(target);
}

// --- LoadContext ---

void LoadContext::Error(std::string_view message) const {
    // Counted even when quiet_ keeps the message out of the log.
    ++errors_;
    // Messages quote names, keys and values from the file: escaped, and cut to a bounded line.
    if (!quiet_) Debug::LogError(LogText::Escaped(file_) + ": " + LogText::Excerpt(message, 400));
}

SceneObject* LoadContext::ResolvePath(std::string_view path) const {
    if (roots_.empty()) return nullptr;
    // With a single root the path starts below it: "a/b" is child a, then b. With several, "a"
    // picks the root by name and only "b" is searched under it.
    if (roots_.size() == 1) {
        Transform* t = roots_[0]->transform()->Find(path);
        return t ? t->sceneObject() : nullptr;
    }
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (SceneObject* r : roots_) {
        if (r->name() != first) continue;
        if (slash == std::string_view::npos) return r;
        Transform* t = r->transform()->Find(path.substr(slash + 1));
        return t ? t->sceneObject() : nullptr;
    }
    return nullptr;
}

void LoadContext::RunDeferred() {
    // Moved out first, so a callback that defers more work does not grow the list being walked;
    // that work waits for the next call.
    auto pending = std::move(deferred_);
    deferred_.clear();
    for (auto& fn : pending) fn();
}

// --- field helpers ---

namespace detail {
bool ReadFloats(const Json& j, float* out, int count, LoadContext& ctx) {
    if (!j.is_array() || static_cast<int>(j.size()) != count) {
        ctx.Error("expected a list of " + std::to_string(count) + " numbers in " + ctx.where);
        return false;
    }
    // Holds at most four values, which bounds `count`. Filling it first leaves `out` untouched
    // when a later element is bad.
    float read[4];
    for (int i = 0; i < count; ++i) {
        const Json& e = j[static_cast<size_t>(i)];
        if (!e.is_number()) {
            ctx.Error("expected numbers in " + ctx.where);
            return false;
        }
        if (!ReadNumber(e, read[i], ctx)) return false;
    }
    std::copy(read, read + count, out);
    return true;
}

void ReadReference(const Json& j, LoadContext& ctx, std::type_index wanted,
                   std::function<Object*(SceneObject*)> pick, std::function<void(Object*)> assign) {
    if (!j.is_object() || j.size() != 1) {
        ctx.Error("expected {\"ref\"|\"template\"|\"asset\": path} in " + ctx.where);
        return;
    }
    auto key = j.begin().key();
    if (!j.begin().value().is_string()) {
        ctx.Error("reference path must be a string in " + ctx.where);
        return;
    }
    std::string path = j.begin().value().get<std::string>();
    std::string where = ctx.where;
    if (key == "ref") {
        LoadContext* c = &ctx;
        // Path and `where` are copied because ctx.where will have moved on by then. The context
        // and the field being assigned must both still be at the same address when this runs.
        ctx.Defer([c, path, where, pick, assign] {
            SceneObject* o = c->ResolvePath(path);
            Object* picked = o ? pick(o) : nullptr;
            if (!picked) {
                c->Error("reference '" + path + "' not found for " + where);
                return;
            }
            assign(picked);
        });
    } else if (key == "template") {
        SceneObject* t = Resources::LoadTemplate(path);
        Object* picked = t ? pick(t) : nullptr;
        if (!picked) {
            ctx.Error("template '" + path + "' missing or of the wrong kind for " + where);
            return;
        }
        assign(picked);
    } else if (key == "asset") {
        Object* a = LoadAssetOfType(wanted, path, ctx);
        // LoadAssetOfType has already reported a missing asset.
        if (a) assign(a);
    } else {
        ctx.Error("unknown reference kind '" + key + "' in " + where);
    }
}

namespace {
// The pointer to the `base` part of an object of `info`'s type, or null when it is no `base`.
void* Upcast(const TypeInfo* info, void* object, std::type_index base) {
    // `object` points at t's part on each pass, so it can be returned as soon as the types match.
    for (const TypeInfo* t = info; t; t = t->base()) {
        if (t->type == base) return object;
        if (!t->toBase) return nullptr;
        object = t->toBase(object);
    }
    return nullptr;
}
bool DerivesFrom(const TypeInfo* info, std::type_index base) {
    for (const TypeInfo* t = info; t; t = t->base())
        if (t->type == base) return true;
    return false;
}
}  // namespace

void* MakeRecordOfKind(const Json& j, std::type_index base, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected an object in " + ctx.where);
        return nullptr;
    }
    const TypeInfo* info = TypeRegistry::Find(base);
    if (auto kind = j.find("type"); kind != j.end()) {
        info = kind->is_string() ? TypeRegistry::Find(kind->get<std::string>()) : nullptr;
        // The kind is checked before anything is created, so no object is made that Upcast would
        // then refuse.
        if (!info || !info->create || !DerivesFrom(info, base)) {
            ctx.Error("unknown record kind " + kind->dump() + " in " + ctx.where + ", left out");
            return nullptr;
        }
    }
    if (!info || !info->create) {
        ctx.Error("the record in " + ctx.where + " names no kind, left out");
        return nullptr;
    }
    void* object = info->create();
    info->ReadFields(object, j, ctx);
    // The caller takes ownership through this pointer, which may differ from the address create()
    // gave.
    return Upcast(info, object, base);
}

// `mostDerived` must be the address of the complete object, because the field walk starts from
// `kind` and steps down to its bases.
void* CloneRecordOfKind(const void* mostDerived, std::type_index kind, std::type_index base, CloneContext& ctx) {
    const TypeInfo* info = TypeRegistry::Find(kind);
    if (!info || !info->create) return nullptr;
    void* object = info->create();
    info->CopyFields(mostDerived, object, ctx);
    return Upcast(info, object, base);
}

void WriteRecordOfKind(const void* mostDerived, std::type_index kind, Json& out) {
    out = Json::object();
    const TypeInfo* info = TypeRegistry::Find(kind);
    // An unregistered kind is written as an empty object.
    if (!info) return;
    out["type"] = info->name;
    info->WriteFields(mostDerived, out);
}

Object* LoadAssetOfType(std::type_index type, const std::string& path, LoadContext& ctx) {
    Object* a = Resources::LoadAssetOfType(type, path);
    if (!a) ctx.Error("asset '" + path + "' not found for " + ctx.where);
    return a;
}
}  // namespace detail

void FieldTraits<LayerMask>::Read(const Json& j, LayerMask& m, LoadContext& ctx) {
    if (j.is_number_integer()) {
        detail::ReadNumber(j, m.value, ctx);
        return;
    }
    if (!j.is_array()) {
        ctx.Error("expected a layer mask (number or list of layer names) in " + ctx.where);
        return;
    }
    // Cleared only once the value is known to be a list, so a wrong shape keeps the old mask.
    // Unknown names are reported and skipped while the others still count: layers 3 and 5 give 8 |
    // 32 = 40.
    m.value = 0;
    for (auto& e : j) {
        int layer = e.is_string() ? LayerMask::NameToLayer(e.get<std::string>()) : -1;
        if (layer < 0)
            ctx.Error("unknown layer " + (e.is_string() ? "'" + e.get<std::string>() + "'" : "(not a name)") +
                      " in " + ctx.where);
        else m.value |= static_cast<int32_t>(1u << layer);
    }
}

}  // namespace Engine
