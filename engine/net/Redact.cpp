/*
 * Masks secret values in text that may be broken JSON, copying it in one pass from left to right
 * instead of parsing it. Each string is found whole; one followed by a colon is taken as a member
 * name, and a name that tells of a secret makes the scan replace the value after it. FrameExcerpt
 * masks the whole frame first and leaves the shortening to LogText.
 */
#include "engine/net/Redact.h"

#include <algorithm>
#include <array>
#include <cctype>
#include "engine/core/logging/LogText.h"

namespace Engine::Net {

namespace {

// The words match anywhere in the name, so "monkey" counts too, because it holds "key".
bool NamesASecret(std::string_view name) {
    static constexpr std::array<std::string_view, 5> kWords = {"token", "key", "password", "passwd",
                                                               "secret"};
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(kWords.begin(), kWords.end(),
                       [&](std::string_view w) { return lower.find(w) != std::string::npos; });
}

// The end of the string that opens at `open` (one past its closing quote, or the text's end).
std::size_t StringEnd(std::string_view s, std::size_t open) {
    for (std::size_t i = open + 1; i < s.size(); ++i) {
        // A backslash takes the next character with it, so an escaped quote does not end the
        // string.
        if (s[i] == '\\')
            ++i;
        else if (s[i] == '"')
            return i + 1;
    }
    return s.size();
}

std::size_t SkipSpace(std::string_view s, std::size_t i) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n')) ++i;
    return i;
}

}  // namespace

std::string RedactSecrets(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] != '"') {
            out += s[i++];
            continue;
        }
        std::size_t end = StringEnd(s, i);
        std::string_view text = s.substr(i, end - i);
        out += text;
        i = end;
        std::size_t colon = SkipSpace(s, i);
        if (colon >= s.size() || s[colon] != ':') continue;  // a value, not a member name
        std::string_view name =
            text.substr(1, text.size() >= 2 && text.back() == '"' ? text.size() - 2 : text.size() - 1);
        if (!NamesASecret(name)) continue;
        std::size_t value = SkipSpace(s, colon + 1);
        out += s.substr(i, value - i);
        i = value;
        if (i >= s.size() || s[i] == '{' || s[i] == '[')
            continue;  // containers: their members are looked at in turn
        // A quoted value stays quoted, while a bare one runs to the next comma, closing bracket or
        // space: {"token":12,"a":1} becomes {"token":<redacted>,"a":1}.
        if (s[i] == '"') {
            i = StringEnd(s, i);
            out += "\"<redacted>\"";
        } else {
            while (i < s.size() && std::string_view(",}] \t\r\n").find(s[i]) == std::string_view::npos) ++i;
            out += "<redacted>";
        }
    }
    return out;
}

std::string FrameExcerpt(std::string_view frame) {
    return LogText::Excerpt(RedactSecrets(frame));
}

}  // namespace Engine::Net
