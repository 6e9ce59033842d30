#include "engine/core/logging/LogText.h"

#include <cstdint>
#include <cstdio>
#include "engine/core/logging/Utf8.h"

namespace Engine::LogText {

namespace {
void AppendHex(std::string& out, const char* format, uint32_t value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, format, static_cast<unsigned>(value));
    out += buffer;
}

// Where to cut `text` so that at most `maxBytes` bytes stay and no well-formed character is split.
std::size_t CutPoint(std::string_view text, std::size_t maxBytes) {
    std::size_t at = 0;
    while (at < maxBytes) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {  // ASCII is one byte, always whole
            ++at;
            continue;
        }
        char32_t codePoint;
        std::size_t length = Utf8::DecodeFirst(text.substr(at), codePoint);
        if (length == 0) length = 1;
        if (at + length > maxBytes) break;
        at += length;
    }
    return at;
}
}  // namespace

std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        // Printable ASCII goes as it is, a run at a time: most text is nothing else, and a byte at
        // a time made escaping the bulk of a failed parse.
        std::size_t plain = 0;
        while (plain < text.size() && text[plain] >= 0x20 && text[plain] < 0x7f && text[plain] != '\\')
            ++plain;
        if (plain > 0) {
            out.append(text.substr(0, plain));
            text.remove_prefix(plain);
            continue;
        }
        char32_t codePoint;
        std::size_t length = Utf8::DecodeFirst(text, codePoint);
        if (length == 0) {
            AppendHex(out, "\\x%02x", static_cast<uint8_t>(text[0]));
            text.remove_prefix(1);
            continue;
        }
        if (codePoint == '\n') {
            out += "\\n";
        } else if (codePoint == '\r') {
            out += "\\r";
        } else if (codePoint == '\t') {
            out += "\\t";
        } else if (codePoint == '\\') {
            out += "\\\\";
        } else if (codePoint < 0x20 || codePoint == 0x7f) {
            AppendHex(out, "\\x%02x", codePoint);
        } else if ((codePoint >= 0x80 && codePoint <= 0x9f) || codePoint == 0x2028 || codePoint == 0x2029) {
            AppendHex(out, "\\u%04x", codePoint);
        } else {
            out.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return out;
}

std::string Excerpt(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return Escaped(text);
    // The limit counts bytes before escaping: 96 ESC bytes become 384 characters, plus the suffix.
    return Escaped(text.substr(0, CutPoint(text, maxBytes))) + "... (" + std::to_string(text.size()) +
           " bytes)";
}

}  // namespace Engine::LogText
