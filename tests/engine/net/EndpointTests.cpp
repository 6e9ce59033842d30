/*
 * Exercises address parsing, the request target built from a parsed address, and the sequence of
 * reconnection delays. The first two form a chain: ParseEndpoint yields an endpoint or nothing,
 * and HandshakeTarget turns the endpoint into the path and query of the handshake. Backoff is
 * tested apart from any connection.
 */
#include <gtest/gtest.h>
#include "engine/net/Backoff.h"
#include "engine/net/Endpoint.h"

namespace Engine::Net {
namespace {

TEST(EndpointTests, AddressesSplitIntoHostPortPathAndSecurity) {
    struct Case {
        const char* url;
        bool secure;
        const char* host;
        const char* port;
        const char* path;
    } cases[] = {
        {"http://127.0.0.1:8888/socket.io/", false, "127.0.0.1", "8888", "/socket.io/"},
        {"https://play.example/socket.io/", true, "play.example", "443", "/socket.io/"},
        {"ws://localhost", false, "localhost", "80", "/socket.io/"},
        {"WSS://[::1]:9000/io/", true, "::1", "9000", "/io/"},
    };
    // A missing port becomes 443 or 80 by scheme, a missing path becomes /socket.io/, the scheme
    // may be in capitals, and IPv6 brackets are not part of the host.
    for (const Case& c : cases) {
        auto e = ParseEndpoint(c.url);
        ASSERT_TRUE(e) << c.url;
        EXPECT_EQ(e->secure, c.secure) << c.url;
        EXPECT_EQ(e->host, c.host) << c.url;
        EXPECT_EQ(e->port, c.port) << c.url;
        EXPECT_EQ(e->path, c.path) << c.url;
    }
    for (const char* bad : {"", "127.0.0.1:8888", "ftp://host/", "http://", "http://:80/",
                            "http://host:99999/", "http://host:8x/", "http://user@host/", "http://[::1/"})
        EXPECT_FALSE(ParseEndpoint(bad)) << bad;
}

TEST(EndpointTests, HandshakeTargetPutsTheProtocolFirstThenTheExtraParametersEncoded) {
    auto e = ParseEndpoint("http://127.0.0.1:8888/socket.io/?token=t1");
    ASSERT_TRUE(e);
    // The address's own query (token) comes last. The é is two bytes in UTF-8, so it becomes
    // %C3%A9.
    EXPECT_EQ(HandshakeTarget(*e, {{"session", "ab&c"}, {"name", "a b/é"}}),
              "/socket.io/?EIO=4&transport=websocket&session=ab%26c&name=a%20b%2F%C3%A9&token=t1");
    EXPECT_EQ(HandshakeTarget(*ParseEndpoint("http://h/socket.io/"), {}),
              "/socket.io/?EIO=4&transport=websocket");
}

TEST(EndpointTests, BackoffDoublesToTheMaximumWithinTheRandomization) {
    Backoff exact(std::chrono::milliseconds(1000), std::chrono::milliseconds(5000), 0.0, 1);
    std::vector<long> delays;
    for (int i = 0; i < 5; ++i) delays.push_back(exact.Next().count());
    // After 4000 the next doubling would give 8000, so the 5000 cap takes over.
    EXPECT_EQ(delays, (std::vector<long>{1000, 2000, 4000, 5000, 5000}));
    EXPECT_EQ(exact.attempts(), 5);
    exact.Reset();
    EXPECT_EQ(exact.Next().count(), 1000);

    // A randomization of 0.5 spreads the first delay over 500 to 1500; the cap still holds for the
    // later, spread delays.
    Backoff jittered(std::chrono::milliseconds(1000), std::chrono::milliseconds(5000), 0.5, 7);
    bool below = false, above = false;
    for (int round = 0; round < 200; ++round) {
        jittered.Reset();
        long first = jittered.Next().count();
        EXPECT_GE(first, 500);
        EXPECT_LE(first, 1500);
        below |= first < 1000;
        above |= first > 1000;
        for (int i = 0; i < 6; ++i) EXPECT_LE(jittered.Next().count(), 5000);
    }
    EXPECT_TRUE(below && above);  // the randomization moves delays both ways
}

}  // namespace
}  // namespace Engine::Net
