/*
 * Turns JSON text or CBOR bytes into a nlohmann document through a SAX handler that holds values,
 * keys and nesting to the limits before passing them to the library's DOM builder. A handler
 * method returns false to stop the parser, and a broken limit leaves its reason in the handler's
 * error text. The public functions differ just in input format and document type; they share one
 * template, which hands the document over only once the whole input was accepted.
 */
#include "engine/core/content/BoundedJson.h"

#include "engine/core/logging/LogText.h"

namespace Engine::BoundedJson {

namespace {
// Builds the document like nlohmann's own DOM parser but stops at the limits.
template <class Json>
class LimitedSax {
public:
    LimitedSax(Json& out, const Limits& limits) : dom_(out, false), limits_(limits) {}

    bool null() { return Counted() && dom_.null(); }
    bool boolean(bool v) { return Counted() && dom_.boolean(v); }
    bool number_integer(typename Json::number_integer_t v) { return Counted() && dom_.number_integer(v); }
    bool number_unsigned(typename Json::number_unsigned_t v) { return Counted() && dom_.number_unsigned(v); }
    bool number_float(typename Json::number_float_t v, const std::string& s) { return Counted() && dom_.number_float(v, s); }
    bool string(std::string& v) { return Counted() && Short(v) && dom_.string(v); }
    bool binary(typename Json::binary_t& v) { return Counted() && Short(v) && dom_.binary(v); }
    // Both checks come before the builder sees the container, so a refused one is not added.
    // {"a":[1,2]} counts as four values (the object, the list, 1 and 2) and reaches depth 2.
    bool start_object(std::size_t n) { return Counted() && Deeper() && dom_.start_object(n); }
    // A key is held to the text length but not counted; its value is counted when it arrives.
    bool key(std::string& k) { return Short(k) && dom_.key(k); }
    bool end_object() {
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t n) { return Counted() && Deeper() && dom_.start_array(n); }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error = LogText::Excerpt(e.what(), 160);
        return false;
    }

    std::string error;

private:
    // With maxDepth 64 the 64th open container passes and the 65th is refused. The end handlers
    // count back down, so siblings do not add up.
    bool Deeper() {
        if (++depth_ <= limits_.maxDepth) return true;
        error = "nested deeper than " + std::to_string(limits_.maxDepth) + " levels";
        return false;
    }
    bool Counted() {
        if (++values_ <= limits_.maxValues) return true;
        error = "holds more than " + std::to_string(limits_.maxValues) + " values";
        return false;
    }
    template <class Text>
    bool Short(const Text& text) {
        if (text.size() <= limits_.maxStringBytes) return true;
        error = "holds a text of " + std::to_string(text.size()) + " bytes, longer than " +
                std::to_string(limits_.maxStringBytes);
        return false;
    }
    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    const Limits& limits_;
    int depth_ = 0;
    std::size_t values_ = 0;
};

template <class Json, class Input>
bool Parse(Input first, Input last, nlohmann::detail::input_format_t format, const Limits& limits, Json& out,
           std::string& error) {
    // Built aside, so a refused input leaves the caller's document as it was.
    Json doc;
    LimitedSax<Json> sax(doc, limits);
    bool ok = false;
    try {
        // The final true asks for strict parsing: input left over after the document is an error.
        ok = Json::sax_parse(first, last, &sax, format, true);
    } catch (const std::exception& e) {  // the parser reports through the handler; this is a guard
        sax.error = LogText::Excerpt(e.what(), 160);
    }
    if (!ok) {
        error = sax.error.empty() ? "not a complete document" : sax.error;
        return false;
    }
    out = std::move(doc);
    return true;
}
}  // namespace

bool ParseText(std::string_view text, const Limits& limits, nlohmann::json& out, std::string& error) {
    return Parse(text.begin(), text.end(), nlohmann::detail::input_format_t::json, limits, out, error);
}

bool ParseText(std::string_view text, const Limits& limits, nlohmann::ordered_json& out, std::string& error) {
    return Parse(text.begin(), text.end(), nlohmann::detail::input_format_t::json, limits, out, error);
}

bool ParseCbor(const std::vector<uint8_t>& bytes, const Limits& limits, nlohmann::json& out, std::string& error) {
    return Parse(bytes.begin(), bytes.end(), nlohmann::detail::input_format_t::cbor, limits, out, error);
}

}  // namespace Engine::BoundedJson
