/*
 * Drives the worker thread of a device through start, pause, resume, restart and termination. The
 * scripted loop asks the worker for its next action and journals the number of each, while queued
 * tasks journal their names, so the order of entries shows what ran when. The worker runs beside
 * the test, so most tests wait for a journal or log line before they go on.
 */
#include <future>
#include <stdexcept>

#include "tests/jov/device/device_fixture.h"

namespace vorn::jov::test {
namespace {

using namespace std::chrono_literals;
using action_e = NestedEnumeratorInterface::action_e;

class DeviceWorker : public DeviceFixture {
protected:
    DeviceWorker() {
        device_->loop = [this] {
            // Terminate is journalled before the loop ends, which makes it the last entry of a
            // run.
            for (auto action = action_e::Enumerate; action != action_e::Terminate;) {
                action = worker_->get_next_action(2ms);
                journal_.Add(fmt::format("action {}", action));
            }
        };
    }
    void TearDown() override {
        // The loop uses journal_ through this, so the thread must end before the members are
        // destroyed. Once device_ has been given up, worker_ may dangle and is left alone.
        if (device_) {
            worker_->terminate();
        }
    }

    void queue(const char* name) {
        // Only the pointer is kept, so name must outlive the task; the tests pass literals.
        device_->get_task_queue().add_task([this, name] { journal_.Add(name); });
    }

    telk::test::Journal journal_;
    std::shared_ptr<ScriptedDevice> device_ = make_device();
    DeviceThreadInterface* const worker_ = device_->get_device_thread();
};

TEST_F(DeviceWorker, RunsTheQueuedTasksFirstAndSurvivesOneThatThrows) {
    device_->get_task_queue().add_task([] { throw std::runtime_error("broken"); });
    queue("task");
    worker_->start(device_);
    worker_->start(device_);

    ASSERT_TRUE(journal_.WaitFor("action 1"));
    EXPECT_EQ(journal_.All().front(), "task");
    EXPECT_TRUE(log_->Has(
        fmt::format("critical [ne_Unknown_{}]: get_next_action: Task failed due to unhandled C++ exception: broken",
                    device_->get_device_number())));
    EXPECT_TRUE(log_->Has("Device thread is already running [1]"));
}

TEST_F(DeviceWorker, HoldsTasksBackFromPauseToResume) {
    worker_->start(device_);
    worker_->pause();
    EXPECT_EQ(journal_.Count("action 3"), 1U);

    queue("task");
    // Emptied after the task was queued, so the two turns awaited next are ones that could have
    // run it.
    journal_.Take();
    ASSERT_TRUE(journal_.WaitFor("action 2", 2));
    EXPECT_FALSE(journal_.Has("task"));
    worker_->resume();
    EXPECT_TRUE(journal_.WaitFor("task"));

    worker_->resume();
    EXPECT_TRUE(log_->Has("Unexpected state when resuming enumeration [1]"));
}

TEST_F(DeviceWorker, DropsItsTasksAtTerminationAndCanRestart) {
    worker_->restart();
    EXPECT_TRUE(log_->Has("device object is gone"));
    // Tasks are dropped in two situations: here with no thread running, and further down while the
    // thread is paused.
    queue("dropped");
    worker_->terminate();
    worker_->start(device_);
    worker_->pause();
    queue("dropped");
    worker_->terminate();
    EXPECT_EQ(journal_.All().back(), "action 0");

    queue("kept");
    worker_->restart();
    EXPECT_TRUE(journal_.WaitFor("kept"));
    EXPECT_FALSE(journal_.Has("dropped"));
}

TEST_F(DeviceWorker, TerminationReleasesAPauseThatWaitsForALongTask) {
    device_->get_task_queue().add_task([this] { device_->create_dfu_interface(); });
    worker_->start(device_);
    auto pause = std::async(std::launch::async, [this] { worker_->pause(); });
    // The pause must already be waiting, or termination would have nothing to release.
    ASSERT_TRUE(log_->WaitFor("waiting for nested enumeration state 2"));

    worker_->terminate();
    pause.get();
    EXPECT_TRUE(log_->Has("somebody is waiting for another state (2), cancelling wait"));
}

TEST_F(DeviceWorker, EndsInOrderWhateverItsLoopThrows) {
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[] { throw jov_exception(result_e::DeviceIsInRecovery, "x"); }, "[Headset 40] is in recovery"},
        {[] { throw jov_exception(result_e::IoError, "x"); }, "unhandled JOV exception: error IoError, message: x"},
        {[] { throw std::runtime_error("x"); }, "unhandled C++ exception: x"},
        {[] { throw 1; }, "Enumeration thread terminated"},
    };
    for (const auto& [loop, line] : cases) {
        // Otherwise a line from an earlier case could satisfy the check.
        log_->Take();
        device_->loop = loop;
        worker_->start(device_);
        worker_->terminate();
        EXPECT_TRUE(log_->Has(line)) << line;
    }
}

TEST_F(DeviceWorker, CanHoldTheLastReferenceToItsDevice) {
    std::promise<void> released;
    // The loop holds the thread until the test has let go of its reference, so that the thread's
    // own is the last. The shared future makes the lambda copyable, as std::function requires.
    device_->loop = [may_end = released.get_future().share()] { may_end.wait(); };
    const auto number = device_->get_device_number();
    const std::weak_ptr<DeviceIOBroker> broker = device_->get_device_io_broker();
    worker_->start(device_);
    device_.reset();
    released.set_value();

    EXPECT_TRUE(log_->WaitFor(fmt::format(
        "[ne_Unknown_{}]: DeviceThreadWithNestedEnumerator::terminate: Enumeration thread terminated", number)));
    EXPECT_TRUE(broker.expired());
}

}  // namespace
}  // namespace vorn::jov::test
