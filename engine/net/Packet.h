#pragma once
// Engine.IO protocol 4 and Socket.IO protocol 5 packets as they travel in WebSocket text
// messages: one Engine.IO packet per message (a type digit, then its data), a Socket.IO packet
// inside each Engine.IO "message" (a type digit, an optional namespace, an optional ack id, then
// JSON). Pure functions of their input: any thread, no shared state. Decoding never throws;
// text that does not follow the protocol answers an error naming what was wrong.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include "engine/net/JsonEncoder.h"

namespace Engine::Net {

enum class EnginePacketType : char {
    Open = '0',
    Close = '1',
    Ping = '2',
    Pong = '3',
    Message = '4',
    Upgrade = '5',
    Noop = '6',
};

enum class SocketPacketType : char {
    Connect = '0',
    Disconnect = '1',
    Event = '2',
    Ack = '3',
    ConnectError = '4',
    BinaryEvent = '5',
    BinaryAck = '6',
};

// A decoded Socket.IO packet. For events, `name` is the event name and `payload` the whole JSON
// array text; for the other kinds `payload` is the JSON text after the header (may be empty).
struct Packet {
    SocketPacketType type = SocketPacketType::Event;
    std::string nsp = "/";
    std::optional<std::uint64_t> ackId;
    std::string name;
    std::string sid;  // connect packets: the socket id the server assigned
    std::string payload;
};

// The longest session or socket id taken from a server (real ones are about 20 characters; every
// later handshake carries the last one).
inline constexpr std::size_t kMaxSessionIdBytes = 64;
// The longest ping interval, and ping time-out, taken from a server: two minutes each, so a dead
// link is noticed within four.
inline constexpr std::int64_t kMaxPingMilliseconds = 120000;

struct EngineFrame {
    EnginePacketType type;
    std::string_view data;  // a view into the decoded text
};

// The server's handshake, the data of the Engine.IO "open" packet.
struct OpenHandshake {
    std::string sid;
    std::chrono::milliseconds pingInterval{25000};
    std::chrono::milliseconds pingTimeout{20000};
    std::size_t maxPayload = 1000000;
};

struct SocketPacketResult {
    bool ok = false;
    std::string error;  // set when !ok
    Packet packet;
    JsonList args;  // an event's arguments (after the name); empty otherwise
};

std::optional<EngineFrame> DecodeEngineFrame(std::string_view text, std::string& error);
std::optional<OpenHandshake> DecodeOpen(std::string_view data, std::string& error);
// Decodes the data of an Engine.IO message. Event JSON goes through `encoder`; a connect
// packet's JSON must be an object carrying the string "sid".
SocketPacketResult DecodeSocketPacket(std::string_view data, IJsonEncoder& encoder);
// True when brackets outside JSON strings nest deeper than `maxDepth`.
bool NestsDeeperThan(std::string_view json, int maxDepth);

// Whole WebSocket messages: "4" + "2" + the encoder's array text of [name, args...].
std::string EncodeEvent(IJsonEncoder& encoder, std::string_view name, const JsonList& args);
std::string EncodeConnect();     // joins the root namespace: "40"
std::string EncodeDisconnect();  // leaves it: "41"
std::string EncodePong();        // "3"

}  // namespace Engine::Net
