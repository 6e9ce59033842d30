/*
 * Splits an endpoint address into its parts and builds the WebSocket handshake target from them.
 * ParseEndpoint works from left to right through scheme, authority, path and query, and answers
 * nullopt at the first part it cannot accept. HandshakeTarget then joins the path and queries,
 * using PercentEncode for the extra parameters.
 */
#include "engine/net/Endpoint.h"

#include <cctype>

namespace Engine::Net {

std::optional<Endpoint> ParseEndpoint(std::string_view url) {
    Endpoint e;
    std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) return std::nullopt;
    std::string scheme;
    for (char c : url.substr(0, schemeEnd))
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme == "http" || scheme == "ws")
        e.secure = false;
    else if (scheme == "https" || scheme == "wss")
        e.secure = true;
    else
        return std::nullopt;

    std::string_view rest = url.substr(schemeEnd + 3);
    std::size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    rest = authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);
    // User information before '@' is refused, not ignored.
    if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;

    std::string_view host = authority, port;
    // The brackets separate the address's colons from the port's: "[::1]:8080" gives host "::1"
    // and port "8080".
    if (authority.front() == '[') {  // an IPv6 literal
        std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = authority.substr(1, close - 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return std::nullopt;
            port = after.substr(1);
        }
    } else if (std::size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (host.empty()) return std::nullopt;
    for (char c : port)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    // The length test comes first, so std::stoi sees at most five digits and cannot overflow.
    if (!port.empty() && (port.size() > 5 || std::stoi(std::string(port)) > 65535)) return std::nullopt;
    e.host = std::string(host);
    e.port = port.empty() ? (e.secure ? "443" : "80") : std::string(port);

    // The fragment goes first, so a '?' after '#' does not start a query.
    std::size_t fragment = rest.find('#');
    if (fragment != std::string_view::npos) rest = rest.substr(0, fragment);
    std::size_t q = rest.find('?');
    std::string_view path = rest.substr(0, q);
    if (q != std::string_view::npos) e.query = std::string(rest.substr(q + 1));
    // An address without a path keeps the default "/socket.io/", while a bare "/" replaces it.
    if (!path.empty()) e.path = std::string(path);
    return e;
}

std::string PercentEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Reading bytes as unsigned keeps c >> 4 within 0 to 15; a space, 0x20, becomes "%20".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string HandshakeTarget(const Endpoint& endpoint, const QueryList& extra) {
    std::string target = endpoint.path + "?EIO=4&transport=websocket";
    for (const auto& [key, value] : extra) target += "&" + PercentEncode(key) + "=" + PercentEncode(value);
    // Appended as it came, since encoding it would turn its '&' and '=' into data.
    if (!endpoint.query.empty()) target += "&" + endpoint.query;
    return target;
}

}  // namespace Engine::Net
