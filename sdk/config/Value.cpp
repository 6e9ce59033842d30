/*
 * Turns a Value into plain text or JSON by visiting the variant with one lambda per alternative.
 * In the text form, floats and doubles go through std::to_chars, and a float takes the same route
 * on its way to JSON. The list form converts element by element into one array and dumps it at the
 * end.
 */
#include "sdk/config/Value.h"

#include <charconv>
#include <cmath>
#include <string>

namespace Orvane {

namespace {
template <class F>
std::string ShortestText(F value) {
    // The shortest form of a double needs at most 24 characters, as in -1.7976931348623157e+308,
    // so the buffer is always large enough and ec is not examined.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, end);
}

// Merges the lambdas' call operators into one overload set. Each alternative has a lambda of its
// exact type, so a bool is not taken for an integer.
template <class... F>
struct Overload : F... {
    using F::operator()...;
};
// Spelled out for compilers without aggregate deduction (clang before 17 builds the fuzzers).
template <class... F>
Overload(F...) -> Overload<F...>;
}  // namespace

std::string ToText(const Value& v) {
    return std::visit(Overload{
                          [](std::monostate) { return std::string(); },
                          [](const std::string& s) { return s; },
                          [](int32_t i) { return std::to_string(i); },
                          [](int64_t i) { return std::to_string(i); },
                          [](float f) { return ShortestText(f); },
                          [](double d) { return ShortestText(d); },
                          [](bool b) { return std::string(b ? "True" : "False"); },
                      },
                      v);
}

nlohmann::ordered_json ToJson(const Value& v) {
    using J = nlohmann::ordered_json;
    // A float that is NaN or infinite skips the text step, and nlohmann dumps such numbers as
    // null.
    return std::visit(Overload{
                          [](std::monostate) { return J(nullptr); },
                          [](const std::string& s) { return J(s); },
                          [](int32_t i) { return J(i); },
                          [](int64_t i) { return J(i); },
                          // The float's own shortest text read as a double: 0.1f prints as 0.1.
                          [](float f) { return std::isfinite(f) ? J(std::stod(ShortestText(f))) : J(f); },
                          [](double d) { return J(d); },
                          [](bool b) { return J(b); },
                      },
                      v);
}

std::string ToCompactJson(const ParameterList& list) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (auto& v : list) array.push_back(ToJson(v));
    // With the replace handler, invalid UTF-8 in a string becomes U+FFFD instead of making dump
    // throw. An empty list gives [].
    return array.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Orvane
