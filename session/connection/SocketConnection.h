#pragma once
// A component that keeps one Socket.IO connection to a game server and routes the server's events
// to the handler methods of registered objects (see SocketHandlers for how a class lists them).
//
// Lifecycle: the component keeps its scene object across scene loads. Its first frame sets up the
// connection (InitConnection: the client manager for serverAddress, or for the address given to
// ServerAddressOverride, with the client's own opening off and `headers` as the extra handshake
// query; the built-in connect, disconnect, error and "reconnect" handlers; Register(this)) and
// opens it when autoConnect is set. Connect opens at most once; after a lost connection the
// client reconnects by itself. Every connect stores the socket id in headers as "session", so the
// next handshake carries the previous id. The component owns the manager: destroying the
// component closes the connection (on a quit, after the quit hooks) and no handler is called
// after it.
//
// Registration binds, for every method of an object's class and its bases whose result is void:
// a method carrying EventIO to that event; else a method with one parameter whose type carries
// EventIO (a message record) to that record's event; else a method with one ConnectionEvents
// parameter to the connect, disconnect and error events (with Connected, Disconnected, Error);
// other methods are skipped. Several methods may share an event; all are called. An event's
// arguments are read into the parameters with the JSON reader; a missing argument, an argument
// that does not fit or an error raised by the method is written to the error log for that event
// alone, and the connection goes on. A registered engine object destroyed without UnRegister is
// skipped; any other object must be unregistered before it goes. Registering twice binds once;
// registering before the connection is set up does nothing.
//
// Send writes a record as one JSON object (JsonFields) on the event its EventIO names, or on the
// event given; a record without EventIO writes "Emit unknown event: <class name>" and nothing
// is sent. Emits made while the connection is down are kept by the client and sent when it is
// back. Main thread; the client's I/O thread never calls in here.
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>
#include "engine/core/logging/Log.h"
#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/net/SocketManager.h"
#include "sdk/config/JsonFields.h"
#include "session/connection/CallbackInfo.h"
#include "session/message/EventIO.h"

class SocketConnection : public Engine::Component {
public:
    static constexpr const char* kDevelopmentServer = "http://127.0.0.1:8888/socket.io/";

    std::string serverAddress = kDevelopmentServer;
    bool autoConnect = true;

    // An address used in place of every component's serverAddress for the connections set up
    // from now on (the --server option of the game); empty restores the components' own.
    static void ServerAddressOverride(std::string address);
    static const std::string& ServerAddressOverride();

    Engine::Net::SocketManager* SocketManager() const { return socketManager.get(); }
    void Connect();
    void Disconnect();
    bool IsConnected() const { return isConnected; }
    // The extra handshake query parameters, in order.
    const Engine::Net::QueryList& headers() const { return headers_; }

    template <class T>
    void Register(T* obj);
    template <class T>
    void UnRegister(T* obj);

    template <class T>
    void Send(const std::string& eventName, const T* obj);
    template <class T>
    void Send(const T* obj);
    template <class T>
    void Send(const T& obj) {
        Send(&obj);
    }

    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    virtual void OnServerConnect(Engine::Net::Socket* socket, const Engine::Net::Packet& packet,
                                 const Engine::Net::JsonList& args);
    virtual void OnError(Engine::Net::Socket* socket, const Engine::Net::Packet& packet,
                         const Engine::Net::JsonList& args);
    virtual void OnServerDisconnect(Engine::Net::Socket* socket, const Engine::Net::Packet& packet,
                                    const Engine::Net::JsonList& args);
    virtual void OnReconnect(Engine::Net::Socket* socket, const Engine::Net::Packet& packet,
                             const Engine::Net::JsonList& args);

    static void Reflect(Engine::TypeBuilder<SocketConnection>& t) {
        t.Field("serverAddress", &SocketConnection::serverAddress)
            .Field("autoConnect", &SocketConnection::autoConnect);
    }

protected:
    bool quitting = false;

private:
    void InitConnection();
    void RegisterObject(void* object, const Engine::TypeInfo* type, Engine::Ref<Engine::Object> liveness);
    void UnRegisterObject(void* object);
    void Emit(const std::string& eventName, Orvane::OrderedJson payload);
    void AddCallback(void* obj, const std::string& eventName, Engine::Net::ListenerId callback);
    void AddCallback(void* obj, Engine::Net::SocketEventType eventType, Engine::Net::ListenerId callback);
    void SetHeader(const std::string& key, const std::string& value);
    void RemoveHeader(const std::string& key);

    template <class T>
    static const Engine::TypeInfo* TypeOf(const T* obj) {
        if constexpr (std::is_polymorphic_v<T>)
            return Engine::TypeRegistry::Find(typeid(*obj));
        else
            return Engine::TypeRegistry::Of<T>();
    }
    template <class T>
    static void* MostDerived(T* obj) {
        if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<void*>(obj);
        else
            return obj;
    }

    std::unique_ptr<Engine::Net::SocketManager> socketManager;
    Engine::Net::QueryList headers_;
    bool connect = false;
    std::map<void*, std::vector<CallbackInfo>> callbacks;
    bool isConnected = false;
};

template <class T>
void SocketConnection::Register(T* obj) {
    if (!obj) return;
    Engine::Ref<Engine::Object> liveness;
    if constexpr (std::is_base_of_v<Engine::Object, T>)
        liveness = obj;
    else if constexpr (std::is_polymorphic_v<T>)
        liveness = dynamic_cast<Engine::Object*>(obj);
    RegisterObject(MostDerived(obj), TypeOf(obj), liveness);
}

template <class T>
void SocketConnection::UnRegister(T* obj) {
    if (obj) UnRegisterObject(MostDerived(obj));
}

template <class T>
void SocketConnection::Send(const std::string& eventName, const T* obj) {
    if (!obj || !socketManager) return;
    Emit(eventName, Orvane::JsonField<T>::Write(*obj));
}

template <class T>
void SocketConnection::Send(const T* obj) {
    if (!obj || !socketManager) return;
    const Engine::TypeInfo* type = TypeOf(obj);
    const EventIO* eventIO = type ? type->Attribute<EventIO>() : nullptr;
    if (!eventIO) {
        Engine::Debug::Log("Emit unknown event: " + (type ? type->name : std::string(typeid(*obj).name())));
        return;
    }
    Emit(eventIO->Name, Orvane::JsonField<T>::Write(*obj));
}
