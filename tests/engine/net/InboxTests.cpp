/*
 * Checks the bounds on the queue of incoming items and the limiter that thins out repeated log
 * lines. The inbox is filled and drained in one long sequence, so each expectation depends on the
 * pushes and takes before it. The limiter is given its times by the test, so nothing waits.
 */
#include <gtest/gtest.h>
#include "engine/net/Inbox.h"
#include "engine/net/LogLimiter.h"

namespace Engine::Net {
namespace {

Incoming Event(std::size_t weight) {
    Incoming item(Incoming::Kind::Event);
    item.weight = weight;
    return item;
}

TEST(InboxTests, EventsStopAtTheBoundsWhileConnectionEventsAndLogLinesAlwaysGetIn) {
    int wakes = 0;
    Inbox inbox({3, 100}, [&] { ++wakes; });
    for (std::size_t w : {10, 20, 30}) {
        Incoming e = Event(w);
        EXPECT_TRUE(inbox.PushEvent(e));
    }
    Incoming fourth = Event(1);
    EXPECT_FALSE(inbox.PushEvent(fourth)) << "three events wait";
    inbox.Push(Incoming(Incoming::Kind::Log));
    EXPECT_EQ(wakes, 1) << "one drain for the burst";

    bool more = false;
    auto first = inbox.Take(2, 1000, more);
    EXPECT_EQ(first.size(), 2u);
    EXPECT_TRUE(more);
    Incoming heavy = Event(90);
    EXPECT_FALSE(inbox.PushEvent(heavy)) << "30 + 90 weighs more than 100";
    // The 30 still waiting plus 70 make exactly 100, which the bound allows.
    Incoming light = Event(70);
    EXPECT_TRUE(inbox.PushEvent(light));

    // A frame's share stops at its weight, but always takes one item.
    auto second = inbox.Take(10, 50, more);
    ASSERT_EQ(second.size(), 2u);  // the event of 30 and the log line; the next event would pass 50
    EXPECT_EQ(second[1].kind, Incoming::Kind::Log);
    EXPECT_TRUE(more);
    // 70 exceeds a share of 1, yet the item is taken; otherwise it would block the queue for good.
    auto third = inbox.Take(10, 1, more);
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0].weight, 70u);
    EXPECT_FALSE(more);
    Incoming again = Event(200);
    EXPECT_TRUE(inbox.PushEvent(again)) << "an event heavier than the bound goes when nothing waits";
    // One more wake for everything since the first burst, though two more events got in.
    EXPECT_EQ(wakes, 2);
}

TEST(LogLimiterTests, OneLineAnIntervalSayingHowManyWereLeftOut) {
    LogLimiter limiter(std::chrono::seconds(60));
    LogLimiter::Clock::time_point t0{};
    using std::chrono::seconds;
    EXPECT_TRUE(limiter.Allow(t0));
    EXPECT_EQ(limiter.LeftOutNote(), "");
    EXPECT_FALSE(limiter.Allow(t0 + seconds(1)));
    EXPECT_FALSE(limiter.Allow(t0 + seconds(59)));
    // The interval runs from the last line let through, so 60 s is allowed and 61 s falls in the
    // interval begun there.
    EXPECT_TRUE(limiter.Allow(t0 + seconds(60)));
    EXPECT_EQ(limiter.LeftOutNote(), " (2 more like it left out of the log)");
    EXPECT_FALSE(limiter.Allow(t0 + seconds(61)));
}

}  // namespace
}  // namespace Engine::Net
