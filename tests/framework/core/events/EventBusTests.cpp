/*
 * Exercises event delivery through StaticBus, a process-wide channel per event type, and through
 * EventBus objects whose subscriptions are their own. A handler pairs an object with a member
 * function; subscribing appends it to a chain, and posting calls the chain in order while the
 * listeners write to a log that the tests compare. A chain without subscribers still holds one
 * no-op handler, so expected sizes are the subscribers plus one. Static chains outlive a test, so
 * handlers on local objects are unsubscribed before those objects go; otherwise a later post would
 * call into dead objects.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>
#include "framework/core/events/EventBus.h"
#include "framework/core/events/StaticBus.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/EngineFixture.h"

using namespace KilnFramework::Runtime;

namespace {

// Static channels live for the process: each test uses event types of its own.
template <int N>
struct Ping : IEvent {
    // Ends up behind the listener's name in the log, so "a0" means listener a received an event
    // with the default value.
    int value = 0;
};

// Several listeners share one log, which is how the tests see the order across receivers. The log
// is borrowed and must outlive the subscriptions.
struct Listener {
    std::string name;
    std::vector<std::string>* log;
    // A template lets one listener type serve each test's own event type; the handler then has to
    // name the instance, as in OnPing<1>.
    template <int N>
    void OnPing(const Ping<N>& e) {
        log->push_back(name + std::to_string(e.value));
    }
};

}  // namespace

TEST(StaticBus, PostWithoutSubscribersDoesNothingAndChainStartsWithNoOp) {
    struct Lonely : IEvent {};
    EXPECT_EQ(StaticBus<Lonely>::chain().size(), 1u);
    // Without an argument, Post sends a default event; with one, it sends that event. Neither form
    // may add to the chain.
    StaticBus<Lonely>::Post();
    StaticBus<Lonely>::Post(Lonely{});
    EXPECT_EQ(StaticBus<Lonely>::chain().size(), 1u);
}

TEST(StaticBus, SeparatelyBuiltHandlersAreEqualAndTheLaterTwinIsRemoved) {
    using Ev = Ping<1>;
    std::vector<std::string> log;
    Listener a{"a", &log}, b{"b", &log};
    // The braces build a fresh handler at each call, so unsubscribing cannot rely on identity: it
    // has to match by receiver and member function.
    StaticBus<Ev>::Subscribe({&a, &Listener::OnPing<1>});
    StaticBus<Ev>::Subscribe({&b, &Listener::OnPing<1>});
    // The same handler again is not merged with the first, so a is called twice per post, before
    // and after b.
    StaticBus<Ev>::Subscribe({&a, &Listener::OnPing<1>});
    StaticBus<Ev>::Post(Ev{});
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "a0"}));

    // One unsubscribe removes the last registration: a then b remain, in that order.
    StaticBus<Ev>::Unsubscribe({&a, &Listener::OnPing<1>});
    log.clear();
    StaticBus<Ev>::Post(Ev{});
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0"}));

    // Unknown and null handlers change nothing.
    Listener c{"c", &log};
    // c shares the member function with a and b, but its receiver differs, so nothing matches.
    StaticBus<Ev>::Unsubscribe({&c, &Listener::OnPing<1>});
    StaticBus<Ev>::Subscribe(nullptr);
    StaticBus<Ev>::Unsubscribe(nullptr);
    // The no-op plus a and b; a null handler took no place in the chain.
    EXPECT_EQ(StaticBus<Ev>::chain().size(), 3u);

    StaticBus<Ev>::Unsubscribe({&a, &Listener::OnPing<1>});
    StaticBus<Ev>::Unsubscribe({&b, &Listener::OnPing<1>});
    EXPECT_EQ(StaticBus<Ev>::chain().size(), 1u);
}

namespace {
struct Changing : IEvent {};
// A handler that edits the chain it is being called from. Each edit is optional, and they run
// after the name is logged, so the log shows the call even when the handler removes itself.
struct ChainEditor {
    std::string name;
    std::vector<std::string>* log;
    ChainEditor* victim = nullptr;
    ChainEditor* toAdd = nullptr;
    bool removeSelf = false;
    void Handle(const Changing&) {
        log->push_back(name);
        if (victim) StaticBus<Changing>::Unsubscribe({victim, &ChainEditor::Handle});
        if (toAdd) StaticBus<Changing>::Subscribe({toAdd, &ChainEditor::Handle});
        if (removeSelf) StaticBus<Changing>::Unsubscribe({this, &ChainEditor::Handle});
        // Makes the edits one-shot: without this, the second post would subscribe the added
        // handler once more. removeSelf needs no reset, as the handler is no longer in the chain.
        victim = toAdd = nullptr;
    }
};
}  // namespace

TEST(StaticBus, ChangesDuringAPostTakeEffectFromTheNextPost) {
    std::vector<std::string> log;
    ChainEditor first{"first", &log}, later{"later", &log}, added{"added", &log}, self{"self", &log};
    first.victim = &later;
    first.toAdd = &added;
    self.removeSelf = true;
    StaticBus<Changing>::Subscribe({&first, &ChainEditor::Handle});
    StaticBus<Changing>::Subscribe({&self, &ChainEditor::Handle});
    // later comes after first on purpose: it is removed before its turn in the running post.
    StaticBus<Changing>::Subscribe({&later, &ChainEditor::Handle});

    StaticBus<Changing>::Post();
    // later is still called although first has already unsubscribed it, and added is not called
    // although it is already subscribed: the post runs on the chain it started with.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "self", "later"}));
    log.clear();
    StaticBus<Changing>::Post();
    // By now later and self are gone, and added was appended behind first.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));

    StaticBus<Changing>::Unsubscribe({&first, &ChainEditor::Handle});
    StaticBus<Changing>::Unsubscribe({&added, &ChainEditor::Handle});
    EXPECT_EQ(StaticBus<Changing>::chain().size(), 1u);
}

namespace {
struct Outer : IEvent {};
struct Inner : IEvent {};
struct Failing : IEvent {
    bool fail = false;
};
struct Nester {
    std::vector<std::string> log;
    void OnOuterA(const Outer&) {
        log.push_back("outerA");
        // Post runs its handlers before it returns, so "inner" is logged before the next outer
        // handler gets its turn.
        StaticBus<Inner>::Post();
    }
    void OnOuterB(const Outer&) { log.push_back("outerB"); }
    void OnInner(const Inner&) { log.push_back("inner"); }
    void OnFailingA(const Failing&) { log.push_back("a"); }
    void OnFailingB(const Failing& e) {
        // Logged before the throw, so the log proves that the handler was reached.
        log.push_back("b");
        if (e.fail) throw std::runtime_error("handler failed");
    }
    void OnFailingC(const Failing&) { log.push_back("c"); }
};
}  // namespace

TEST(StaticBus, NestedPostsFinishBeforeTheOuterPostContinues) {
    Nester n;
    StaticBus<Outer>::Subscribe({&n, &Nester::OnOuterA});
    StaticBus<Outer>::Subscribe({&n, &Nester::OnOuterB});
    StaticBus<Inner>::Subscribe({&n, &Nester::OnInner});
    StaticBus<Outer>::Post();
    EXPECT_EQ(n.log, (std::vector<std::string>{"outerA", "inner", "outerB"}));
    StaticBus<Outer>::Unsubscribe({&n, &Nester::OnOuterA});
    StaticBus<Outer>::Unsubscribe({&n, &Nester::OnOuterB});
    StaticBus<Inner>::Unsubscribe({&n, &Nester::OnInner});
}

// An exception leaves Post and reaches the caller, and the handlers behind the failing one are not
// run. The chain itself stays as it was, so the next post starts again from the first handler.
TEST(StaticBus, AThrowingHandlerEndsThatPostOnly) {
    Nester n;
    StaticBus<Failing>::Subscribe({&n, &Nester::OnFailingA});
    StaticBus<Failing>::Subscribe({&n, &Nester::OnFailingB});
    StaticBus<Failing>::Subscribe({&n, &Nester::OnFailingC});
    Failing bad;
    bad.fail = true;
    EXPECT_THROW(StaticBus<Failing>::Post(bad), std::runtime_error);
    EXPECT_EQ(n.log, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(StaticBus<Failing>::chain().size(), 4u);
    n.log.clear();
    // The default event has fail = false, so the same three handlers now run to the end.
    StaticBus<Failing>::Post();
    EXPECT_EQ(n.log, (std::vector<std::string>{"a", "b", "c"}));
    StaticBus<Failing>::Unsubscribe({&n, &Nester::OnFailingA});
    StaticBus<Failing>::Unsubscribe({&n, &Nester::OnFailingB});
    StaticBus<Failing>::Unsubscribe({&n, &Nester::OnFailingC});
}

TEST(EventBus, BusesAreIndependentOfEachOtherAndOfTheStaticChannel) {
    using Ev = Ping<2>;
    std::vector<std::string> log;
    Listener onFirst{"first", &log}, onSecond{"second", &log}, onStatic{"static", &log};
    EventBus first, second;
    IEventBus& bus = first;  // through the interface, as callers hold it

    // An entry for a bus appears with its first subscription; until then Find answers null.
    EXPECT_EQ(EventBusDispatcher<Ev>::Find(&first), nullptr);
    bus.Post(Ev{});  // never subscribed: nothing, no entry made
    EXPECT_EQ(EventBusDispatcher<Ev>::Find(&first), nullptr);

    bus.Subscribe<Ev>({&onFirst, &Listener::OnPing<2>});
    second.Subscribe<Ev>({&onSecond, &Listener::OnPing<2>});
    // Three receivers for one event type, one per channel; a shared chain would show up as extra
    // entries in the log.
    StaticBus<Ev>::Subscribe({&onStatic, &Listener::OnPing<2>});

    Ev e;
    e.value = 5;
    bus.Post(e);
    EXPECT_EQ(log, (std::vector<std::string>{"first5"}));
    log.clear();
    second.Post(e);
    StaticBus<Ev>::Post(e);
    EXPECT_EQ(log, (std::vector<std::string>{"second5", "static5"}));

    // Unsubscribing everything keeps the entry with only the no-op handler.
    bus.Unsubscribe<Ev>({&onFirst, &Listener::OnPing<2>});
    // Must stop on failure, since the next line dereferences the result.
    ASSERT_NE(EventBusDispatcher<Ev>::Find(&first), nullptr);
    EXPECT_EQ(EventBusDispatcher<Ev>::Find(&first)->size(), 1u);
    log.clear();
    first.Post<Ev>();
    EXPECT_TRUE(log.empty());
    StaticBus<Ev>::Unsubscribe({&onStatic, &Listener::OnPing<2>});
}

// Handlers are found by the bus's address, and a later bus may be given the same address. An entry
// left behind would hand it the old bus's subscribers.
TEST(EventBus, ADestroyedBusLeavesNoEntryBehind) {
    using Ev = Ping<3>;
    std::vector<std::string> log;
    Listener l{"l", &log};
    const IReadOnlyEventBus* address = nullptr;
    {
        EventBus bus;
        // Outlives the bus on purpose: after the inner scope it serves only as a key for Find and
        // is not read through here.
        address = &bus;
        bus.Subscribe<Ev>({&l, &Listener::OnPing<3>});
        EXPECT_NE(EventBusDispatcher<Ev>::Find(address), nullptr);
    }
    EXPECT_EQ(EventBusDispatcher<Ev>::Find(address), nullptr);
}

TEST(EventBus, PostingAllocatesNothing) {
    using Ev = Ping<4>;
    struct Empty : IEvent {};
    // The two handlers share one counter, so the total covers the static channels and the bus
    // together.
    struct Counter {
        int calls = 0;
        void OnPing(const Ev&) { ++calls; }
        void OnEmpty(const Empty&) { ++calls; }
    };
    Counter counters[8];
    EventBus bus;
    for (auto& c : counters) {
        // Subscribing may allocate, so it is finished before the counting begins.
        StaticBus<Ev>::Subscribe({&c, &Counter::OnPing});
        StaticBus<Empty>::Subscribe({&c, &Counter::OnEmpty});
        bus.Subscribe<Ev>({&c, &Counter::OnPing});
    }
    Ev e;
    StaticBus<Empty>::Post();  // the shared empty instance exists from here on
    {
        // The inner scope limits the counting to the loop; the checks and unsubscribing below fall
        // outside it.
        TestSupport::AllocationCounter allocations;
        for (int i = 0; i < 10; ++i) {
            StaticBus<Ev>::Post(e);
            StaticBus<Empty>::Post();
            bus.Post(e);
        }
        EXPECT_EQ(allocations.count(), 0u);
    }
    for (auto& c : counters) {
        // One call from the Empty post before the counting, then ten rounds of three posts: 1 + 10
        // * 3 = 31.
        EXPECT_EQ(c.calls, 31);
        StaticBus<Ev>::Unsubscribe({&c, &Counter::OnPing});
        StaticBus<Empty>::Unsubscribe({&c, &Counter::OnEmpty});
    }
}

namespace {
struct Virtual : IEvent {};
// Has a virtual table and data of its own, so as the first base it pushes ListenerBase away from
// the start of the derived object.
struct Padding {
    virtual ~Padding() = default;
    long pad[3] = {1, 2, 3};
};
struct ListenerBase {
    virtual ~ListenerBase() = default;
    std::string who = "base";
    std::vector<std::string>* log = nullptr;
    virtual void OnVirtual(const Virtual&) { log->push_back(who + " in base"); }
    void OnPlain(const Virtual&) { log->push_back(who + " plain"); }
};
// The listener base sits at a non-zero offset, so calls need the adjusted receiver.
struct DerivedListener : Padding, ListenerBase {
    void OnVirtual(const Virtual&) override { log->push_back(who + " in derived"); }
};
}  // namespace

TEST(StaticBus, MemberHandlersReachTheRightObjectAndOverride) {
    std::vector<std::string> log;
    DerivedListener d;
    d.who = "d";
    d.log = &log;
    // The pointer names the base's function, but a call through it is still virtual and lands in
    // the override.
    StaticBus<Virtual>::Subscribe({&d, &ListenerBase::OnVirtual});
    StaticBus<Virtual>::Subscribe({&d, &DerivedListener::OnPlain});
    StaticBus<Virtual>::Post();
    EXPECT_EQ(log, (std::vector<std::string>{"d in derived", "d plain"}));
    StaticBus<Virtual>::Unsubscribe({&d, &ListenerBase::OnVirtual});
    // Subscribed through a DerivedListener pointer and removed through a ListenerBase pointer. The
    // two hold different addresses for the same object, so the match works only if the receiver is
    // converted to the function's class first.
    StaticBus<Virtual>::Unsubscribe({static_cast<ListenerBase*>(&d), &ListenerBase::OnPlain});
    EXPECT_EQ(StaticBus<Virtual>::chain().size(), 1u);
}

namespace {
struct Cull : IEvent {};
// Subscribes while it exists, like every gameplay component; may destroy another member at once.
class BusMember : public Engine::Component {
public:
    // Awake and OnDestroy must build the same pair of receiver and function, or the handler would
    // stay in the chain after the component is gone.
    void Awake() override { StaticBus<Cull>::Subscribe({this, &BusMember::StaticBus_Cull}); }
    void OnDestroy() override { StaticBus<Cull>::Unsubscribe({this, &BusMember::StaticBus_Cull}); }
    void StaticBus_Cull(const Cull&) {
        log->push_back(name);
        // The victim's OnDestroy runs inside this call, so it unsubscribes while the post is still
        // going through its chain.
        if (victim) Engine::Object::DestroyImmediate(victim);
    }
    std::string name;
    std::vector<std::string>* log = nullptr;
    Engine::SceneObject* victim = nullptr;
};
using StaticBusWithScene = TestSupport::EngineFixture;
}  // namespace

// The post in progress keeps its chain, but a receiver destroyed during it is not called.
TEST_F(StaticBusWithScene, AReceiverDestroyedDuringAPostIsSkipped) {
    std::vector<std::string> log;
    auto member = [&](const char* name) {
        auto* m = Engine::SceneObject::Create(name)->AddComponent<BusMember>();
        m->name = name;
        // Must be set before the first post: the handler writes through this pointer without
        // checking it.
        m->log = &log;
        return m;
    };
    // The order of creation is the order of the calls, so the victim is destroyed just before its
    // turn.
    BusMember* killer = member("killer");
    BusMember* victim = member("victim");
    member("after");
    killer->victim = victim->sceneObject();
    StaticBus<Cull>::Post();
    // This differs from a plain unsubscribe during a post, where the removed handler is still
    // called once: a destroyed receiver is passed over, and the one behind it is still reached.
    EXPECT_EQ(log, (std::vector<std::string>{"killer", "after"}));
    // The pointer refers to a destroyed object by now; the second post would otherwise destroy it
    // again.
    killer->victim = nullptr;
    log.clear();
    StaticBus<Cull>::Post();
    EXPECT_EQ(log, (std::vector<std::string>{"killer", "after"}));
}
