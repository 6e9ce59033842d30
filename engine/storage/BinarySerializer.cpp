#include "engine/storage/BinarySerializer.h"

#include <cmath>
#include <limits>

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

// Every number of a save document is a count, an index or a volume. A float beyond the int range
// (or not finite) fits no field, and converting it would be undefined: such a file is foreign.
bool NumbersFit(const Json& j) {
    if (j.is_number_float()) {
        double v = j.get<double>();
        return std::isfinite(v) && std::fabs(v) < 2147483648.0;
    }
    if (j.is_structured())
        for (auto& e : j)
            if (!NumbersFit(e)) return false;
    return true;
}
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
    if (!NumbersFit(doc)) return false;
    out = std::move(doc);
    return true;
}

bool BinarySerializer::ReadInto(const TypeInfo& info, void* object, const Json& doc) {
    LoadContext ctx(info.name);
    ctx.SetQuiet(true);
    info.ReadFields(object, doc, ctx, false);
    return ctx.errorCount() == 0;
}

}  // namespace Engine
