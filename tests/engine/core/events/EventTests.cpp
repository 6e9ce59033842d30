// Engine events: what a listener may do to the other listeners while an event is raised.
#include <gtest/gtest.h>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include "engine/core/events/Event.h"
#include "engine/core/objects/SceneObject.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {
class Hearer : public Component {
public:
    void Hear(int v) {
        log->push_back(sceneObject()->name() + std::to_string(v));
        if (victim) Object::DestroyImmediate(victim);
    }
    std::vector<std::string>* log = nullptr;
    SceneObject* victim = nullptr;
};
using EventTest = TestSupport::EngineFixture;
}  // namespace

// The invocation keeps the listeners it started with, except those destroyed meanwhile.
TEST_F(EventTest, AListenerDestroyedDuringAnInvocationIsSkipped) {
    Event<int> event;
    std::vector<std::string> log;
    std::vector<Hearer*> hearers;
    for (const char* name : {"a", "b", "c"}) {
        hearers.push_back(SceneObject::Create(name)->AddComponent<Hearer>());
        hearers.back()->log = &log;
        event.Subscribe({hearers.back(), &Hearer::Hear});
    }
    hearers[0]->victim = hearers[1]->sceneObject();
    event.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "c1"}));
    EXPECT_EQ(event.ListenerCount(), 3u);  // nobody unsubscribed the destroyed one

    // Later invocations keep skipping it.
    hearers[0]->victim = nullptr;
    log.clear();
    event.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "c2"}));
}

// The same once an invocation has found every listener alive: a listener destroyed during a
// later invocation, or between two (without unsubscribing), is skipped.
TEST_F(EventTest, AListenerDestroyedAfterAllWereFoundAliveIsSkipped) {
    Event<int> event;
    std::vector<std::string> log;
    std::vector<Hearer*> hearers;
    for (const char* name : {"a", "b", "c"}) {
        hearers.push_back(SceneObject::Create(name)->AddComponent<Hearer>());
        hearers.back()->log = &log;
        event.Subscribe({hearers.back(), &Hearer::Hear});
    }
    event.Invoke(1);
    hearers[0]->victim = hearers[1]->sceneObject();
    event.Invoke(2);
    hearers[0]->victim = nullptr;
    Object::DestroyImmediate(hearers[2]->sceneObject());
    event.Invoke(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2", "a3"}));
}

// A listener may destroy the event it hears (its owner going away): the invocation still ends
// with the listeners it started with.
TEST(Event, AListenerMayDestroyTheEventItHears) {
    struct Owner {
        std::unique_ptr<Event<int>> event = std::make_unique<Event<int>>();
        std::vector<int> heard;
        void Drop(int v) {
            heard.push_back(v);
            event.reset();
        }
        void Hear(int v) { heard.push_back(-v); }
    } owner;
    owner.event->Subscribe({&owner, &Owner::Hear});  // seen once, so the event walks its own copy
    owner.event->Invoke(1);
    owner.event->Subscribe({&owner, &Owner::Drop});
    owner.event->Subscribe({&owner, &Owner::Hear});
    owner.event->Invoke(2);
    EXPECT_EQ(owner.event, nullptr);
    EXPECT_EQ(owner.heard, (std::vector<int>{-1, -2, 2, -2}));
}

// A listener added during an invocation is called by an invocation nested in that one, and only
// from the next one on by the invocation in progress.
TEST(Event, AListenerAddedDuringAnInvocationHearsTheNestedOne) {
    struct Nesting {
        Event<int>* event = nullptr;
        std::vector<std::string> log;
        void Outer(int v) {
            log.push_back("outer" + std::to_string(v));
            if (v != 1) return;
            event->Subscribe({this, &Nesting::Added});
            event->Invoke(2);
        }
        void Added(int v) { log.push_back("added" + std::to_string(v)); }
    } n;
    Event<int> event;
    n.event = &event;
    event.Subscribe({&n, &Nesting::Outer});
    event.Invoke(0);
    n.log.clear();
    event.Invoke(1);
    EXPECT_EQ(n.log, (std::vector<std::string>{"outer1", "outer2", "added2"}));
    n.log.clear();
    event.Invoke(3);
    EXPECT_EQ(n.log, (std::vector<std::string>{"outer3", "added3"}));
}

// Listeners come and go from other threads (application callbacks, state changes and value
// changes are all engine events) while the main thread raises the event: no change is lost.
TEST(Event, SubscribingFromSeveralThreadsWhileRaisingLosesNoChange) {
    struct Counter {
        std::atomic<int>* calls;
        void Hit(int) { calls->fetch_add(1, std::memory_order_relaxed); }
    };
    constexpr int kThreads = 4, kEach = 150;
    Event<int> event;
    std::atomic<int> calls{0}, finished{0};
    std::vector<Counter> counters(kThreads * kEach, Counter{&calls});
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) event.Subscribe({&counters[t * kEach + i], &Counter::Hit});
            for (int i = 0; i < kEach; i += 2) event.Unsubscribe({&counters[t * kEach + i], &Counter::Hit});
            finished.fetch_add(1);
        });
    while (finished.load() < kThreads) event.Invoke(1);
    for (auto& t : threads) t.join();
    EXPECT_EQ(event.ListenerCount(), static_cast<size_t>(kThreads * kEach / 2));
    calls = 0;
    event.Invoke(1);
    EXPECT_EQ(calls.load(), kThreads * kEach / 2);
}
