/*
 * Checks in which order, on which thread and at what moment queued tasks run. Tasks write into the
 * fixture's journal, so the tests can compare the recorded order with the expected one. Where the
 * queue must fill before anything runs, a test holds a CTaskLock, which keeps the tasks back until
 * its scope ends.
 */
#include <thread>

#include <gmock/gmock.h>

#include "sdk/executor/TaskExecutor.h"
#include "sdk/executor/TaskLock.h"
#include "tests/support/Journal.h"

namespace telk::callcontrol::sdk {
namespace {

using testing::ElementsAre;

class TaskExecutor : public testing::Test {
protected:
    void TearDown() override { Release(); }

    // Some tests release early; the null check then lets the call from TearDown do nothing.
    void Release() {
        if (executor) {
            executor->DestroyInstance();
            executor.reset();
        }
    }

    CTaskExecutor::Task Note(const std::string& text) {
        return [this, text] { ran.Add(text); };
    }

    // Declared before the executor and so destroyed after it, because queued tasks still write
    // here.
    test::Journal ran;
    std::shared_ptr<CTaskExecutor> executor = CTaskExecutor::CreateInstance();
};

TEST_F(TaskExecutor, OnlyAnInlineTaskFromATaskRunsTheQueueOnTheSpot) {
    CTaskExecutor::AddTask(
        [&] {
            EXPECT_TRUE(CTaskExecutor::IsExecutorThread());
            CTaskExecutor::AddTask(Note("earlier"), false);
            ran.Add("queued");
            // Inside a task this runs before AddTask returns, but behind what was already queued:
            // "earlier", "inline", then "returned".
            CTaskExecutor::AddTask(Note("inline"), true);
            CTaskExecutor::AddTask(Note("later"), false);
            ran.Add("returned");
        },
        true);

    ASSERT_TRUE(ran.WaitFor("later"));
    EXPECT_THAT(ran.All(), ElementsAre("queued", "earlier", "inline", "returned", "later"));
    EXPECT_FALSE(CTaskExecutor::IsExecutorThread());
}

TEST_F(TaskExecutor, TheLastCopyRunsWhatIsQueuedAndWhatThatQueuesButDropsAnEmptyTask) {
    {
        const CTaskLock holdBack;
        auto* raw = executor.get();
        // Captures a plain pointer, since a shared copy held by the queue would keep Release from
        // dropping the last one. When this runs, "first" is already queued, so "second" follows
        // it.
        executor->AddTaskToQueue([=, this] { raw->AddTaskToQueue(Note("second"), false); }, false);
        executor->AddTaskToQueue({}, false);
        executor->AddTaskToQueue(Note("first"), false);
    }
    Release();
    EXPECT_THAT(ran.All(), ElementsAre("first", "second"));
}

TEST_F(TaskExecutor, AfterDestroyInstanceOnlyAKeptCopyTakesTasks) {
    executor->DestroyInstance();
    CTaskExecutor::AddTask(Note("dropped"), false);
    // Runs while Release drops the last copy, on a thread that does not count as the executor's,
    // hence "kept".
    executor->AddTaskToQueue([&] { ran.Add(CTaskExecutor::IsExecutorThread() ? "process's" : "kept"); }, false);
    Release();
    EXPECT_THAT(ran.All(), ElementsAre("kept"));
}

TEST_F(TaskExecutor, ATaskMayReleaseTheLastCopy) {
    {
        const CTaskLock holdBack;
        CTaskExecutor::AddTask([&] { Release(); }, false);
        CTaskExecutor::AddTask(Note("still runs"), false);
    }
    EXPECT_TRUE(ran.WaitFor("still runs"));
}

TEST_F(TaskExecutor, AnInlineTaskFromAHostThreadThatHoldsTheLockRunsOnTheTaskThreadAfterIt) {
    const auto host = std::this_thread::get_id();
    {
        const CTaskLock lock;
        CTaskExecutor::AddTask(Note("earlier"), false);
        executor->AddTaskToQueue([&] { ran.Add(std::this_thread::get_id() == host ? "on the host" : "inline"); }, true);
        ran.Add("lock released");
    }
    ASSERT_TRUE(test::Eventually([&] { return ran.All().size() >= 3; }));
    EXPECT_THAT(ran.All(), ElementsAre("lock released", "earlier", "inline"));
}

TEST_F(TaskExecutor, ATeardownTaskFromAnyThreadThatHoldsTheLockRunsTheQueueOnTheSpot) {
    const CTaskLock lock;
    CTaskExecutor::AddTask(Note("earlier"), false);
    executor->AddTeardownTask(Note("teardown"));
    // Read without a wait and with the lock still held: both tasks ran before AddTeardownTask
    // returned.
    EXPECT_THAT(ran.All(), ElementsAre("earlier", "teardown"));
}

TEST_F(TaskExecutor, DeferredActionsWaitForTheOutermostHold) {
    {
        const CTaskLock outer;
        {
            const CTaskLock inner;
            // This action runs first and registers another, which joins the end of the list,
            // behind "deferred".
            CTaskLock::WhenUnwound([&] { CTaskLock::WhenUnwound(Note("deferred again")); });
            CTaskLock::WhenUnwound(Note("deferred"));
        }
        ran.Add("inner ended");
    }
    EXPECT_THAT(ran.All(), ElementsAre("inner ended", "deferred", "deferred again"));
    EXPECT_FALSE(CTaskLock::IsHeld());
}

TEST_F(TaskExecutor, ACallOnAnObjectThatHasGoneDoesNothing) {
    auto kept = std::make_shared<std::string>("kept");
    {
        const CTaskLock holdBack;
        // Declared after the lock, so the string dies before the lock is released and the tasks
        // can run.
        const auto gone = std::make_shared<std::string>("gone");
        for (const auto& target : {gone, kept}) {
            AddTaskFor(std::weak_ptr(target), [&](const std::string& text) { ran.Add(text); });
        }
    }
    Release();
    EXPECT_THAT(ran.All(), ElementsAre("kept"));
}

}  // namespace
}  // namespace telk::callcontrol::sdk
