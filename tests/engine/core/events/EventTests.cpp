// Engine events: what a listener may do to the other listeners while an event is raised.
#include <gtest/gtest.h>
#include <atomic>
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
