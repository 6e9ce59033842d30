#include "engine/net/JsonEncoder.h"

#include <stdexcept>

namespace Engine::Net {

std::string DefaultJsonEncoder::Encode(const JsonList& list) {
    // Written element by element so the list is not copied into a JSON array first.
    std::string out = "[";
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i) out += ',';
        out += list[i].dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    out += ']';
    return out;
}

JsonList DefaultJsonEncoder::Decode(std::string_view json) {
    Json parsed = Json::parse(json);
    if (!parsed.is_array()) throw std::runtime_error("not a JSON array");
    JsonList out;
    out.reserve(parsed.size());
    for (auto& element : parsed) out.push_back(std::move(element));
    return out;
}

}  // namespace Engine::Net
