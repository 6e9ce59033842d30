#pragma once
// The connection's own moments, as a handler taking one ConnectionEvents hears them: a handler
// `void OnConnection(ConnectionEvents e)` in a handler table is bound to the client's connect,
// disconnect and error events.
#include <cstdint>

enum class ConnectionEvents : int32_t { Connected = 0, Disconnected = 1, Error = 2 };
