#pragma once
// The SDK's queries waiting for their replies of one kind. The server's replies carry no request
// id, so a reply is matched to a request by what it does carry: a reply with a leaderboard id
// (leader_board, my_rank) answers the oldest waiter that asked about that board, and one for a
// board nobody waits for answers nobody; a reply without one (user_info) answers the oldest
// waiter. Each callback is called once, with its reply, and then dropped; the server answers
// requests in the order it gets them, so two queries of one kind at once each get their own
// reply.
//
// While callbacks wait, the waiters listen to the event; when none wait, they do not. Callbacks
// may add new waiters; those wait for a later reply. One that raises is logged. The event must
// outlive the waiters (declare them after it). Main thread.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include "engine/core/events/Event.h"
#include "engine/core/logging/Log.h"

template <class Reply>
class ReplyWaiters {
public:
    using Callback = std::function<void(const Reply*)>;
    // Replies of this kind name their leaderboard.
    static constexpr bool kByBoard = requires(const Reply& r) { r.leaderBoardId; };

    explicit ReplyWaiters(Engine::Event<const Reply&>& event) : event_(event) {}
    ~ReplyWaiters() { event_.Unsubscribe(Listener()); }
    ReplyWaiters(const ReplyWaiters&) = delete;
    ReplyWaiters& operator=(const ReplyWaiters&) = delete;

    // A query about one leaderboard (kinds whose replies name it).
    void Add(int32_t leaderBoardId, Callback callback) requires kByBoard {
        Wait(leaderBoardId, std::move(callback));
    }
    // A query answered by the next reply of its kind.
    void Add(Callback callback) requires(!kByBoard) { Wait(std::nullopt, std::move(callback)); }
    size_t count() const { return waiting_.size(); }

private:
    struct Waiter {
        std::optional<int32_t> leaderBoardId;
        Callback callback;
    };

    void Wait(std::optional<int32_t> leaderBoardId, Callback callback) {
        if (!callback) return;
        if (waiting_.empty()) event_.Subscribe(Listener());
        waiting_.push_back({leaderBoardId, std::move(callback)});
    }
    Engine::Delegate<const Reply&> Listener() { return {this, &ReplyWaiters::Answer}; }
    void Answer(const Reply& reply) {
        auto match = std::find_if(waiting_.begin(), waiting_.end(), [&](const Waiter& w) {
            if constexpr (kByBoard)
                return w.leaderBoardId == reply.leaderBoardId;
            else
                return true;
        });
        if (match == waiting_.end()) return;
        Callback callback = std::move(match->callback);
        waiting_.erase(match);
        if (waiting_.empty()) event_.Unsubscribe(Listener());
        try {
            callback(&reply);
        } catch (const std::exception& e) {
            Engine::Debug::LogException(std::string("a reply callback failed: ") + e.what());
        }
    }

    Engine::Event<const Reply&>& event_;
    std::vector<Waiter> waiting_;
};
