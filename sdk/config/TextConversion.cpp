#include "sdk/config/TextConversion.h"

#include <charconv>
#include <cmath>

namespace Orvane::TextConversion {

namespace {
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

template <class T>
std::optional<T> ReadWhole(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}
}  // namespace

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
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
    if (v && !std::isfinite(*v)) return std::nullopt;
    return v;
}

std::optional<bool> ToBool(std::string_view text) {
    text = Trim(text);
    auto equals = [&](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (size_t i = 0; i < word.size(); ++i)
            if ((text[i] | 0x20) != word[i]) return false;
        return true;
    };
    if (equals("true")) return true;
    if (equals("false")) return false;
    return std::nullopt;
}

}  // namespace Orvane::TextConversion
