#include "engine/core/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/base/Log.h"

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

// A host thread flooding a stalled engine: the queue stops at its cap, says so once, keeps
// what came first, and takes posts again (and would say so again) once it has run.
TEST(MainThreadQueueTest, PostsPastTheCapAreDroppedWithOneLogLine) {
    engine::Log::setEchoToStderr(false);
    engine::Log::clear();
    MainThreadQueue queue;
    std::size_t ran = 0;
    std::size_t accepted = 0;
    for (std::size_t i = 0; i < MainThreadQueue::kMaxPending + 500; ++i)
        accepted += queue.post([&] { ++ran; });
    EXPECT_EQ(accepted, MainThreadQueue::kMaxPending);
    EXPECT_EQ(queue.pendingCount(), MainThreadQueue::kMaxPending);
    ASSERT_EQ(engine::Log::lines().size(), 1u);
    EXPECT_NE(engine::Log::lines()[0].find("dropping"), std::string::npos);

    EXPECT_EQ(queue.runPending(), MainThreadQueue::kMaxPending);
    EXPECT_EQ(ran, MainThreadQueue::kMaxPending);
    EXPECT_TRUE(queue.post([&] { ++ran; }));
    for (std::size_t i = 0; i < MainThreadQueue::kMaxPending; ++i) queue.post([] {});
    EXPECT_EQ(engine::Log::lines().size(), 2u);
    engine::Log::setEchoToStderr(true);
}

// A few large posts fill the queue by their bytes long before its count: the one past the
// byte cap is dropped (said once), and the queue takes posts again once it has run.
TEST(MainThreadQueueTest, PostsPastTheByteCapAreDropped) {
    engine::Log::setEchoToStderr(false);
    engine::Log::clear();
    MainThreadQueue queue;
    constexpr std::size_t kBig = MainThreadQueue::kMaxPendingBytes / 4;
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(queue.post([] {}, kBig));
    EXPECT_EQ(queue.pendingBytes(), 4 * kBig);
    EXPECT_FALSE(queue.post([] {}, 1));
    EXPECT_FALSE(queue.post([] {}, MainThreadQueue::kMaxPendingBytes * 2));
    EXPECT_TRUE(queue.post([] {}));  // carries nothing: still fits
    EXPECT_EQ(engine::Log::lines().size(), 1u);
    EXPECT_EQ(queue.runPending(), 5u);
    EXPECT_EQ(queue.pendingBytes(), 0u);
    EXPECT_TRUE(queue.post([] {}, kBig));
    engine::Log::setEchoToStderr(true);
}

}  // namespace
