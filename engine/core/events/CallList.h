#pragma once
// An immutable list of delegates laid out for calling them all: beside the delegates, the one
// indirect call each makes (Delegate::call), packed together for the walk. Built once, never
// edited; event chains replace a whole list when a handler comes or goes.
//
// A walk skips the delegates whose receiver (an engine object) has been destroyed, without
// looking every receiver up on every call: the list remembers the object table's release count
// at which it last found all its receivers alive. While the count stays there nothing it holds
// can have gone, so a walk only compares that count before each call; once an object is released
// (before the walk, or by a handler during it), the rest of that walk looks each receiver up,
// and a walk that finds them all alive with no release meanwhile stores the new count.
//
// Walk belongs to the main thread (the object table does); the delegates may be read from any
// thread. A walk allocates nothing; a throwing delegate ends it and the exception passes on.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>
#include "engine/core/events/Delegate.h"
#include "engine/core/objects/Object.h"

namespace Engine {

template <class D>
class CallList {
public:
    CallList() = default;
    // Every delegate is kept; those before `firstCalled` are never called (a chain's no-op head).
    explicit CallList(std::vector<D> delegates, size_t firstCalled = 0)
        : delegates_(std::move(delegates)), first_(firstCalled) {
        calls_.reserve(delegates_.size() > first_ ? delegates_.size() - first_ : 0);
        for (size_t i = first_; i < delegates_.size(); ++i) calls_.push_back(delegates_[i].call());
    }
    // The calls point into delegates_, so the list stays where it is built.
    CallList(const CallList&) = delete;
    CallList& operator=(const CallList&) = delete;

    const std::vector<D>& delegates() const { return delegates_; }

    template <class... A>
    [[gnu::always_inline]] inline void Walk(A&&... args) const {
        Run([](const auto& call, A&... a) { call.fn(call.context, a...); }, args...);
    }
    // Every delegate is called even when an earlier one throws: failed(std::exception_ptr) hears
    // of each failure, then the next one runs.
    template <class OnFailure, class... A>
    void WalkEach(OnFailure& failed, A&&... args) const {
        Run(
            [&failed](const auto& call, A&... a) {
                try {
                    call.fn(call.context, a...);
                } catch (...) {
                    failed(std::current_exception());
                }
            },
            args...);
    }

private:
    static constexpr uint64_t kNeverVerified = UINT64_MAX;

    template <class Step, class... A>
    [[gnu::always_inline]] inline void Run(Step step, A&... args) const {
        // Locals, so the walk keeps them in registers across the calls; the checked walk is a
        // call of its own so that it takes none of them.
        const auto* const calls = calls_.data();
        const auto* call = calls;
        const auto* const end = call + calls_.size();
        const uint64_t stamp = ObjectTable::ReleaseCount();
        if (verifiedAt_ != stamp) [[unlikely]]
            return RunChecked(0, step, args...);
        // Each call only once no object has been released since the walk began. Eight calls to a
        // turn of the loop: the loop's own branch would cost about as much as that compare.
        while (end - call >= 8) {
            int k = 0;
#pragma GCC unroll 8
            for (; k < 8; ++k) {
                if (ObjectTable::ReleaseCount() != stamp) [[unlikely]]
                    break;
                step(call[k], args...);
            }
            call += k;
            if (k != 8) [[unlikely]]
                return RunChecked(static_cast<size_t>(call - calls), step, args...);
        }
        for (; call != end; ++call) {
            if (ObjectTable::ReleaseCount() != stamp) [[unlikely]]
                return RunChecked(static_cast<size_t>(call - calls), step, args...);
            step(*call, args...);
        }
    }
    // From call i on, each receiver is looked up before its call.
    template <class Step, class... A>
    [[gnu::noinline]] void RunChecked(size_t i, Step step, A&... args) const {
        const bool whole = i == 0;
        const uint64_t stamp = ObjectTable::ReleaseCount();
        bool allAlive = true;
        for (; i < calls_.size(); ++i) {
            if (!delegates_[first_ + i].receiverAlive()) {
                allAlive = false;
                continue;
            }
            step(calls_[i], args...);
        }
        if (whole && allAlive && ObjectTable::ReleaseCount() == stamp) verifiedAt_ = stamp;
    }

    std::vector<D> delegates_;
    std::vector<typename D::Call> calls_;
    size_t first_ = 0;
    // Main thread only, like the walk that reads and stores it.
    mutable uint64_t verifiedAt_ = kNeverVerified;
};

}  // namespace Engine
