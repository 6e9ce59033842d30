#pragma once
// Reads JSON text or CBOR bytes that came from outside (content files, save files) into a
// document no deeper than a nesting limit. The parser itself keeps no stack of its own, but what
// walks a document afterwards (the loaders, copies, dump) recurses, so an input nested thousands
// deep is refused where it is read. Never throws; the error of a refused input is a short text
// (an excerpt of the parser's message, escaped for the log). Any thread.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include <nlohmann/json.hpp>

namespace Engine::BoundedJson {

// True with the document in `out`, or false with the reason in `error`.
bool ParseText(std::string_view text, int maxDepth, nlohmann::json& out, std::string& error);
bool ParseCbor(const std::vector<uint8_t>& bytes, int maxDepth, nlohmann::json& out, std::string& error);

}  // namespace Engine::BoundedJson
