#pragma once
// The pluggable JSON layer of the Socket.IO client. Encode writes an event's list (the event name
// first, then its arguments) as the JSON array text of a packet; Decode parses the JSON array of
// an incoming event packet back into its elements, each a generic JSON value. Decode throws
// (any std::exception) on text that is not a JSON array; the client turns that into one error, a
// close and a reconnection.
//
// Threads: Encode runs on the thread that emits (the main thread); Decode runs on the client's
// I/O thread. An encoder must therefore keep no mutable state shared with the main thread.
// The client has already refused nesting deeper than kMaxJsonDepth before Decode sees a text.
// The default encoder reads in linear time and refuses more than kMaxJsonValues values
// (BoundedJson.h); an encoder of one's own should bound what it reads likewise.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Net {

using Json = nlohmann::ordered_json;
using JsonList = std::vector<Json>;

inline constexpr int kMaxJsonDepth = 64;

class IJsonEncoder {
public:
    virtual ~IJsonEncoder() = default;
    virtual std::string Encode(const JsonList& list) = 0;
    virtual JsonList Decode(std::string_view json) = 0;
    // Appends the array text of [name, args...] to `out`; by default through Encode.
    virtual void EncodeEvent(std::string& out, std::string_view name, const JsonList& args);
};

// Compact JSON, members kept in insertion order; the same text as nlohmann-json's dump() (with
// invalid UTF-8 replaced), written straight into the packet's text.
class DefaultJsonEncoder : public IJsonEncoder {
public:
    std::string Encode(const JsonList& list) override;
    JsonList Decode(std::string_view json) override;
    void EncodeEvent(std::string& out, std::string_view name, const JsonList& args) override;
};

}  // namespace Engine::Net
