#include <atomic>
#include <future>
#include <stdexcept>

#include <gmock/gmock.h>

#include "jov/base/task_queue.h"
#include "jov/base/thread.h"
#include "tests/support/Journal.h"

namespace vorn::jov::test {
namespace {

using namespace std::chrono_literals;
using telk::test::Eventually;
using telk::test::Journal;
using testing::ElementsAre;

constexpr auto kStarted = thread::error_code::Started;
constexpr std::chrono::milliseconds kForever = 24h;

TEST(Thread, RunsOneFunctionAtATimeAndCanRunAgainUnderANewName) {
    Journal journal;
    thread worker("first");
    const auto sleep_until_stopped = [&] {
        EXPECT_TRUE(worker.need_to_stop(kForever));
        journal.Add(thread::get_this_thread_name());
    };
    EXPECT_FALSE(worker.is_running());
    EXPECT_TRUE(worker.need_to_stop());

    EXPECT_EQ(worker.run(sleep_until_stopped), kStarted);
    EXPECT_EQ(worker.run([&] { journal.Add("intruder"); }), thread::error_code::AlreadyRunning);
    worker.request_stop();
    EXPECT_TRUE(worker.is_running());

    EXPECT_EQ(worker.run(sleep_until_stopped, "second"), kStarted);
    EXPECT_FALSE(worker.need_to_stop(2ms));
    worker.sync();

    EXPECT_FALSE(worker.is_running());
    EXPECT_THAT(journal.All(), ElementsAre("first", "second"));
    EXPECT_EQ(thread::get_this_thread_name(), "");
}

TEST(Thread, AnExceptionEndsOnlyTheWorker) {
    thread worker("failing");
    EXPECT_EQ(worker.run([] { throw std::runtime_error("standard"); }), kStarted);
    EXPECT_TRUE(worker.need_to_stop(kForever));
    EXPECT_TRUE(worker.is_running());

    EXPECT_EQ(worker.run([] { throw 7; }), kStarted);
    EXPECT_TRUE(worker.need_to_stop(kForever));
}

TEST(Thread, DestructionWakesAWorkerThatWaitsOnItsQueue) {
    TaskQueue queue;
    bool ended = false;
    {
        thread worker("queue", queue.get_sync_token());
        worker.run([&] { ended = !queue.get_next_task(); });
    }
    EXPECT_TRUE(ended);
}

TEST(Thread, EveryJoinerWaitsForTheFunctionAndNoneSetsTheStopFlag) {
    const auto token = std::make_shared<SyncToken>();
    thread worker("joined", token);
    std::promise<void> release;
    std::atomic<bool> ended = false;
    worker.run([&] {
        release.get_future().wait();
        ended = true;
    });
    const auto join = [&] {
        worker.join();
        return ended.load();
    };
    auto first = std::async(std::launch::async, join);
    auto second = std::async(std::launch::async, join);
    EXPECT_TRUE(worker.need_to_stop(kForever));
    release.set_value();

    EXPECT_TRUE(first.get());
    EXPECT_TRUE(second.get());
    EXPECT_FALSE(token->stop_requested());
}

TEST(Thread, AWorkerThatStopsItselfWhileBeingJoinedDoesNotDeadlock) {
    thread worker("both");
    worker.run([&] {
        worker.need_to_stop(kForever);
        worker.sync();
        EXPECT_EQ(worker.run([] {}), thread::error_code::AlreadyRunning);
    });
    worker.sync();
    EXPECT_FALSE(worker.is_running());
}

TEST(Thread, MayBeDestroyedByItsOwnFunction) {
    Journal journal;
    const auto token = std::make_shared<SyncToken>();
    auto worker = std::make_unique<thread>("a name too long to be stored in place", token);
    std::promise<void> started;
    worker->run([&] {
        started.get_future().wait();
        worker.reset();
        journal.Add(thread::get_this_thread_name());
    });
    started.set_value();

    EXPECT_TRUE(journal.WaitFor("a name too long to be stored in place"));
    EXPECT_TRUE(token->stop_requested());
    EXPECT_TRUE(Eventually([&] { return token.use_count() == 1; }));
}

TEST(Thread, MayBeOwnedByItsOwnFunction) {
    const auto token = std::make_shared<SyncToken>();
    auto worker = std::make_shared<thread>("owned", token);
    worker->run([worker] { worker->need_to_stop(kForever); });
    worker.reset();
    token->request_stop();

    EXPECT_TRUE(Eventually([&] { return token.use_count() == 1; }));
}

TEST(Thread, TheEndOfAWorkerThatWasLetGoDoesNotStopItsSuccessor) {
    thread worker("twice");
    std::promise<void> release;
    std::promise<void> gone;
    worker.run([&] {
        gone.set_value_at_thread_exit();
        worker.join();
        release.get_future().wait();
    });
    ASSERT_TRUE(Eventually([&] { return !worker.is_running(); }));
    EXPECT_EQ(worker.run([&] { worker.need_to_stop(kForever); }), kStarted);

    release.set_value();
    gone.get_future().wait();
    EXPECT_FALSE(worker.need_to_stop());
    worker.sync();
}

}  // namespace
}  // namespace vorn::jov::test
