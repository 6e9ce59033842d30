#include "engine/net/JsonEncoder.h"

#include <stdexcept>
#include "engine/net/BoundedJson.h"

namespace Engine::Net {

std::string DefaultJsonEncoder::Encode(const JsonList& list) {
    // Written element by element straight into the one text, so neither the list is copied into
    // a JSON array nor each element into a text of its own first. The serializer appends to `out`
    // as it goes (what dump does into a fresh string), so the commas can be written between.
    std::string out = "[";
    nlohmann::detail::serializer<Json> writer(nlohmann::detail::output_adapter<char, std::string>(out), ' ',
                                              Json::error_handler_t::replace);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i) out += ',';
        writer.dump(list[i], false, false, 0);
    }
    out += ']';
    return out;
}

JsonList DefaultJsonEncoder::Decode(std::string_view json) {
    Json parsed = ParseBoundedJson(json);
    if (!parsed.is_array()) throw std::runtime_error("not a JSON array");
    JsonList out;
    out.reserve(parsed.size());
    for (auto& element : parsed) out.push_back(std::move(element));
    return out;
}

}  // namespace Engine::Net
