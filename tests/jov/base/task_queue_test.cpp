#include <future>
#include <thread>

#include <gmock/gmock.h>

#include "jov/base/deferred_call.h"
#include "jov/base/task_queue.h"
#include "jov/base/thread.h"
#include "tests/support/Journal.h"

namespace vorn::jov::test {
namespace {

using namespace std::chrono_literals;
using std::chrono::steady_clock;
using testing::ElementsAre;

constexpr std::chrono::milliseconds kForever = 24h;

class TaskQueueTest : public testing::Test {
protected:
    TaskQueue::task_t note(const std::string& line) {
        return [this, line] { journal.Add(line); };
    }

    // Runs what is ready and returns what it noted.
    telk::test::Journal::Lines drain() {
        while (const auto task = queue.get_next_task(0ms)) {
            task();
        }
        return journal.Take();
    }

    void start(thread& worker) {
        worker.run([this] {
            while (const auto task = queue.get_next_task()) {
                task();
            }
        });
    }

    telk::test::Journal journal;
    TaskQueue queue;
};

TEST_F(TaskQueueTest, TheTokenHandsOutAHoldOnItsMutexThatLastsAsLongAsItsLock) {
    const auto token = queue.get_sync_token();
    const auto takenElsewhere = [&] {
        return std::async(std::launch::async,
                          [&] {
                              const bool taken = token->mutex().try_lock();
                              if (taken) {
                                  token->mutex().unlock();
                              }
                              return taken;
                          })
            .get();
    };
    {
        SyncToken::lock_t lock(token->acquire_lock());
        EXPECT_FALSE(takenElsewhere());
        lock.unlock();
        EXPECT_TRUE(takenElsewhere());
        lock.lock();
        EXPECT_FALSE(takenElsewhere());
    }
    EXPECT_TRUE(takenElsewhere());
}

TEST_F(TaskQueueTest, ImmediateTasksGoInOrderBeforeOverdueOnesWhichGoByDueTime) {
    queue.add_delayed_task(note("due"), 0ms);
    queue.add_delayed_task(note("not yet"), kForever);
    queue.add_delayed_task(note("overdue"), -kForever);
    queue.add_task(note("a"));
    queue.add_task(nullptr);
    queue.add_task(note("b"));

    EXPECT_THAT(drain(), ElementsAre("a", "b", "overdue", "due"));
    EXPECT_FALSE(queue.get_next_task(2ms));
}

TEST_F(TaskQueueTest, AStopHoldsTasksBackAndAResetDropsThem) {
    const auto token = queue.get_sync_token();
    queue.add_task(note("kept"));
    token->request_stop();
    EXPECT_FALSE(queue.get_next_task());
    token->reset();
    EXPECT_THAT(drain(), ElementsAre("kept"));

    queue.add_task(note("dropped"));
    const auto delayed = queue.add_delayed_task(note("dropped"), 0ms);
    token->request_stop();
    queue.reset();
    queue.add_task(note("new"));
    EXPECT_FALSE(delayed.still_in_queue());
    EXPECT_THAT(drain(), ElementsAre("new"));
}

TEST_F(TaskQueueTest, ATaskCanBeCancelledOnceAndOnlyBeforeItIsHandedOut) {
    auto cancelled = queue.add_delayed_task(note("cancelled"), 0ms);
    auto run = queue.add_delayed_task(note("run"), 0ms);
    EXPECT_TRUE(cancelled.still_in_queue());
    EXPECT_TRUE(cancelled.signal_stop());
    EXPECT_FALSE(cancelled.signal_stop());
    EXPECT_FALSE(cancelled.still_in_queue());

    EXPECT_THAT(drain(), ElementsAre("run"));
    EXPECT_FALSE(run.still_in_queue());
    EXPECT_FALSE(run.signal_stop());
}

TEST_F(TaskQueueTest, ARecurringTaskComesOncePerPeriodUntilItIsCancelled) {
    const auto start = steady_clock::now();
    auto token = queue.add_recurring_task(note("tick"), 3ms);
    for (int i = 0; i < 3; ++i) {
        queue.get_next_task()();
    }
    EXPECT_GE(steady_clock::now() - start, 6ms);
    EXPECT_TRUE(token.signal_stop());
    EXPECT_FALSE(queue.get_next_task(10ms));
    EXPECT_EQ(journal.Take().size(), 3U);
}

TEST_F(TaskQueueTest, MissedPeriodsAreNotMadeUp) {
    const auto token = queue.add_delayed_recurring_task(note("tick"), -3 * kForever, kForever);
    EXPECT_THAT(drain(), ElementsAre("tick"));
    EXPECT_TRUE(token.still_in_queue());
}

TEST_F(TaskQueueTest, RemovalByPredicateKeepsTheOrderOfTheRest) {
    queue.add_delayed_recurring_task(note("removed"), -9h, kForever);
    queue.add_delayed_task(note("c"), -1h);
    queue.add_delayed_task(note("a"), -3h);
    queue.add_delayed_task(note("b"), -2h);
    const auto is_recurring = [](const TaskQueue::DelayedTask& task) { return task.period.has_value(); };

    EXPECT_TRUE(queue.check_delayed_task_removal(is_recurring));
    EXPECT_FALSE(queue.check_delayed_task_removal(is_recurring));
    EXPECT_THAT(drain(), ElementsAre("a", "b", "c"));
}

TEST_F(TaskQueueTest, WhatADroppedTaskHoldsMayUseTheQueueAsItGoes) {
    const auto task_with_farewell = [this](const char* line) {
        return [held = std::make_shared<deferred_call>([this, line] { queue.add_task(note(line)); })] {};
    };
    queue.add_task(task_with_farewell("reset"));
    queue.reset();
    queue.add_delayed_task(task_with_farewell("removed"), kForever);
    queue.check_delayed_task_removal([](const auto&) { return true; });
    queue.add_delayed_task(task_with_farewell("cancelled"), kForever).signal_stop();

    EXPECT_THAT(drain(), ElementsAre("reset", "removed", "cancelled"));
}

TEST_F(TaskQueueTest, ASleepingWorkerHearsOfEveryNewTaskThoughOthersWaitOnItsToken) {
    thread worker("consumer", queue.get_sync_token());
    start(worker);
    auto bystander = std::async(std::launch::async, [&] { return worker.need_to_stop(kForever); });
    queue.add_delayed_task(note("distant"), kForever);

    for (size_t round = 1; round <= 20 && !HasFailure(); ++round) {
        queue.add_task(note("immediate"));
        EXPECT_TRUE(journal.WaitFor("immediate", round));
        queue.add_delayed_task(note("delayed"), 3ms);
        EXPECT_TRUE(journal.WaitFor("delayed", round));
    }
    worker.sync();
    EXPECT_TRUE(bystander.get());
}

TEST_F(TaskQueueTest, ATaskThatRacesWithItsCancellationEitherRunsOrIsCancelled) {
    constexpr size_t kTasks = 2000;
    thread worker("consumer", queue.get_sync_token());
    start(worker);

    size_t cancelled = 0;
    for (size_t i = 0; i < kTasks; ++i) {
        auto token = queue.add_delayed_task(note("ran"), 0ms);
        std::this_thread::yield();
        cancelled += token.signal_stop() ? 1 : 0;
    }
    queue.add_task(note("last"));
    ASSERT_TRUE(journal.WaitFor("last"));
    EXPECT_EQ(journal.Count("ran") + cancelled, kTasks);
}

}  // namespace
}  // namespace vorn::jov::test
