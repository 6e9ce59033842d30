/*
 * Converts UTF-8 text to numbers and booleans, answering none on failure. The number readers share
 * ReadWhole, which trims, drops one leading plus and demands that the whole text be used up. A
 * caller cannot tell bad syntax from overflow, as both give the same empty result.
 */
#include "sdk/config/TextConversion.h"

#include <charconv>
#include <cmath>
#include "engine/core/logging/Utf8.h"

namespace Orvane::TextConversion {

namespace {
// Unicode white space: the separator categories (Zs, Zl, Zp) and the controls tab to carriage
// return and next line. The byte-order mark is not white space.
bool IsWhiteSpace(char32_t c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0d) || c == 0x85 || c == 0xa0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f || c == 0x205f ||
           c == 0x3000;
}

template <class T>
std::optional<T> ReadWhole(std::string_view text) {
    text = Trim(text);
    // std::from_chars takes a minus sign but no plus, so one is removed here: "+5" reads as 5,
    // "++5" fails.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Overflow sets ec, while leftover characters leave end short: as int32_t, "2147483648" is out
    // of range and "1.5" stops at the dot.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}
}  // namespace

std::string_view Trim(std::string_view text) {
    char32_t c;
    // Whole code points are removed, so the three bytes of U+3000 go together.
    for (std::size_t n; (n = Engine::Utf8::DecodeFirst(text, c)) != 0 && IsWhiteSpace(c);)
        text.remove_prefix(n);
    for (std::size_t n; (n = Engine::Utf8::DecodeLast(text, c)) != 0 && IsWhiteSpace(c);)
        text.remove_suffix(n);
    return text;
}

std::optional<int32_t> ToInt32(std::string_view text) {
    return ReadWhole<int32_t>(text);
}
std::optional<int64_t> ToInt64(std::string_view text) {
    return ReadWhole<int64_t>(text);
}

std::optional<float> ToFloat(std::string_view text) {
    auto v = ReadWhole<float>(text);
    // std::from_chars also accepts "inf" and "nan"; both are refused here.
    if (v && !std::isfinite(*v)) return std::nullopt;
    return v;
}

std::optional<double> ToDouble(std::string_view text) {
    auto v = ReadWhole<double>(text);
    if (v && !std::isfinite(*v)) return std::nullopt;
    return v;
}

std::optional<bool> ToBool(std::string_view text) {
    text = Trim(text);
    auto equals = [&](std::string_view word) {
        if (text.size() != word.size()) return false;
        // Setting bit 0x20 lowers an ASCII capital: 'T' (0x54) becomes 't' (0x74). The words
        // compared must therefore be lower case.
        for (size_t i = 0; i < word.size(); ++i)
            if ((text[i] | 0x20) != word[i]) return false;
        return true;
    };
    if (equals("true")) return true;
    if (equals("false")) return false;
    return std::nullopt;
}

}  // namespace Orvane::TextConversion
