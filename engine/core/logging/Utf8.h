#pragma once
// Reading UTF-8 one character at a time. Only well-formed sequences count: overlong forms,
// surrogates, code points past U+10FFFF and cut-off sequences decode as nothing, so callers can
// treat such bytes one by one. Pure functions, any thread.
#include <cstddef>
#include <string_view>

namespace Engine::Utf8 {

// Length of the character that starts `text` (1 to 4) with its code point, or 0 when `text` is
// empty or does not start with a well-formed character.
std::size_t DecodeFirst(std::string_view text, char32_t& codePoint);
// The same for the character that ends `text`.
std::size_t DecodeLast(std::string_view text, char32_t& codePoint);

}  // namespace Engine::Utf8
