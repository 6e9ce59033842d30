#pragma once
// A client's WebSocket text frame, written whole into a buffer the caller sized with
// ClientFrameSize: FIN and the text opcode, the mask bit and the payload length (7, 16 or 64
// bits, shortest form), the masking key, then the payload masked with it. Pure functions: any
// thread.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Engine::Net {

std::size_t ClientFrameSize(std::size_t payloadBytes);
// Writes the frame at `out` (ClientFrameSize(payload.size()) bytes); answers the bytes written.
std::size_t WriteClientTextFrame(char* out, std::string_view payload, std::uint32_t maskKey);

}  // namespace Engine::Net
