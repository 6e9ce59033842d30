// The web build's entry: the page passes its options as arguments (web/pawlo-page.js turns
// `?server=URL` into --server URL), the content comes packed with the page at /content.
#include <cstdio>
#include <string>
#include <vector>
#include "app/CommandLine.h"
#include "app/browser/BrowserRunner.h"
#include "engine/core/content/Resources.h"
#include "session/connection/SocketConnection.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    App::ParseResult parsed = App::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        // A mistyped page address still plays, with the defaults.
        std::fprintf(stderr, "pawlo: %s; playing with the defaults\n", parsed.error.c_str());
        parsed.options = {};
    }
    const App::Options& o = parsed.options;
    Engine::Resources::SetContentDir("/content");
    if (!o.server.empty()) SocketConnection::ServerAddressOverride(o.server);
    App::Browser::Start(o.scene);
    return 0;
}
