#pragma once
// Callbacks waiting for the next reply of one kind: each is called once, with the first reply
// raised on the event after it was added, and then dropped (the server's replies carry no
// request id, so that reply is the answer). While callbacks wait, the waiters listen to the
// event; when none wait, they do not. Callbacks may add new waiters; those wait for the reply
// after; one that raises is logged and the others are still called. The event must outlive the waiters
// (declare them after it). Main thread.
#include <exception>
#include <functional>
#include <string>
#include <vector>
#include "engine/core/events/Event.h"
#include "engine/core/logging/Log.h"

template <class Reply>
class ReplyWaiters {
public:
    using Callback = std::function<void(const Reply*)>;

    explicit ReplyWaiters(Engine::Event<const Reply&>& event) : event_(event) {}
    ~ReplyWaiters() { event_.Unsubscribe(Listener()); }
    ReplyWaiters(const ReplyWaiters&) = delete;
    ReplyWaiters& operator=(const ReplyWaiters&) = delete;

    void Add(Callback callback) {
        if (!callback) return;
        if (waiting_.empty()) event_.Subscribe(Listener());
        waiting_.push_back(std::move(callback));
    }
    size_t count() const { return waiting_.size(); }

private:
    Engine::Delegate<const Reply&> Listener() { return {this, &ReplyWaiters::Answer}; }
    void Answer(const Reply& reply) {
        std::vector<Callback> answered;
        answered.swap(waiting_);
        event_.Unsubscribe(Listener());
        for (auto& callback : answered) {
            try {
                callback(&reply);
            } catch (const std::exception& e) {
                Engine::Debug::LogException(std::string("a reply callback failed: ") + e.what());
            }
        }
    }

    Engine::Event<const Reply&>& event_;
    std::vector<Callback> waiting_;
};
