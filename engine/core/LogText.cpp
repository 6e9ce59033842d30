/*
 * Makes outside text fit to print on one log line. Escaped walks the text one UTF-8 character at a
 * time, copying printable ones and writing control characters, line separators and malformed bytes
 * as escapes. Excerpt first cuts long text between characters, then escapes what is left.
 */
#include "engine/core/LogText.h"

#include <cstdint>
#include <cstdio>

namespace Engine::LogText {

namespace {
// Length of the well-formed UTF-8 sequence at the start of `s` (overlong forms, surrogates and
// code points past U+10FFFF are not well formed), or 0; `codePoint` gets its value.
std::size_t SequenceLength(std::string_view s, uint32_t& codePoint) {
    auto byte = [&](std::size_t i) { return static_cast<uint8_t>(s[i]); };
    uint8_t lead = byte(0);
    std::size_t length;
    uint32_t min;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2, min = 0x80, codePoint = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3, min = 0x800, codePoint = lead & 0x0f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4, min = 0x10000, codePoint = lead & 0x07;
    } else {
        return 0;
    }
    // Must come before the loop, which would otherwise read past the end of a truncated sequence.
    if (s.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte(i) & 0x3f);
    }
    if (codePoint < min || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff)) return 0;
    return length;
}

void AppendHex(std::string& out, const char* format, uint32_t value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, format, static_cast<unsigned>(value));
    out += buffer;
}

// Where to cut `text` so that at most `maxBytes` bytes stay and no well-formed character is split.
std::size_t CutPoint(std::string_view text, std::size_t maxBytes) {
    std::size_t at = 0;
    while (at < maxBytes) {
        uint32_t codePoint;
        std::size_t length = SequenceLength(text.substr(at), codePoint);
        // A malformed byte counts as one, the same step Escaped takes.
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
        uint32_t codePoint;
        std::size_t length = SequenceLength(text, codePoint);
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
            // Doubled so that a backslash in the text cannot be mistaken for the start of an
            // escape.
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
    // The limit counts bytes before escaping, so the result can be longer than maxBytes.
    if (text.size() <= maxBytes) return Escaped(text);
    return Escaped(text.substr(0, CutPoint(text, maxBytes))) + "... (" + std::to_string(text.size()) +
           " bytes)";
}

}  // namespace Engine::LogText
