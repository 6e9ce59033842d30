#pragma once
// Reads JSON text or CBOR bytes that came from outside (content files, save files, recorded
// plays) into a document within limits, checked while it is read, before the document is built
// past them: a nesting depth (the parser keeps no stack of its own, but what walks a document
// afterwards, the loaders, copies and dump, recurses, so an input nested thousands deep is
// refused where it is read), a length for every text and key (a 200 MB name in a template must
// not reach the objects copied from it), and a count of values (so a file within its size cap
// cannot still build a document many times its size). Never throws; the error of a refused input
// is a short text (an excerpt of the parser's message, escaped for the log). Any thread.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include <nlohmann/json.hpp>

namespace Engine::BoundedJson {

struct Limits {
    int maxDepth = 64;
    std::size_t maxStringBytes = 64 * 1024;  // every text and key
    std::size_t maxValues = 1'000'000;       // every value: texts, numbers, objects, lists...
};

// True with the document in `out`, or false with the reason in `error`.
bool ParseText(std::string_view text, const Limits& limits, nlohmann::json& out, std::string& error);
// The same, keeping the members in the order of the text.
bool ParseText(std::string_view text, const Limits& limits, nlohmann::ordered_json& out, std::string& error);
bool ParseCbor(const std::vector<uint8_t>& bytes, const Limits& limits, nlohmann::json& out, std::string& error);

}  // namespace Engine::BoundedJson
