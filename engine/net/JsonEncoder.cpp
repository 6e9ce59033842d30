/*
 * Turns event lists into JSON text and back. Both default encoding methods drive a JsonWriter,
 * which walks a value recursively and appends to the caller's string, passing what it does not
 * write itself to the library's serializer. Decode goes the other way through the bounded parser
 * and splits the array into its elements. An encoder that supplies just Encode and Decode still
 * works, because the base EncodeEvent builds the full list for it.
 */
#include "engine/net/JsonEncoder.h"

#include <charconv>
#include <memory>
#include <optional>
#include <stdexcept>
#include "engine/net/BoundedJson.h"

namespace Engine::Net {

namespace {

// Writes JSON text into one string. Plain text (printable ASCII without quote or backslash) and
// integers are written here; anything else (escapes, UTF-8 to check, floats) by the library's
// own serializer, so the text is always the library's.
class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    void Value(const Json& j) {
        switch (j.type()) {
            case Json::value_t::null:
                out_ += "null";
                return;
            case Json::value_t::boolean:
                out_ += j.get<bool>() ? "true" : "false";
                return;
            case Json::value_t::number_integer:
                return Integer(j.get<std::int64_t>());
            case Json::value_t::number_unsigned:
                return Integer(j.get<std::uint64_t>());
            case Json::value_t::string:
                // A failed Plain leaves out_ as it was, so Library starts at the same place and no
                // half-written string remains.
                if (!Plain(j.get_ref<const std::string&>())) Library(j);
                return;
            case Json::value_t::array: {
                out_ += '[';
                bool first = true;
                for (const Json& element : *j.get_ptr<const Json::array_t*>()) {
                    if (!first) out_ += ',';
                    first = false;
                    Value(element);
                }
                out_ += ']';
                return;
            }
            case Json::value_t::object: {
                out_ += '{';
                bool first = true;
                // The members themselves: items() would build a proxy for each.
                for (const auto& [key, value] : *j.get_ptr<const Json::object_t*>()) {
                    if (!first) out_ += ',';
                    first = false;
                    String(key);
                    out_ += ':';
                    Value(value);
                }
                out_ += '}';
                return;
            }
            default:  // floats, binary, discarded
                return Library(j);
        }
    }

    void String(std::string_view s) {
        if (!Plain(s)) Library(Json(std::string(s)));
    }

private:
    // Writes `s` quoted if it is plain text, copying as it checks; otherwise writes nothing.
    bool Plain(std::string_view s) {
        std::size_t at = out_.size();
        // Grows once for the text and its two quotes, then fills in place: abc takes 5 bytes. If a
        // character needs the library, the string shrinks back to `at`.
        out_.resize(at + s.size() + 2);
        char* p = out_.data() + at;
        *p++ = '"';
        for (char c : s) {
            auto u = static_cast<unsigned char>(c);
            // Bytes of 0x80 and above fail here too, which sends all non-ASCII text to the library
            // for its UTF-8 check.
            if (u < 0x20 || u > 0x7E || u == '"' || u == '\\') {
                out_.resize(at);
                return false;
            }
            *p++ = c;
        }
        *p = '"';
        return true;
    }

    template <class Int>
    void Integer(Int v) {
        // The longest 64-bit values take 20 characters, sign included, so to_chars cannot run out
        // of room and ec needs no check. It writes no terminator; `end` marks the length.
        char buffer[24];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
        out_.append(buffer, end);
    }

    void Library(const Json& j) {
        // Built on first need and then kept, so plain text and integers never pay for it. Its
        // adapter appends to the same out_, which keeps its output in sequence with what the
        // writer adds directly.
        if (!serializer_)
            serializer_.emplace(nlohmann::detail::output_adapter<char, std::string>(out_), ' ',
                                Json::error_handler_t::replace);
        // Not pretty-printed and without ASCII escaping, so valid UTF-8 goes out as it is. The
        // replace handler matters here: the library's default one throws on invalid UTF-8.
        serializer_->dump(j, false, false, 0);
    }

    std::string& out_;
    std::optional<nlohmann::detail::serializer<Json>> serializer_;
};

}  // namespace

// Copies the name and every argument into a temporary list, a cost the default encoder's override
// avoids.
void IJsonEncoder::EncodeEvent(std::string& out, std::string_view name, const JsonList& args) {
    JsonList list;
    list.reserve(args.size() + 1);
    list.emplace_back(name);
    list.insert(list.end(), args.begin(), args.end());
    out += Encode(list);
}

std::string DefaultJsonEncoder::Encode(const JsonList& list) {
    std::string out = "[";
    JsonWriter writer(out);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i) out += ',';
        writer.Value(list[i]);
    }
    out += ']';
    return out;
}

void DefaultJsonEncoder::EncodeEvent(std::string& out, std::string_view name, const JsonList& args) {
    JsonWriter writer(out);
    out += '[';
    writer.String(name);
    for (const Json& a : args) {
        out += ',';
        writer.Value(a);
    }
    out += ']';
}

JsonList DefaultJsonEncoder::Decode(std::string_view json) {
    Json parsed = ParseBoundedJson(json);
    // An object or a bare number can be valid JSON yet is no event list; throwing lets
    // DecodeSocketPacket report it as invalid event JSON.
    if (!parsed.is_array()) throw std::runtime_error("not a JSON array");
    JsonList out;
    out.reserve(parsed.size());
    for (auto& element : parsed) out.push_back(std::move(element));
    return out;
}

}  // namespace Engine::Net
