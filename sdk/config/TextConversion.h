#pragma once
// Reading settings from text, the way a JSON reader converts string members to field types:
// integers must be whole decimal numbers in range, floats any decimal number, booleans "true" or
// "false" in any case. Each reader answers none when the text does not convert.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Orvane::TextConversion {
// Without the Unicode white space at either end (blanks, tabs, CR, LF, no-break and other
// spaces, line and paragraph separators), the text being UTF-8.
std::string_view Trim(std::string_view text);
std::optional<int32_t> ToInt32(std::string_view text);
std::optional<int64_t> ToInt64(std::string_view text);
std::optional<float> ToFloat(std::string_view text);
std::optional<double> ToDouble(std::string_view text);
std::optional<bool> ToBool(std::string_view text);
}  // namespace Orvane::TextConversion
