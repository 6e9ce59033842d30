// The test server helper itself: its child belongs to the test process, not to the thread that
// started it. The fault runs stop and start the server from a controller thread that ends before
// the run does.
#include <gtest/gtest.h>
#include <chrono>
#include <thread>
#include "tests/support/SessionServer.h"

namespace {

using namespace std::chrono_literals;
using TestSupport::SessionServer;

TEST(SessionServerTests, AServerRestartedFromAThreadOutlivesThatThread) {
    SessionServer server;
    server.Start();
    std::thread([&] {
        server.Stop();
        server.Start();
    }).join();
    // A parent-death signal goes out as the forking thread ends, so within these half seconds a
    // server tied to that thread is gone and its control endpoint refuses.
    for (auto until = std::chrono::steady_clock::now() + 500ms; std::chrono::steady_clock::now() < until;) {
        ASSERT_NO_THROW(server.Records()) << "the server died with the thread that started it";
        std::this_thread::sleep_for(50ms);
    }
}

}  // namespace
