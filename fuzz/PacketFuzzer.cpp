// Feeds arbitrary WebSocket messages to the Socket.IO client's packet decoding, as the I/O thread
// does with what a server sends: the Engine.IO frame, then the handshake or the Socket.IO packet
// with its JSON. Nothing may crash, hang or read out of bounds; refusals are fine.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include "engine/net/Endpoint.h"
#include "engine/net/Packet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::Net::DefaultJsonEncoder encoder;
    std::string error;
    if (auto frame = Engine::Net::DecodeEngineFrame(text, error)) {
        if (frame->type == Engine::Net::EnginePacketType::Open) Engine::Net::DecodeOpen(frame->data, error);
        if (frame->type == Engine::Net::EnginePacketType::Message) {
            auto r = Engine::Net::DecodeSocketPacket(frame->data, encoder);
            // What was decoded must encode again (the client re-encodes arguments for handlers).
            if (r.ok && r.packet.type == Engine::Net::SocketPacketType::Event)
                Engine::Net::EncodeEvent(encoder, r.packet.name, r.args);
        }
    }
    Engine::Net::ParseEndpoint(text);
    return 0;
}
