/*
 * Turns content JSON into detached trees of scene objects. Text is parsed within the loader's
 * limits, then each node is built recursively: from a clone of its template or a new object, then
 * its own values, components, overrides and children. A wrong value is reported through the
 * LoadContext and passed over, so one mistake does not lose the rest of the file. Reference
 * assignments deferred while fields are read run at the end, once the context knows the roots of
 * the finished tree.
 */
#include "engine/core/content/ContentLoader.h"

#include "engine/core/content/BoundedJson.h"
#include "engine/core/content/JsonValues.h"
#include "engine/core/content/OutsideFile.h"
#include "engine/core/content/Resources.h"
#include "engine/core/logging/Log.h"
#include "engine/core/logging/LogText.h"
#include "engine/core/objects/Instantiate.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/objects/TransformKinds.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Engine {

using nlohmann::json;

std::optional<json> ContentLoader::ReadJsonFile(const std::string& path) {
    auto read = OutsideFile::ReadText(path, kMaxFileBytes);
    // A missing file comes back without a message, so one is made here; a failed read brings its
    // own, which already names the path.
    if (read.missing()) {
        Debug::LogError(LogText::Escaped(path) + ": file not found");
        return std::nullopt;
    }
    if (read.failed()) {
        Debug::LogError(read.message);
        return std::nullopt;
    }
    return ParseJson(read.data, path);
}

std::optional<json> ContentLoader::ParseJson(std::string_view text, const std::string& file) {
    json doc;
    std::string error;
    // The limits are given by position, in the order Limits declares them: depth, text bytes,
    // values.
    if (!BoundedJson::ParseText(text, {kMaxDepth, kMaxTextBytes, kMaxValues}, doc, error)) {
        Debug::LogError(LogText::Escaped(file) + ": not valid JSON (" + error + ")");
        return std::nullopt;
    }
    return doc;
}

namespace {
void ReadLayer(const json& v, SceneObject& o, LoadContext& ctx) {
    if (v.is_number_integer()) {
        // The fit is checked before converting: 4294967296 could wrap to layer 0 in an int, but
        // becomes -1 here and is reported as out of range. Layers 0 to 31 are accepted.
        int l = NumberFits<int>(v) ? v.get<int>() : -1;
        if (l >= 0 && l < 32) o.layer(l);
        else ctx.Error("layer out of range on '" + o.name() + "'");
    } else if (v.is_string()) {
        int l = LayerMask::NameToLayer(v.get<std::string>());
        if (l >= 0) o.layer(l);
        else ctx.Error("unknown layer '" + v.get<std::string>() + "' on '" + o.name() + "'");
    } else {
        ctx.Error("bad layer on '" + o.name() + "'");
    }
}

// Reads fields with the type's name in ctx.where for error messages, then restores the earlier
// value. The cast to void* yields the address of the complete object, whichever base the pointer
// had, so info must describe the component's exact type.
void ReadComponentFields(Component* c, const TypeInfo& info, const json& fields, LoadContext& ctx) {
    std::string saved = ctx.where;
    ctx.where = info.name;
    info.ReadFields(dynamic_cast<void*>(c), fields, ctx);
    ctx.where = saved;
}

// Matches the exact dynamic type, so a component of a derived class is not found under its base's
// name. With several of one type, the first is taken.
Component* FindComponentOfType(SceneObject* o, const TypeInfo& info) {
    for (auto& c : o->components())
        if (std::type_index(typeid(*c)) == info.type) return c.get();
    return nullptr;
}

void ApplyOverrides(SceneObject* root, const json& list, LoadContext& ctx) {
    if (!list.is_array()) {
        ctx.Error("'overrides' must be a list on '" + root->name() + "'");
        return;
    }
    for (auto& o : list) {
        // The order matters: contains comes before the [] lookup, because on a const document []
        // requires the key to exist.
        if (!o.is_object() || !o.contains("type") || !o["type"].is_string()) {
            ctx.Error("an override needs a \"type\" on '" + root->name() + "'");
            continue;
        }
        std::string path = StringOr(o, "path", "");
        Transform* t = root->transform()->Find(path);
        const TypeInfo* info = TypeRegistry::Find(o["type"].get<std::string>());
        Component* c = (t && info) ? FindComponentOfType(t->sceneObject(), *info) : nullptr;
        if (!c) {
            ctx.Error("override target " + o["type"].get<std::string>() + " at '" + path + "' not found in '" +
                      root->name() + "'");
            continue;
        }
        // Works on a copy without "path", which addresses the target and is not one of its fields.
        json fields = o;
        fields.erase("path");
        ReadComponentFields(c, *info, fields, ctx);
    }
}
}  // namespace

std::unique_ptr<SceneObject> ContentLoader::BuildObject(const json& node, LoadContext& ctx) {
    if (!node.is_object()) {
        ctx.Error("an object node must be a JSON object");
        return SceneObject::CreateDetached("(invalid)");
    }
    std::unique_ptr<SceneObject> obj;
    if (auto it = node.find("template"); it != node.end()) {
        SceneObject* t = it->is_string() ? Resources::LoadTemplate(it->get<std::string>()) : nullptr;
        if (t) {
            // The tree is cloned because the node's values are written into it below, and they
            // must not change the template itself.
            CloneContext clone;
            obj = CloneTree(t, clone);
        } else if (it->is_string()) {
            ctx.Error("template '" + it->get<std::string>() + "' not available; an empty object stands in");
        } else {
            ctx.Error("\"template\" must name a template file; an empty object stands in");
        }
    }
    std::string transformKind;
    if (auto it = node.find("transform"); it != node.end() && it->is_object())
        transformKind = StringOr(*it, "kind", "");
    // The transform kind matters only when an object is created here; one cloned from a template
    // keeps the transform it came with.
    if (!obj) obj = SceneObject::CreateDetached(StringOr(node, "name", "Object"), transformKind);
    // The name is set first so that the messages below carry the node's own name, not the
    // template's.
    if (auto it = node.find("name"); it != node.end()) {
        if (it->is_string())
            obj->name(it->get<std::string>());
        else
            ctx.Error("'name' must be a string on '" + obj->name() + "'");
    }
    if (auto it = node.find("active"); it != node.end()) {
        if (it->is_boolean()) obj->SetActive(it->get<bool>());
        else ctx.Error("'active' must be true or false on '" + obj->name() + "'");
    }
    if (auto it = node.find("layer"); it != node.end()) ReadLayer(*it, *obj, ctx);
    if (auto it = node.find("tag"); it != node.end() && it->is_string()) obj->tag(it->get<std::string>());
    if (auto it = node.find("transform"); it != node.end()) {
        if (!it->is_object()) {
            ctx.Error("'transform' must be an object on '" + obj->name() + "'");
        } else if (const TypeInfo* info = TypeRegistry::Find(typeid(*obj->transform()))) {
            json fields = *it;
            fields.erase("kind");
            std::string saved = ctx.where;
            ctx.where = obj->name() + ".transform";
            info->ReadFields(dynamic_cast<void*>(obj->transform()), fields, ctx);
            ctx.where = saved;
        }
    }
    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) ctx.Error("'components' must be a list on '" + obj->name() + "'");
        else
            for (auto& cj : *it) {
                if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                    ctx.Error("a component needs a \"type\" on '" + obj->name() + "'");
                    continue;
                }
                std::string type = cj["type"].get<std::string>();
                const TypeInfo* info = TypeRegistry::Find(type);
                if (!info || info->kind != TypeInfo::Kind::Component || !info->createComponent) {
                    ctx.Error("unknown component type '" + type + "' on '" + obj->name() + "', skipped");
                    continue;
                }
                // The object owns the component from here on; c is just a borrowed pointer for
                // reading the fields, which happens with the component already attached.
                Component* c = obj->AddComponent(std::unique_ptr<Component>(info->createComponent()));
                ReadComponentFields(c, *info, cj, ctx);
            }
    }
    // Overrides run after the node's components and before its children, so they can reach the
    // template's tree and components added above, but not children listed in this same node.
    if (auto it = node.find("overrides"); it != node.end()) ApplyOverrides(obj.get(), *it, ctx);
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) ctx.Error("'children' must be a list on '" + obj->name() + "'");
        else
            for (auto& child : *it) obj->AttachChild(BuildObject(child, ctx), false);
    }
    return obj;
}

std::unique_ptr<SceneObject> ContentLoader::BuildTemplate(const json& j, const std::string& file) {
    LoadContext ctx(file);
    auto root = BuildObject(j, ctx);
    // The roots must be set before the deferred assignments run, since "ref" paths are resolved
    // from them. Waiting until now lets a reference point to an object that appears later in the
    // file.
    ctx.SetRoots({root.get()});
    ctx.RunDeferred();
    return root;
}

std::vector<std::unique_ptr<SceneObject>> ContentLoader::BuildScene(const json& j, const std::string& file) {
    LoadContext ctx(file);
    std::vector<std::unique_ptr<SceneObject>> roots;
    auto it = j.is_object() ? j.find("objects") : j.end();
    if (!j.is_object() || it == j.end() || !it->is_array()) {
        ctx.Error("a scene file needs an \"objects\" list");
        return roots;
    }
    // All roots are built before any deferred assignment runs, so an object can refer to one under
    // a later root. The context gets plain pointers; ownership stays in roots.
    for (auto& node : *it) roots.push_back(BuildObject(node, ctx));
    std::vector<SceneObject*> raw;
    for (auto& r : roots) raw.push_back(r.get());
    ctx.SetRoots(raw);
    ctx.RunDeferred();
    return roots;
}

}  // namespace Engine
