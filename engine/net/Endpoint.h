#pragma once
// A Socket.IO endpoint address ("http://host:port/socket.io/", also https, ws and wss) split
// into what the WebSocket connection needs, and the handshake target built from it: the path,
// then EIO=4 and transport=websocket, then the extra query parameters in their order (each
// percent-encoded), then any query the address itself carried. Pure functions: any thread.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine::Net {

using QueryList = std::vector<std::pair<std::string, std::string>>;

struct Endpoint {
    bool secure = false;
    std::string host;
    std::string port;
    std::string path = "/socket.io/";
    std::string query;  // the address's own query, without '?'
};

std::optional<Endpoint> ParseEndpoint(std::string_view url);
std::string HandshakeTarget(const Endpoint& endpoint, const QueryList& extra);
std::string PercentEncode(std::string_view text);

}  // namespace Engine::Net
