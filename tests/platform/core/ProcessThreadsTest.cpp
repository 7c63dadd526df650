#include "ProcessThreads.h"

#include "WaitBounds.h"

#include <QThread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <pthread.h>
#include <thread>

namespace
{

using morvallin::test::kStepBound;

// QThread::wait returns once the thread's function has, while the thread may still be on its way out: the
// wait for no other thread sees it end, every time.
TEST(ProcessThreadsTest, AQtThreadJoinedIsAwaitedUntilItHasEnded)
{
    for (int run = 0; run < 100; ++run) {
        const std::unique_ptr<QThread> thread(QThread::create([] {}));
        thread->start();
        ASSERT_TRUE(thread->wait());
        ASSERT_TRUE(TProcessThreads::AwaitNoOthers(kStepBound)) << run;
        ASSERT_TRUE(TProcessThreads::OtherNames().empty()) << run;
    }
}

// A thread that runs on is named, and the wait gives up on it at its bound.
TEST(ProcessThreadsTest, AThreadRunningOnOutlastsTheWaitAndIsNamed)
{
    std::atomic<bool> named {false};
    std::atomic<bool> release {false};
    std::thread worker([&] {
        pthread_setname_np(pthread_self(), "runs on");
        named = true;
        while (!release)
            std::this_thread::yield();
    });
    while (!named)
        std::this_thread::yield();
    EXPECT_FALSE(TProcessThreads::AwaitNoOthers(std::chrono::milliseconds(50)));
    EXPECT_THAT(TProcessThreads::OtherNames(), ::testing::ElementsAre("runs on"));
    release = true;
    worker.join();
    EXPECT_TRUE(TProcessThreads::OtherNames().empty());
}

} // namespace
