#include "engine/core/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using engine::MainThreadQueue;

namespace {

// Real threads post while the engine thread drains: run under the tsan preset to check the locking.
TEST(MainThreadQueueTest, EveryFunctionPostedFromOtherThreadsRunsOnceOnTheDrainingThread) {
    MainThreadQueue queue;
    constexpr int kThreads = 4, kPerThread = 2000;
    std::atomic<bool> go{false};
    int ran = 0;  // touched only by the draining thread
    const auto mainId = std::this_thread::get_id();
    bool allOnMain = true;
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kPerThread; ++i) {
                queue.post([&] {
                    ++ran;
                    allOnMain = allOnMain && std::this_thread::get_id() == mainId;
                });
            }
        });
    }
    go = true;
    std::size_t total = 0;
    while (total < std::size_t(kThreads * kPerThread)) total += queue.runPending();
    for (auto& t : posters) t.join();
    total += queue.runPending();
    EXPECT_EQ(total, std::size_t(kThreads * kPerThread));
    EXPECT_EQ(ran, kThreads * kPerThread);
    EXPECT_TRUE(allOnMain);
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST(MainThreadQueueTest, RunsInPostingOrderAndClearDropsPending) {
    MainThreadQueue queue;
    std::vector<int> order;
    for (int i = 0; i < 3; ++i) queue.post([&order, i] { order.push_back(i); });
    queue.post(nullptr);  // ignored
    EXPECT_EQ(queue.runPending(), 3u);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    queue.post([&] { order.push_back(9); });
    queue.clear();
    EXPECT_EQ(queue.runPending(), 0u);
}

}  // namespace
