/*
 * Owns the client's socket manager and binds handler methods of registered objects to its root
 * socket. Start builds the manager and its own listeners before it may open the connection, so
 * handlers are in place when the first event arrives. RegisterObject walks an object's reflected
 * classes, adds one listener per event and records each id in callbacks under the object's
 * address; UnRegisterObject uses those ids to remove them. The headers travel as the connection's
 * query and are handed to the manager again after each change.
 */
#include "session/connection/SocketConnection.h"

#include <algorithm>
#include <exception>
#include <set>
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneManager.h"
#include "session/connection/ConnectionEvents.h"
#include "session/connection/JsonEncoder.h"
#include "session/connection/SocketHandlers.h"

ENGINE_REGISTER_TYPE(SocketConnection, "SocketConnection")

using Engine::Net::JsonList;
using Engine::Net::Packet;
using Engine::Net::Socket;
using Engine::Net::SocketEventType;

namespace {
// Shared by all connections and read only in InitConnection, so it must be set before Start; a
// later change leaves an existing manager on its address. Empty means each component's own
// serverAddress.
std::string s_serverAddressOverride;
}

void SocketConnection::ServerAddressOverride(std::string address) {
    s_serverAddressOverride = std::move(address);
}

const std::string& SocketConnection::ServerAddressOverride() {
    return s_serverAddressOverride;
}

void SocketConnection::Awake() {
    // Only a root object is kept across scene loads; under a parent, the component shares the fate
    // of that parent's scene.
    if (sceneObject()->parent() == nullptr) Engine::SceneManager::DontDestroyOnLoad(sceneObject());
}

void SocketConnection::Start() {
    InitConnection();
    if (autoConnect) Connect();
}

void SocketConnection::OnApplicationQuit() {
    quitting = true;
}

void SocketConnection::OnDestroy() {
    if (quitting && socketManager) socketManager->Close();
    // The manager goes with the component: its handlers point here.
    socketManager.reset();
    // No Off calls are needed here, as the listeners these ids name belonged to the manager just
    // released.
    callbacks.clear();
}

void SocketConnection::InitConnection() {
    Engine::Net::SocketOptions options;
    // Opening is left to Connect, which gives the listeners below time to be added first.
    options.autoConnect = false;
    // Headers set before the manager existed were only stored in headers_; this is where they
    // reach it.
    options.query = headers_;
    const std::string& address = s_serverAddressOverride.empty() ? serverAddress : s_serverAddressOverride;
    socketManager =
        std::make_unique<Engine::Net::SocketManager>(address, options, std::make_shared<JsonEncoder>());

    Socket& socket = socketManager->GetSocket();
    socket.On(SocketEventType::Connect,
              [this](Socket& s, const Packet& p, const JsonList& args) { OnServerConnect(&s, p, args); });
    socket.On(SocketEventType::Disconnect,
              [this](Socket& s, const Packet& p, const JsonList& args) { OnServerDisconnect(&s, p, args); });
    socket.On(SocketEventType::Error,
              [this](Socket& s, const Packet& p, const JsonList& args) { OnError(&s, p, args); });
    socket.On("reconnect",
              [this](Socket& s, const Packet& p, const JsonList& args) { OnReconnect(&s, p, args); });
    // Must follow the creation of the manager, because RegisterObject returns without binding
    // anything while there is none.
    Register(this);
}

void SocketConnection::Connect() {
    // The flag makes repeated calls harmless: the manager is opened by the first one only. A call
    // before InitConnection returns without setting it, so a later call can still open.
    if (connect || !socketManager) return;
    connect = true;
    socketManager->Open();
}

void SocketConnection::Disconnect() {
    if (socketManager) socketManager->Close();
}

// The "session" header follows the socket's current id. The old entry goes first, so that no
// earlier id remains when the event brings no socket.
void SocketConnection::OnServerConnect(Socket* socket, const Packet&, const JsonList&) {
    RemoveHeader("session");
    if (socket) SetHeader("session", socket->Id());
    isConnected = true;
}

void SocketConnection::OnServerDisconnect(Socket*, const Packet&, const JsonList&) {
    isConnected = false;
}

void SocketConnection::OnReconnect(Socket*, const Packet&, const JsonList&) {
    isConnected = true;
}

void SocketConnection::OnError(Socket*, const Packet&, const JsonList&) {}

void SocketConnection::SetHeader(const std::string& key, const std::string& value) {
    // Removing first keeps one entry per key: setting "a" to "1" and then "2" leaves only the pair
    // with "2", now at the end of the list.
    RemoveHeader(key);
    headers_.emplace_back(key, value);
    if (socketManager) socketManager->SetQuery(headers_);
}

void SocketConnection::RemoveHeader(const std::string& key) {
    std::erase_if(headers_, [&](const auto& pair) { return pair.first == key; });
    if (socketManager) socketManager->SetQuery(headers_);
}

// The payload becomes the single argument of the event. InitConnection must have run, since the
// manager is used unchecked.
void SocketConnection::Emit(const std::string& eventName, Orvane::OrderedJson payload) {
    JsonList args;
    args.push_back(std::move(payload));
    socketManager->GetSocket().Emit(eventName, std::move(args));
}

void SocketConnection::AddCallback(void* obj, const std::string& eventName,
                                   Engine::Net::ListenerId callback) {
    callbacks[obj].emplace_back(eventName, callback);
}

void SocketConnection::AddCallback(void* obj, SocketEventType eventType, Engine::Net::ListenerId callback) {
    callbacks[obj].emplace_back(eventType, callback);
}

// `object` must point to an instance of exactly `type`, as the walk up the base classes starts
// from that pair. The pointer is also the key for UnRegisterObject, so the same address has to be
// given there.
void SocketConnection::RegisterObject(void* object, const Engine::TypeInfo* type,
                                      Engine::Ref<Engine::Object> liveness) {
    // A second registration of an object is ignored, which keeps its handlers from running twice
    // per event. This also holds for one registered without a type: it must be unregistered before
    // it can be bound.
    if (!socketManager || callbacks.count(object)) return;
    callbacks[object];  // registered, even when it has no handler
    if (!type) {
        Engine::Debug::LogWarning(
            "SocketConnection: a registered object's class is not in the type registry; "
            "no handler is bound");
        return;
    }
    Socket& socket = socketManager->GetSocket();
    std::set<std::string> bound;  // method names, so an override listed again binds once
    void* level = object;
    // Goes from the most derived class to its bases. `level` is converted with the current class's
    // toBase before `t` moves on, so it always addresses the part of the object that belongs to
    // `t`; with several bases that address can differ from `object`.
    for (const Engine::TypeInfo* t = type; t; level = t->toBase ? t->toBase(level) : nullptr, t = t->base()) {
        const SocketHandlers* table = t->Attribute<SocketHandlers>();
        if (!table) continue;
        for (const HandlerMethod& m : table->methods()) {
            if (m.owner != t->type) {
                Engine::Debug::LogWarning("SocketConnection: " + t->name + " lists " + m.name +
                                          " of another class; a table lists its own class's methods");
                continue;
            }
            // Derived classes come first, so their entry claims the name: when both a class and
            // its base list OnScore, the base entry is skipped. Methods that return a value are
            // passed over before they can claim one.
            if (!m.returnsVoid || !bound.insert(m.name).second) continue;

            std::string eventName;
            // A name on the method itself wins; otherwise the type of a sole parameter may supply
            // it. With neither, the name stays empty and the method can only be bound as a
            // connection handler, or not at all.
            if (m.eventIO) {
                eventName = m.eventIO->Name;
            } else if (m.parameters.size() == 1) {
                const Engine::TypeInfo* parameter = Engine::TypeRegistry::Find(m.parameters[0]);
                if (const EventIO* io = parameter ? parameter->Attribute<EventIO>() : nullptr)
                    eventName = io->Name;
            }

            std::string what = t->name + "." + m.name;
            if (!eventName.empty()) {
                auto call = [level, liveness, invoke = m.invoke, what = what + " (" + eventName + ")"](
                                Socket&, const Packet&, const JsonList& args) {
                    // A reference that was assigned but has since died means the object is gone,
                    // so `level` must not be touched. An unassigned one gives no such check: that
                    // object has to be unregistered before it is destroyed.
                    if (liveness.assigned() && !liveness) return;
                    try {
                        invoke(level, args);
                    } catch (const std::exception& e) {
                        // A std::exception from a handler ends here as a log entry instead of
                        // passing into the client's dispatch.
                        Engine::Debug::LogError("SocketConnection: " + what + ": " + e.what());
                    }
                };
                AddCallback(object, eventName, socket.On(eventName, std::move(call)));
            } else if (m.invokeConnection) {
                // One method gets three listeners, each capturing the value it will pass, such as
                // Disconnected for the client's Disconnect. All three ids are recorded, so
                // unregistering removes them together.
                for (auto [kind, bound] :
                     {std::pair{SocketEventType::Connect, ConnectionEvents::Connected},
                      std::pair{SocketEventType::Disconnect, ConnectionEvents::Disconnected},
                      std::pair{SocketEventType::Error, ConnectionEvents::Error}}) {
                    auto call = [level, liveness, invoke = m.invokeConnection, value = bound, what](
                                    Socket&, const Packet&, const JsonList&) {
                        if (liveness.assigned() && !liveness) return;
                        try {
                            invoke(level, value);
                        } catch (const std::exception& e) {
                            Engine::Debug::LogError("SocketConnection: " + what + ": " + e.what());
                        }
                    };
                    AddCallback(object, kind, socket.On(kind, std::move(call)));
                }
            }
        }
    }
}

void SocketConnection::UnRegisterObject(void* object) {
    // Without a manager the listeners are already gone, and OnDestroy has emptied the map. An
    // object that is not registered is ignored as well.
    if (!socketManager) return;
    auto it = callbacks.find(object);
    if (it == callbacks.end()) return;
    // Each listener by its own id: other objects' listeners of the same event stay.
    for (const CallbackInfo& info : it->second) socketManager->GetSocket().Off(info.Callback);
    callbacks.erase(it);
}
