/*
 * Parses JSON text or CBOR through one template that feeds parser events to a handler. The handler
 * passes them on to nlohmann's document builder while counting open objects and arrays, and a
 * false answer from it stops the parse. The finished document reaches the caller only on success.
 */
#include "engine/core/content/BoundedJson.h"

#include "engine/core/logging/LogText.h"

namespace Engine::BoundedJson {

namespace {
using Json = nlohmann::json;

// Builds the document like nlohmann's own DOM parser but stops at the nesting limit.
class DepthLimitedSax {
public:
    // The false turns off the builder's exceptions, so errors come back as return values.
    DepthLimitedSax(Json& out, int maxDepth) : dom_(out, false), maxDepth_(maxDepth) {}

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const std::string& s) { return dom_.number_float(v, s); }
    bool string(std::string& v) { return dom_.string(v); }
    bool binary(Json::binary_t& v) { return dom_.binary(v); }
    // The depth check comes first, so a level that is too deep is never added to the document.
    bool start_object(std::size_t n) { return Deeper() && dom_.start_object(n); }
    bool key(std::string& k) { return dom_.key(k); }
    bool end_object() {
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t n) { return Deeper() && dom_.start_array(n); }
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
    // Counts the level being opened: with a limit of 2, [[1]] passes and the third bracket of
    // [[[1]]] is refused. The end events count back down, so siblings do not add up.
    bool Deeper() {
        if (++depth_ <= maxDepth_) return true;
        error = "nested deeper than " + std::to_string(maxDepth_) + " levels";
        return false;
    }
    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    int maxDepth_;
    int depth_ = 0;
};

template <class Input>
bool Parse(Input first, Input last, nlohmann::detail::input_format_t format, int maxDepth, Json& out,
           std::string& error) {
    // Parsed into a local document, so a failure leaves the caller's `out` as it was.
    Json doc;
    DepthLimitedSax sax(doc, maxDepth);
    bool ok = false;
    try {
        // The last argument asks for strict parsing: extra content after the document is an error.
        ok = Json::sax_parse(first, last, &sax, format, true);
    } catch (const std::exception& e) {  // the parser reports through the handler; this is a guard
        sax.error = LogText::Excerpt(e.what(), 160);
    }
    if (!ok) {
        // The handler's own reason is preferred; the fixed text covers a stop that left none.
        error = sax.error.empty() ? "not a complete document" : sax.error;
        return false;
    }
    out = std::move(doc);
    return true;
}
}  // namespace

bool ParseText(std::string_view text, int maxDepth, Json& out, std::string& error) {
    return Parse(text.begin(), text.end(), nlohmann::detail::input_format_t::json, maxDepth, out, error);
}

bool ParseCbor(const std::vector<uint8_t>& bytes, int maxDepth, Json& out, std::string& error) {
    return Parse(bytes.begin(), bytes.end(), nlohmann::detail::input_format_t::cbor, maxDepth, out, error);
}

}  // namespace Engine::BoundedJson
