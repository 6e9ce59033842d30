#pragma once
// Makes text that came from outside (file contents, keys, packets) safe to put in a log line.
// Escaped writes every character that could break the line or drive a terminal as a visible
// escape: C0 controls and DEL (\n, \r, \t, else \xNN, so ESC is \x1b), the backslash itself (\\,
// so an escape in the text cannot pass for one we wrote), C1 controls and the Unicode line and
// paragraph separators (\u0085, \u2028), and bytes that are not valid UTF-8 (\xNN). Other text,
// UTF-8 included, is kept as it is. Excerpt bounds the part of a long value that reaches the log.
// Pure functions: any thread; each answers a new string.
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::LogText {

inline constexpr std::size_t kExcerptBytes = 96;

std::string Escaped(std::string_view text);
// Escaped text of at most the first `maxBytes` bytes (cut before a character, never inside one);
// a longer text ends in "... (<n> bytes)" with its full length.
std::string Excerpt(std::string_view text, std::size_t maxBytes = kExcerptBytes);

}  // namespace Engine::LogText
