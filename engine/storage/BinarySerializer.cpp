#include "engine/storage/BinarySerializer.h"

namespace Engine {

namespace {
// Builds the document like nlohmann's own DOM parser but stops at a nesting limit, so a crafted
// file cannot exhaust the stack of the reader or of the destructor.
class DepthLimitedSax {
public:
    explicit DepthLimitedSax(Json& out) : dom_(out, false) {}

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const std::string& s) { return dom_.number_float(v, s); }
    bool string(std::string& v) { return dom_.string(v); }
    bool binary(Json::binary_t& v) { return dom_.binary(v); }
    bool start_object(std::size_t n) {
        return ++depth_ <= BinarySerializer::kMaxDepth && dom_.start_object(n);
    }
    bool key(std::string& k) { return dom_.key(k); }
    bool end_object() {
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t n) { return ++depth_ <= BinarySerializer::kMaxDepth && dom_.start_array(n); }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    int depth_ = 0;
};

}  // namespace

BinarySerializer::Bytes BinarySerializer::ToCbor(const TypeInfo& info, const void* object) {
    Json doc = Json::object();
    doc["type"] = info.name;
    info.WriteFields(object, doc);
    return Json::to_cbor(doc);
}

bool BinarySerializer::ParseDocument(const Bytes& bytes, const std::string& typeName, Json& out) {
    Json doc;
    DepthLimitedSax sax(doc);
    if (!Json::sax_parse(bytes.begin(), bytes.end(), &sax, nlohmann::detail::input_format_t::cbor, true))
        return false;
    if (!doc.is_object()) return false;
    auto type = doc.find("type");
    if (type == doc.end() || !type->is_string() || type->get_ref<const std::string&>() != typeName)
        return false;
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
        int errorsBefore = ctx.errorCount();
        field->read(target, it.value(), ctx);
        if (ctx.errorCount() == errorsBefore) continue;
        // The field may be half read: give it back the fresh object's value.
        void* pristine = const_cast<void*>(fresh);
        info.FindField(it.key(), pristine);
        CloneContext clone;
        field->copy(pristine, target, clone);
    }
    if (info.afterLoad) info.afterLoad(object);
}

}  // namespace Engine
