#pragma once
// The attribute naming the Socket.IO event of a message record (or of a handler method): an
// outgoing record travels on it, an incoming one is routed by it. A record class declares it in
// its type registration:
//
//   t.Attribute(EventIO(Events::GAME_SESSION));
//
// and SocketConnection looks it up with TypeRegistry::Of<T>()->Attribute<EventIO>().
#include <string>

class EventIO {
public:
    explicit EventIO(std::string name) : Name(std::move(name)) {}
    std::string Name;
};
