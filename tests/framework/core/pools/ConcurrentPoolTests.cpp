// The concurrent pool variant used from several threads at once.
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#include "framework/core/pools/ObjectPool.h"

using namespace KilnFramework::Runtime;

namespace {
struct SharedItem {
    int uses = 0;
};
}  // namespace

// Every element made is counted, every element given back is idle again, and none is lost: a
// thread holds at most two at a time, so no more than two per thread are ever made.
TEST(ConcurrentPool, CountsStayExactUnderSimultaneousGetAndRelease) {
    std::mutex madeLock;
    std::vector<std::unique_ptr<SharedItem>> made;
    ObjectPool<SharedItem> pool(
        [&] {
            std::lock_guard lock(madeLock);
            made.push_back(std::make_unique<SharedItem>());
            return made.back().get();
        },
        nullptr, nullptr, true);
    constexpr int kThreads = 4, kRounds = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                SharedItem* a = pool.Get();
                SharedItem* b = pool.Get();
                ++a->uses;
                ++b->uses;
                pool.Release(a);
                pool.Release(b);
            }
        });
    for (auto& t : threads) t.join();
    int uses = 0;
    for (auto& item : made) uses += item->uses;
    EXPECT_EQ(uses, kThreads * kRounds * 2);
    EXPECT_LE(made.size(), static_cast<size_t>(kThreads * 2));
    EXPECT_EQ(pool.CountAll(), static_cast<int>(made.size()));
    EXPECT_EQ(pool.CountInactive(), pool.CountAll());
    EXPECT_EQ(pool.CountActive(), 0);
}
