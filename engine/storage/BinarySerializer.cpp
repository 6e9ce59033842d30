/*
 * Converts registered objects to and from CBOR documents tagged with their type name. Loading
 * takes two steps: ParseDocument accepts or rejects the document as a whole, then ReadInto fills
 * the object field by field, undoing a field whose read reports errors.
 */
#include "engine/storage/BinarySerializer.h"

#include "engine/core/content/BoundedJson.h"

namespace Engine {

BinarySerializer::Bytes BinarySerializer::ToCbor(const TypeInfo& info, const void* object) {
    Json doc = Json::object();
    doc["type"] = info.name;
    info.WriteFields(object, doc);
    return Json::to_cbor(doc);
}

bool BinarySerializer::ParseDocument(const Bytes& bytes, const std::string& typeName, Json& out) {
    Json doc;
    std::string error;
    if (!BoundedJson::ParseCbor(bytes, {kMaxDepth}, doc, error)) return false;
    if (!doc.is_object()) return false;
    auto type = doc.find("type");
    if (type == doc.end() || !type->is_string() || type->get_ref<const std::string&>() != typeName)
        return false;
    // Reached only after every check, so a rejected document leaves the caller's out untouched.
    out = std::move(doc);
    return true;
}

void BinarySerializer::ReadInto(const TypeInfo& info, void* object, const void* fresh, const Json& doc) {
    LoadContext ctx(info.name);
    ctx.SetQuiet(true);
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() == "type") continue;
        void* target = object;
        const FieldInfo* field = info.FindField(it.key(), target);
        if (!field) continue;  // a field of a newer build
        // The context counts errors across the whole document, so only a rise during this read
        // marks this field as failed.
        int errorsBefore = ctx.errorCount();
        field->read(target, it.value(), ctx);
        if (ctx.errorCount() == errorsBefore) continue;
        // The field may be half read: give it back the fresh object's value.
        void* pristine = const_cast<void*>(fresh);
        // Called for its effect on pristine, which must address the fresh object's counterpart of
        // target before the copy.
        info.FindField(it.key(), pristine);
        CloneContext clone;
        field->copy(pristine, target, clone);
    }
    if (info.afterLoad) info.afterLoad(object);
}

}  // namespace Engine
