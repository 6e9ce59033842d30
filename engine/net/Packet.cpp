/*
 * Checks and splits incoming packets layer by layer, and builds the outgoing ones.
 * DecodeEngineFrame strips the outer type digit; the data left goes to DecodeOpen for a handshake
 * or to DecodeSocketPacket for a message. Failures come back as error text, and exceptions from a
 * pluggable encoder are caught and turned into such text as well. Sizes, numbers and nesting from
 * the server are checked before they are used.
 */
#include "engine/net/Packet.h"

#include <exception>
#include "engine/net/BoundedJson.h"

namespace Engine::Net {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads decimal digits at `pos`; false on overflow of 64 bits.
bool ReadNumber(std::string_view s, std::size_t& pos, std::uint64_t& out) {
    out = 0;
    while (pos < s.size() && IsDigit(s[pos])) {
        std::uint64_t digit = static_cast<std::uint64_t>(s[pos] - '0');
        // Tests before multiplying, so `out` cannot wrap. At 1844674407370955161 a next digit 5
        // still fits, giving the largest 64-bit value, while 6 is refused.
        if (out > (UINT64_MAX - digit) / 10) return false;
        out = out * 10 + digit;
        ++pos;
    }
    return true;
}

SocketPacketResult Fail(std::string error) {
    SocketPacketResult r;
    r.error = std::move(error);
    return r;
}

// A JSON number of milliseconds, positive and at most kMaxPingMilliseconds; anything else is
// refused.
bool ReadMilliseconds(const Json& j, const char* key, std::chrono::milliseconds& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    double v = it->get<double>();
    // The range is checked before the cast, because converting a double too large for the integer
    // is undefined. The negated form refuses NaN as well. Fractions are cut: 1.5 becomes 1 ms,
    // while 0.9 is refused.
    if (!(v >= 1 && v <= static_cast<double>(kMaxPingMilliseconds))) return false;
    out = std::chrono::milliseconds(static_cast<std::int64_t>(v));
    return true;
}

// The caller must have checked that `sid` is a string; get_ref throws on another type.
bool TooLongAnId(const Json& sid) {
    return sid.get_ref<const std::string&>().size() > kMaxSessionIdBytes;
}

}  // namespace

// A single pass without recursion, so deep input costs no stack. It does not match bracket kinds
// or check syntax; that is left to the parser. With maxDepth 1, [[ answers true at the second
// bracket.
bool NestsDeeperThan(std::string_view json, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        char c = json[i];
        if (inString) {
            // Skips the escaped character, so an escaped quote does not end the string and
            // brackets after it stay uncounted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

std::optional<EngineFrame> DecodeEngineFrame(std::string_view text, std::string& error) {
    if (text.empty()) {
        error = "empty Engine.IO packet";
        return std::nullopt;
    }
    char t = text[0];
    if (t < '0' || t > '6') {
        error = "unknown Engine.IO packet type";
        return std::nullopt;
    }
    // The range check above makes the cast land on a named type. `data` points into `text`, so the
    // frame must not outlive the message.
    return EngineFrame{static_cast<EnginePacketType>(t), text.substr(1)};
}

std::optional<OpenHandshake> DecodeOpen(std::string_view data, std::string& error) {
    Json j = ParseBoundedJsonOrDiscard(data);
    if (j.is_discarded() || !j.is_object()) {
        error = "malformed Engine.IO handshake";
        return std::nullopt;
    }
    OpenHandshake h;
    auto sid = j.find("sid");
    if (sid == j.end() || !sid->is_string() || sid->get_ref<const std::string&>().empty()) {
        error = "Engine.IO handshake without a session id";
        return std::nullopt;
    }
    if (TooLongAnId(*sid)) {
        error = "Engine.IO handshake with a session id longer than " + std::to_string(kMaxSessionIdBytes) +
                " bytes";
        return std::nullopt;
    }
    h.sid = sid->get<std::string>();
    if (!ReadMilliseconds(j, "pingInterval", h.pingInterval) ||
        !ReadMilliseconds(j, "pingTimeout", h.pingTimeout)) {
        error = "Engine.IO handshake without ping timing from 1 ms to " +
                std::to_string(kMaxPingMilliseconds) + " ms";
        return std::nullopt;
    }
    auto max = j.find("maxPayload");
    // A missing, negative or fractional maxPayload is no error: the default from OpenHandshake
    // stays.
    if (max != j.end() && max->is_number_unsigned()) h.maxPayload = max->get<std::size_t>();
    return h;
}

// Reads the header from left to right, then the JSON. For 2/chat,7["hi",1] the type is Event, nsp
// is /chat, ackId is 7, name is hi and args holds 1. Each failure returns a fresh result, so a
// half-filled packet never reaches the caller.
SocketPacketResult DecodeSocketPacket(std::string_view data, IJsonEncoder& encoder) {
    if (data.empty()) return Fail("empty Socket.IO packet");
    char t = data[0];
    if (t < '0' || t > '6') return Fail("unknown Socket.IO packet type");
    SocketPacketResult r;
    r.packet.type = static_cast<SocketPacketType>(t);
    if (r.packet.type == SocketPacketType::BinaryEvent || r.packet.type == SocketPacketType::BinaryAck)
        return Fail("binary attachments are not supported");

    std::size_t pos = 1;
    if (pos < data.size() && data[pos] == '/') {
        std::size_t comma = data.find(',', pos);
        // Without a comma the rest is all namespace and the JSON is empty, as in 1/chat.
        if (comma == std::string_view::npos) {
            r.packet.nsp = std::string(data.substr(pos));
            pos = data.size();
        } else {
            r.packet.nsp = std::string(data.substr(pos, comma - pos));
            pos = comma + 1;
        }
    }
    if (pos < data.size() && IsDigit(data[pos])) {
        std::uint64_t id = 0;
        if (!ReadNumber(data, pos, id)) return Fail("ack id out of range");
        r.packet.ackId = id;
    }
    std::string_view json = data.substr(pos);
    // Must come before any parsing: the encoder may be a custom one whose parser recurses for each
    // level.
    if (NestsDeeperThan(json, kMaxJsonDepth)) return Fail("JSON nested too deeply");

    switch (r.packet.type) {
        case SocketPacketType::Event:
        case SocketPacketType::Ack: {
            JsonList list;
            try {
                list = encoder.Decode(json);
            } catch (const std::exception& e) {
                return Fail(std::string("invalid JSON in event: ") + e.what());
            }
            if (r.packet.type == SocketPacketType::Event) {
                if (list.empty() || !list.front().is_string()) return Fail("event without a name");
                r.packet.name = list.front().get<std::string>();
                // The name moves to the packet, leaving the arguments alone in the list. An ack
                // has no name, so its whole list becomes args.
                list.erase(list.begin());
            }
            r.args = std::move(list);
            break;
        }
        case SocketPacketType::Connect: {
            Json j = ParseBoundedJsonOrDiscard(json);
            auto sid = j.is_object() ? j.find("sid") : j.end();
            if (j.is_discarded() || !j.is_object() || sid == j.end() || !sid->is_string())
                return Fail("connect packet without a session id");
            if (TooLongAnId(*sid))
                return Fail("connect packet with a socket id longer than " +
                            std::to_string(kMaxSessionIdBytes) + " bytes");
            r.packet.sid = sid->get<std::string>();
            break;
        }
        // These kinds are not parsed; their text is handed on unchecked in `payload`.
        case SocketPacketType::ConnectError:
        case SocketPacketType::Disconnect:
        default:
            break;
    }
    r.packet.payload = std::string(json);
    r.ok = true;
    return r;
}

std::string EncodeEvent(IJsonEncoder& encoder, std::string_view name, const JsonList& args) {
    std::string out;
    out.reserve(128);  // most events fit: one allocation
    out += "42";
    // The encoder must append, not assign, or the "42" prefix would be lost.
    encoder.EncodeEvent(out, name, args);
    return out;
}

std::string EncodeConnect() {
    return "40";
}
std::string EncodeDisconnect() {
    return "41";
}
std::string EncodePong() {
    return "3";
}

}  // namespace Engine::Net
