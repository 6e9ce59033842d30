#pragma once
// The handler table a class declares in its type registration, listing the public methods a
// SocketConnection may bind to server events when the object is registered. C++ cannot list a
// class's methods by itself, so the table stands for them; the binding rules then read it the
// way they would read the methods (SocketConnection::Register):
//
//   void ServerLogger::Reflect(Engine::TypeBuilder<ServerLogger>& t) {
//       t.Base<SocketConnection>().Attribute(SocketHandlers()
//           .Method("OnInitSession", &ServerLogger::OnInitSession)      // parameter type names the event
//           .Method("OnCustom", EventIO("custom"), &ServerLogger::OnCustom)  // the method names it
//           .Method("OnConnection", &ServerLogger::OnConnection));      // ConnectionEvents parameter
//   }
//
// A table lists the methods its own class declares; inherited ones come from the base classes'
// tables (an override listed again is bound once, as the most derived class lists it). Each
// entry records the method's result, parameter types and its own EventIO, and a caller that reads
// argument i of an event into parameter i with the JSON reader (Orvane::JsonField) and calls the
// method; a missing argument, an argument that does not fit or an error of the method raise.
// Tables are built at static initialisation and read-only afterwards.
#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>
#include "engine/net/JsonEncoder.h"
#include "sdk/config/JsonFields.h"
#include "session/connection/ConnectionEvents.h"
#include "session/message/EventIO.h"

struct HandlerMethod {
    std::string name;
    std::type_index owner = typeid(void);  // the class whose table lists the method
    bool returnsVoid = false;
    std::vector<std::type_index> parameters;
    std::optional<EventIO> eventIO;  // carried by the method itself
    // Reads the event's arguments into the parameters and calls the method on `object` (a
    // pointer to `owner`).
    std::function<void(void* object, const Engine::Net::JsonList& args)> invoke;
    // Only for a method whose one parameter is ConnectionEvents.
    std::function<void(void* object, ConnectionEvents)> invokeConnection;
};

namespace detail {
template <class P>
concept JsonReadable = requires(const Orvane::OrderedJson& j, P& v, const std::string& path) {
    Orvane::JsonField<P>::Read(j, v, path);
};

template <class P>
P ReadArgument(const Engine::Net::JsonList& args, std::size_t i) {
    if (i >= args.size()) throw std::runtime_error("the event has no argument " + std::to_string(i));
    if constexpr (JsonReadable<P>) {
        P value{};
        Orvane::JsonField<P>::Read(args[i], value, "argument " + std::to_string(i));
        return value;
    } else {
        throw std::runtime_error("argument " + std::to_string(i) + " has a type the JSON reader cannot fill");
    }
}

template <class C, class R, class... Args, std::size_t... I>
void CallWithArguments(C* object, R (C::*method)(Args...), const Engine::Net::JsonList& args,
                       std::index_sequence<I...>) {
    // Braces read the arguments in order, each before the call.
    std::tuple<std::decay_t<Args>...> values{ReadArgument<std::decay_t<Args>>(args, I)...};
    (object->*method)(std::get<I>(values)...);
}
}  // namespace detail

class SocketHandlers {
public:
    template <class C, class R, class... Args>
    SocketHandlers& Method(std::string name, R (C::*method)(Args...)) {
        return Add(std::move(name), std::nullopt, method);
    }
    template <class C, class R, class... Args>
    SocketHandlers& Method(std::string name, EventIO eventIO, R (C::*method)(Args...)) {
        return Add(std::move(name), std::move(eventIO), method);
    }

    const std::vector<HandlerMethod>& methods() const { return methods_; }

private:
    template <class C, class R, class... Args>
    SocketHandlers& Add(std::string name, std::optional<EventIO> eventIO, R (C::*method)(Args...)) {
        HandlerMethod m;
        m.name = std::move(name);
        m.owner = typeid(C);
        m.returnsVoid = std::is_void_v<R>;
        m.parameters = {std::type_index(typeid(std::decay_t<Args>))...};
        m.eventIO = std::move(eventIO);
        m.invoke = [method](void* object, const Engine::Net::JsonList& args) {
            detail::CallWithArguments(static_cast<C*>(object), method, args,
                                      std::index_sequence_for<Args...>());
        };
        if constexpr (sizeof...(Args) == 1 && (std::is_same_v<std::decay_t<Args>, ConnectionEvents> && ...)) {
            m.invokeConnection = [method](void* object, ConnectionEvents e) {
                (static_cast<C*>(object)->*method)(e);
            };
        }
        methods_.push_back(std::move(m));
        return *this;
    }

    std::vector<HandlerMethod> methods_;
};
