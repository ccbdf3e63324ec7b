/*
 * Checks when a delayed action runs, that cancelling or destroying its timer stops one still
 * pending, and what holds once the action is under way. The actions leave their marks in a Journal
 * or in local flags, which the tests wait for and compare.
 */
#include <atomic>
#include <future>
#include <memory>

#include "busylight/DelayedAction.h"
#include "tests/support/Journal.h"

namespace telk::test {
namespace {

constexpr int kAnHourMs = 3'600'000;

TEST(DelayedAction, RunsAtOnceWithoutADelay) {
    Journal journal;
    const DelayedAction none(0, [&] { journal.Add("ran"); });
    const DelayedAction negative(-5, [&] { journal.Add("ran"); });
    EXPECT_TRUE(journal.WaitFor("ran", 2));
}

TEST(DelayedAction, NeverRunsOnceCancelledOrDestroyed) {
    const auto action = [] { ADD_FAILURE(); };
    const DelayedAction destroyed(kAnHourMs, action);
    DelayedAction cancelled(kAnHourMs, action);
    cancelled.CancelAction();
    cancelled.CancelAndWait();
    cancelled.CancelAction();
}

TEST(DelayedAction, ARunningActionSurvivesTheObject) {
    const auto journal = std::make_shared<Journal>();
    std::promise<void> destroyed;
    auto timer = std::make_unique<DelayedAction>(0, [journal, wait = destroyed.get_future().share()] {
        journal->Add("started");
        wait.wait();
        journal->Add("completed");
    });
    ASSERT_TRUE(journal->WaitFor("started"));
    timer.reset();
    destroyed.set_value();
    // The closure owns a share of the journal, so a count back at one shows that the finished
    // action has been released too.
    EXPECT_TRUE(Eventually([&] { return journal.use_count() == 1; }));
    EXPECT_TRUE(journal->Has("completed"));
}

TEST(DelayedAction, CancelAndWaitLeavesNoActionRunning) {
    for (int round = 0; round < 200; ++round) {
        std::atomic<bool> started = false;
        bool completed = false;
        DelayedAction timer(0, [&] {
            started = true;
            std::this_thread::yield();
            completed = true;
        });
        // Even rounds cancel an action that has begun; odd rounds cancel at once and may come
        // before the start, in which case both flags stay false.
        while (round % 2 == 0 && !started) {
            std::this_thread::yield();
        }
        timer.CancelAndWait();
        ASSERT_EQ(completed, started);
    }
}

}  // namespace
}  // namespace telk::test
