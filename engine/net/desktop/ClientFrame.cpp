/*
 * Builds a masked WebSocket text frame in one pass, header first and payload after it. The size
 * function and the writer choose the length form by the same limits, 125 and 0xFFFF, and must
 * change together.
 */
#include "engine/net/desktop/ClientFrame.h"

#include <cstring>

namespace Engine::Net {

std::size_t ClientFrameSize(std::size_t payloadBytes) {
    std::size_t length = payloadBytes < 126 ? 0 : payloadBytes <= 0xFFFF ? 2 : 8;
    // For 300 payload bytes: 2 + 2 + 4 + 300 = 308.
    return 2 + length + 4 + payloadBytes;
}

std::size_t WriteClientTextFrame(char* out, std::string_view payload, std::uint32_t maskKey) {
    auto* p = reinterpret_cast<unsigned char*>(out);
    std::size_t n = payload.size();
    *p++ = 0x81;  // FIN, text
    if (n < 126) {
        *p++ = static_cast<unsigned char>(0x80 | n);
    } else if (n <= 0xFFFF) {
        *p++ = 0x80 | 126;
        *p++ = static_cast<unsigned char>(n >> 8);
        *p++ = static_cast<unsigned char>(n);
    } else {
        *p++ = 0x80 | 127;
        for (int shift = 56; shift >= 0; shift -= 8)
            *p++ = static_cast<unsigned char>(std::uint64_t{n} >> shift);
    }
    unsigned char key[4];
    std::memcpy(key, &maskKey, 4);
    // The same four bytes are sent and used for masking, so the host's byte order does not matter.
    std::memcpy(p, key, 4);
    p += 4;
    // Eight bytes at a time: the key repeats every four, so two copies of it mask a word.
    std::uint64_t key8;
    std::memcpy(&key8, key, 4);
    std::memcpy(reinterpret_cast<unsigned char*>(&key8) + 4, key, 4);
    const char* src = payload.data();
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, src + i, 8);
        word ^= key8;
        std::memcpy(p + i, &word, 8);
    }
    // i is a multiple of 8 here, so i % 4 carries on in step with the key: for 13 bytes, the tail
    // 8 to 12 takes key bytes 0, 1, 2, 3, 0.
    for (; i < n; ++i) p[i] = static_cast<unsigned char>(src[i]) ^ key[i % 4];
    return static_cast<std::size_t>(p + n - reinterpret_cast<unsigned char*>(out));
}

}  // namespace Engine::Net
