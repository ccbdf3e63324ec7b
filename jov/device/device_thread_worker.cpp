// The side of a device's worker that runs on the worker.

#include <algorithm>
#include <exception>

#include "jov/base/deferred_call.h"
#include "jov/base/exception.h"
#include "jov/base/format_logger.h"
#include "jov/device/cdevice.h"
#include "jov/device/device_thread.h"
#include "jov/tables/formatters.h"
#include "util/Mutex.h"

namespace vorn::jov {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Only logs; the thread ends the same way for each code. The four named results are ordinary ends
// and go to info, anything else to critical.
void log_end_of_enumeration(const std::string& product, const jov_exception& error) {
    switch (error.code()) {
        case result_e::DeviceIsInRecovery:
            format_logger.info("nested_thread_function: device [{}] is in recovery, stop nested enumeration: {}",
                               product, error.message());
            break;
        case result_e::DeviceIsInChargingOnly:
            format_logger.info(
                "nested_thread_function: device [{}] is in charging only mode, stop nested enumeration: {}", product,
                error.message());
            break;
        case result_e::DeviceRemoved:
            format_logger.info(
                "nested_thread_function: device [{}] removed, stop nested enumeration and remove nested device: {}",
                product, error.message());
            break;
        case result_e::DeviceIsInaccessible:
            format_logger.info("nested_thread_function: device [{}] is inaccessible, stop nested enumeration: {}",
                               product, error.message());
            break;
        default:
            format_logger.critical(
                "nested_thread_function: nested enumeration terminated for device [{}] due to unhandled JOV exception: error {}, message: {}",
                product, error.code(), error.message());
    }
}

}  // namespace

// Confirms Running to start(), empties the task queue, then hands the thread to the device's
// enumeration. An exception caught here ends the thread but goes no further, and end_thread() runs
// last in either case.
void DeviceThreadWithNestedEnumerator::nested_thread_function(CDevice& device) {
    // However the thread ends, nobody is left waiting for it.
    const deferred_call end([&] { end_thread(device.get_product()); });
    {
        const telk::MutexLock lock(state_mutex_);
        set_state(state_e::Running);
    }

    try {
        // A zero time-out takes what is queued now, including tasks that these tasks add, and
        // stops at the first empty answer. Enumeration begins only after that.
        for (bool idle = false; !idle;) {
            execute_pending_task(milliseconds::zero(), idle);
        }
        device.enumerate_nested_devices();
    } catch (const jov_exception& error) {
        log_end_of_enumeration(device.get_product(), error);
    } catch (const std::exception& error) {
        format_logger.critical(
            "nested_thread_function: nested enumeration terminated for device [{}] due to unhandled C++ exception: {}",
            device.get_product(), format_utf8(error.what()));
    }
}

NestedEnumeratorInterface::action_e DeviceThreadWithNestedEnumerator::get_next_action(const milliseconds& timeout) {
    // Fixed once, so tasks use up the time-out together: with 500 ms and a task of 200 ms, the
    // next wait is 300 ms.
    const auto deadline = steady_clock::now() + timeout;
    for (bool idle = false;;) {
        // Read before the lock, so it may be older than the state. If terminate() comes in
        // between, this call can still return Enumerate, and the next one returns Terminate.
        const bool stop_asked = thread_.need_to_stop();

        lock_t lock(state_mutex_);
        if (delay_promise_ && state_ == desired_state_) {
            // Cleared first, so that set_state() takes the branch that releases the waiter instead
            // of delaying again.
            delay_promise_ = false;
            set_state(state_);
        }
        if (stop_asked || somebody_waits() || idle) {
            return decide_action(stop_asked);
        }
        const bool running = state_ == state_e::Running;
        // A task can take long, and other threads need the lock to ask for a pause or a stop
        // meanwhile.
        lock.unlock();

        // Rounded up, so 0.4 ms left waits 1 ms instead of spinning with 0. A task that overran
        // the deadline gives a negative rest, which becomes 0: queued tasks still run, without
        // waiting for new ones.
        const auto time_left =
            std::max(std::chrono::ceil<milliseconds>(deadline - steady_clock::now()), milliseconds::zero());
        if (running) {
            execute_pending_task(time_left, idle);
        } else {
            // The result is dropped because the next pass reads the flag again. Tasks stay queued
            // in this branch.
            thread_.need_to_stop(time_left);
            idle = true;
        }
    }
}

// Sets idle only when no task came within the time-out. A failed task leaves it false, so the loop
// goes on; what is not a std::exception passes to the caller.
void DeviceThreadWithNestedEnumerator::execute_pending_task(milliseconds timeout, bool& idle) {
    const auto task = queue_.get_next_task(timeout);
    if (!task) {
        idle = true;
        return;
    }
    try {
        task();
    } catch (const std::exception& error) {
        format_logger.critical("get_next_action: Task failed due to unhandled C++ exception: {}",
                               format_utf8(error.what()));
    }
}

// Terminate is the default, shared by the invalid, the Terminating and the stop case. A stop is
// tested before PauseRequested and so wins over a pause.
NestedEnumeratorInterface::action_e DeviceThreadWithNestedEnumerator::decide_action(bool stop_asked) {
    state_e next = state_;
    action_e action = action_e::Terminate;
    if (!is_active()) {
        format_logger.critical("DeviceThreadWithNestedEnumerator::get_next_action: invalid state: {}", state_);
        return action;
    }

    if (state_ == state_e::Terminating) {
        format_logger.warning(
            " DeviceThreadWithNestedEnumerator::get_next_action: Device thread thread still running, returning another Terminate action");
    } else if (stop_asked) {
        next = state_e::Terminating;
    } else if (state_ == state_e::PauseRequested) {
        next = state_e::Paused;
        action = action_e::Pause;
    } else {
        action = state_ == state_e::Running ? action_e::Enumerate : action_e::StayPaused;
    }

    if (next != state_) {
        format_logger.trace(
            "DeviceThreadWithNestedEnumerator::get_next_action: Performing state transition from {} to {}, action is {}",
            state_, next, action);
    } else if (next == desired_state_) {
        format_logger.trace(
            "DeviceThreadWithNestedEnumerator::get_next_action: Current state {} is desired state, action is {}",
            state_, action);
    }
    // Called even when the state stays the same: resume() has already written Running, and this
    // call is what releases it.
    set_state(next);
    return action;
}

void DeviceThreadWithNestedEnumerator::end_thread(const std::string& product) {
    const telk::MutexLock lock(state_mutex_);
    if (somebody_waits() && desired_state_ != state_e::Terminated) {
        format_logger.error(
            "nested_thread_function: Thread terminating for device [{}] but somebody is waiting for another state ({}), cancelling wait",
            product, desired_state_);
        // For example, pause() waits for Paused while the device is removed. Releasing it also
        // resets desired_state_, so the set_state() below does not fulfil the same promise twice.
        release_waiter();
    }
    set_state(state_e::Terminated);
}

// While the promise is delayed, desired_state_ stays set, which is how the next get_next_action()
// finds it. NotStarted marks that nobody waits, so it must not be passed here.
void DeviceThreadWithNestedEnumerator::set_state(state_e state) {
    if (state == desired_state_ && delay_promise_) {
        format_logger.trace(
            "DeviceThreadWithNestedEnumerator::set_state: Reached desired state {} (from state {}), delaying promise",
            desired_state_, state_);
    } else if (state == desired_state_) {
        format_logger.trace(
            "DeviceThreadWithNestedEnumerator::set_state: Reached desired state {} (from state {}), promise kept",
            desired_state_, state_);
        // The waiter wakes now but needs state_mutex_ to go on, so it cannot see the old state_.
        release_waiter();
    }
    state_ = state;
}

void DeviceThreadWithNestedEnumerator::release_waiter() {
    // A second set_value() on the same promise throws; resetting desired_state_ keeps it to one
    // per wait.
    promise_.set_value();
    desired_state_ = state_e::NotStarted;
}

}  // namespace vorn::jov
