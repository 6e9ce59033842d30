// Feeds arbitrary bytes to what the Socket.IO client does with what a server sends: the check of
// the WebSocket frames, the Engine.IO frame, then the handshake or the Socket.IO packet with its
// JSON, and the redaction of an excerpt for the log. Nothing may crash, hang or read out of
// bounds; refusals are fine. The client's bounded JSON reader must agree with the library's on
// every text within its bounds, and its writer must write what the library writes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include "engine/net/BoundedJson.h"
#include "engine/net/Endpoint.h"
#include "engine/net/Packet.h"
#include "engine/net/Redact.h"
#include "engine/net/desktop/FrameValidator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::Net::DefaultJsonEncoder encoder;
    std::string error;
    if (auto frame = Engine::Net::DecodeEngineFrame(text, error)) {
        if (frame->type == Engine::Net::EnginePacketType::Open) Engine::Net::DecodeOpen(frame->data, error);
        if (frame->type == Engine::Net::EnginePacketType::Message) {
            auto r = Engine::Net::DecodeSocketPacket(frame->data, encoder);
            // What was decoded must encode again, as the library would write it.
            if (r.ok && r.packet.type == Engine::Net::SocketPacketType::Event) {
                Engine::Net::Json whole = Engine::Net::Json::array({r.packet.name});
                for (auto& a : r.args) whole.push_back(a);
                if (Engine::Net::EncodeEvent(encoder, r.packet.name, r.args) !=
                    "42" + whole.dump(-1, ' ', false, Engine::Net::Json::error_handler_t::replace))
                    std::abort();
            }
        }
    }
    Engine::Net::ParseEndpoint(text);
    Engine::Net::FrameExcerpt(text);

    Engine::Net::FrameValidator frames(1 << 20);
    frames.Feed(data, size, error);

    auto library = Engine::Net::Json::parse(text, nullptr, false);
    auto bounded = Engine::Net::ParseBoundedJsonOrDiscard(text);
    if (!bounded.is_discarded() && (library.is_discarded() || library != bounded)) std::abort();
    if (bounded.is_discarded() && !library.is_discarded() && size < 2 * Engine::Net::kMaxJsonValues &&
        !Engine::Net::NestsDeeperThan(text, Engine::Net::kMaxJsonDepth - 1))
        std::abort();
    return 0;
}
