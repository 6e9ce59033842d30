/*
 * Keeps one list of listeners, by name or by kind, and runs the matching ones for each event the
 * manager delivers. The Dispatch overloads only choose a test and a label for the log; Call does
 * the work, in the order the listeners were added. Emit hands over to the manager, which encodes
 * and queues.
 */
#include "engine/net/Socket.h"

#include <algorithm>
#include <exception>
#include "engine/core/logging/Log.h"
#include "engine/net/SocketManager.h"

namespace Engine::Net {

ListenerId Socket::Add(Listener listener) {
    // Replaces the 0 that both On overloads pass in. Ids count up from 1, so 0 can mean that
    // nothing was added.
    listener.id = nextId_++;
    listeners_.push_back(std::move(listener));
    return listeners_.back().id;
}

ListenerId Socket::On(std::string name, SocketHandler handler) {
    if (!handler) return 0;
    return Add({0, false, SocketEventType::Connect, std::move(name),
                std::make_shared<SocketHandler>(std::move(handler))});
}

ListenerId Socket::On(SocketEventType kind, SocketHandler handler) {
    if (!handler) return 0;
    return Add({0, true, kind, {}, std::make_shared<SocketHandler>(std::move(handler))});
}

void Socket::Off(ListenerId id) {
    std::erase_if(listeners_, [&](Listener& l) { return l.id == id && (l.handler.reset(), true); });
}

void Socket::Off(std::string_view name) {
    std::erase_if(listeners_,
                  [&](Listener& l) { return !l.byKind && l.name == name && (l.handler.reset(), true); });
}

void Socket::Off(SocketEventType kind) {
    std::erase_if(listeners_,
                  [&](Listener& l) { return l.byKind && l.kind == kind && (l.handler.reset(), true); });
}

void Socket::Emit(std::string_view name, JsonList args) {
    manager_.Send(name, std::move(args));
}

void Socket::SetConnected(bool connected, std::string id) {
    connected_ = connected;
    // A disconnect keeps the last id; the empty one passed with it is ignored.
    if (connected) id_ = std::move(id);
}

template <class Match>
void Socket::Call(Match match, const Packet& packet, const JsonList& args, std::string_view what) {
    // A snapshot, so handlers may change the list. It holds weak references: Off drops the only
    // strong one, so a listener removed meanwhile is skipped.
    std::vector<std::weak_ptr<SocketHandler>> chosen;
    for (const Listener& l : listeners_)
        if (match(l)) chosen.emplace_back(l.handler);
    for (auto& weak : chosen) {
        // Checked before each call, since the handler before may have destroyed the manager.
        if (retired_) return;
        // The strong reference keeps a handler alive while it runs, even when it removes itself
        // through Off.
        auto handler = weak.lock();
        if (!handler || !*handler) continue;
        try {
            (*handler)(*this, packet, args);
        } catch (const std::exception& e) {
            // The exception ends here, so the remaining listeners are still called.
            LogLimiter& limiter = failureLogs_[std::string(what)];
            if (limiter.Allow())
                Debug::LogError("Socket.IO: handler of " + std::string(what) + " failed: " + e.what() +
                                limiter.LeftOutNote());
        }
    }
}

void Socket::Dispatch(SocketEventType kind, const Packet& packet, const JsonList& args) {
    // Indexed by the enum's value, so the order must follow SocketEventType.
    static const char* names[] = {"connect", "disconnect", "error"};
    Call([&](const Listener& l) { return l.byKind && l.kind == kind; }, packet, args,
         names[static_cast<int>(kind)]);
}

void Socket::Dispatch(const std::string& name, const Packet& packet, const JsonList& args) {
    Call([&](const Listener& l) { return !l.byKind && l.name == name; }, packet, args, name);
}

}  // namespace Engine::Net
