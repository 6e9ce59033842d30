/*
 * Decodes and validates one UTF-8 character at either end of a string. The lead byte fixes the
 * length and the smallest code point allowed, and each following byte adds six bits. DecodeLast
 * only finds a candidate start and leaves the checking to DecodeFirst.
 */
#include "engine/core/logging/Utf8.h"

#include <cstdint>

namespace Engine::Utf8 {

std::size_t DecodeFirst(std::string_view text, char32_t& codePoint) {
    if (text.empty()) return 0;
    auto byte = [&](std::size_t i) { return static_cast<uint8_t>(text[i]); };
    uint8_t lead = byte(0);
    std::size_t length;
    char32_t min;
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
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return 0;
        // E2 82 AC builds 0x2, then 0x82, then 0x20AC; a failure further on leaves such a partial
        // value in codePoint.
        codePoint = (codePoint << 6) | (byte(i) & 0x3f);
    }
    if (codePoint < min || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff)) return 0;
    return length;
}

std::size_t DecodeLast(std::string_view text, char32_t& codePoint) {
    // A character is at most four bytes: try each start that would end exactly at the end.
    for (std::size_t length = 1; length <= 4 && length <= text.size(); ++length) {
        std::size_t start = text.size() - length;
        if ((static_cast<uint8_t>(text[start]) & 0xc0) == 0x80) continue;  // a continuation byte
        // The lengths must agree: 'A' plus a stray 0x80 decodes as 1 byte, not 2, so the result is
        // 0.
        return DecodeFirst(text.substr(start), codePoint) == length ? length : 0;
    }
    return 0;
}

}  // namespace Engine::Utf8
