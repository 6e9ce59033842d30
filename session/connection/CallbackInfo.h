#pragma once
// One listener a SocketConnection added to its root socket for a registered object: by event
// name, or (Event empty) by the client's event kind, and the client's id for it, by which
// UnRegister removes exactly this listener and no other object's.
#include <optional>
#include <string>
#include "engine/net/Socket.h"

class CallbackInfo {
public:
    CallbackInfo(std::string eventName, Engine::Net::ListenerId callback)
        : Event(std::move(eventName)), Callback(callback) {}
    CallbackInfo(Engine::Net::SocketEventType eventType, Engine::Net::ListenerId callback)
        : EventType(eventType), Callback(callback) {}

    std::optional<std::string> Event;
    Engine::Net::SocketEventType EventType = Engine::Net::SocketEventType::Connect;
    Engine::Net::ListenerId Callback = 0;
};
