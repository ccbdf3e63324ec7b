// The side of a device's worker that other threads call.

#include <utility>

#include "jov/base/format_logger.h"
#include "jov/device/cdevice.h"
#include "jov/device/device_thread.h"
#include "jov/tables/formatters.h"

namespace vorn::jov {

// The token from the queue goes into the thread when it is built, so the queue must exist first
// and outlive this object, which holds it by reference only.
DeviceThreadWithNestedEnumerator::DeviceThreadWithNestedEnumerator(TaskQueue& queue, DeviceTasks& tasks)
    : queue_(queue), tasks_(tasks), thread_("nested", queue.get_sync_token()) {}

DeviceThreadWithNestedEnumerator::~DeviceThreadWithNestedEnumerator() {
    // On the worker itself this finds Terminated and takes the branch without a wait; a worker
    // that waited for its own end would never return.
    terminate();
}

// Holds control_mutex_ for the whole hand-shake, so no other pause, resume or start can replace
// the promise it waits on. The lambda's copy of the pointer keeps the device alive while the
// thread runs; device_ is weak and serves restart().
void DeviceThreadWithNestedEnumerator::start(std::shared_ptr<CDevice> device) {
    format_logger.trace("DeviceThreadWithNestedEnumerator::start entered");
    const telk::MutexLock control(control_mutex_);
    lock_t lock(state_mutex_);
    device_ = device;
    if (is_active()) {
        format_logger.critical(
            "DeviceThreadWithNestedEnumerator::start: Unexpected state when starting enumeration [{}]", state_);
    } else {
        // Joining under state_mutex_ does not block the worker: it set Terminated in end_thread(),
        // its last use of that lock.
        thread_.join();  // A worker that ended by itself may still be on its way out.
    }

    std::string name = fmt::format("ne_{}_{}", device->get_device_family(), device->get_device_number());
    // The worker is launched with state_mutex_ held. Its first set_state(Running) therefore waits
    // until wait_for_state() has stored the desired state and the promise, and the confirmation
    // cannot be missed.
    if (thread_.run([this, device] { run(device); }, std::move(name)) == thread::error_code::AlreadyRunning) {
        format_logger.critical("DeviceThreadWithNestedEnumerator::start: Device thread is already running [{}]",
                               state_);
        return;
    }
    wait_for_state(lock, state_e::Running, false);
    lock.unlock();
    format_logger.debug("DeviceThreadWithNestedEnumerator::start: Enumeration thread started");
}

// Ends in the same condition from each starting state: no active worker and a reset queue. It may
// be called repeatedly.
void DeviceThreadWithNestedEnumerator::terminate() {
    format_logger.trace("DeviceThreadWithNestedEnumerator::terminate entered");
    if (!control_mutex_.try_lock()) {
        // Its holder may be waiting for a worker that is in a long task.
        {
            const telk::MutexLock lock(state_mutex_);
            // A pause() that holds control_mutex_ waits for Paused. The stop makes the worker end
            // instead, end_thread() releases that waiter, and the lock below becomes free.
            ask_to_stop();
        }
        control_mutex_.lock();
    }
    const lock_t control(control_mutex_, std::adopt_lock);

    lock_t lock(state_mutex_);
    if (state_ == state_e::NotStarted) {
        format_logger.trace(
            "DeviceThreadWithNestedEnumerator::terminate: Enumeration thread not started, simply returning");
        lock.unlock();
        queue_.reset();
        return;
    }
    if (state_ == state_e::Terminated) {
        format_logger.trace(
            "DeviceThreadWithNestedEnumerator::terminate: Enumeration thread already in terminated state, ensuring that the thread has stopped");
        lock.unlock();
    } else {
        format_logger.trace(
            "DeviceThreadWithNestedEnumerator::terminate: Requesting enumeration thread to stop and waiting for it to reach terminated state");
        // The request and the wait share one hold of state_mutex_, so the worker cannot reach
        // Terminated before the wait is registered.
        ask_to_stop();
        wait_for_state(lock, state_e::Terminated, false);
        lock.unlock();
    }
    thread_.sync();
    format_logger.debug("DeviceThreadWithNestedEnumerator::terminate: Enumeration thread terminated");
    // Comes after the worker is done, so it no longer takes tasks from the queue while this resets
    // it.
    queue_.reset();
}

void DeviceThreadWithNestedEnumerator::pause() {
    format_logger.trace("DeviceThreadWithNestedEnumerator::pause entered");
    const telk::MutexLock control(control_mutex_);
    lock_t lock(state_mutex_);
    if (!is_active()) {
        format_logger.debug("DeviceThreadWithNestedEnumerator::pause: Enumeration thread not running");
    } else if (state_ == state_e::Running) {
        // Written directly, as nobody waits for this state. The next get_next_action() turns it
        // into Paused and returns Pause; the call after that keeps the delayed promise. If the
        // worker ends first, end_thread() releases the wait.
        state_ = state_e::PauseRequested;
        wait_for_state(lock, state_e::Paused, true);
        lock.unlock();
        format_logger.debug("DeviceThreadWithNestedEnumerator::pause: Enumeration paused");
    } else if (state_ == state_e::Paused) {
        format_logger.debug("DeviceThreadWithNestedEnumerator::pause: Enumeration already paused");
    } else {
        format_logger.critical(
            "DeviceThreadWithNestedEnumerator::pause: Unexpected state when pausing enumeration [{}]", state_);
    }
}

void DeviceThreadWithNestedEnumerator::resume() {
    format_logger.trace("DeviceThreadWithNestedEnumerator::resume entered");
    const telk::MutexLock control(control_mutex_);
    lock_t lock(state_mutex_);
    if (state_ != state_e::Paused) {
        format_logger.critical(
            "DeviceThreadWithNestedEnumerator::resume: Unexpected state when resuming enumeration [{}]", state_);
        return;
    }
    // The worker has no step of its own from Paused to Running, so the new state is set here and
    // the worker only confirms it.
    state_ = state_e::Running;
    wait_for_state(lock, state_e::Running, false);
    lock.unlock();
    format_logger.debug("DeviceThreadWithNestedEnumerator::resume: Enumeration resumed");
}

void DeviceThreadWithNestedEnumerator::restart() {
    lock_t lock(state_mutex_);
    const auto device = device_.lock();
    // start() takes control_mutex_ and then state_mutex_. Keeping the state lock here would
    // reverse that order and lock the same mutex twice.
    lock.unlock();
    if (!device) {
        format_logger.critical(
            "DeviceThreadWithNestedEnumerator::restart: Cannot restart nested enumeration, device object is gone");
        return;
    }
    start(device);
}

// An active worker holds the device, so this never calls into one that is being destroyed.
void DeviceThreadWithNestedEnumerator::ask_to_stop() {
    if (is_active()) {
        // The stop comes before the cancel, so a task whose wait is cut short returns to a loop
        // that already sees the request. Both run under state_mutex_, so cancel_tasks() must not
        // call back into this object's state changes.
        thread_.request_stop();
        tasks_.cancel_tasks();
    }
}

// Gives the lock up while it waits, as the worker needs it to reach the state, and takes it back before it returns.
// The caller's guard holds it again then.
void DeviceThreadWithNestedEnumerator::wait_for_state(lock_t& lock, state_e desired, bool delay) {
    desired_state_ = desired;
    delay_promise_ = delay;
    // A std::promise takes one value only, so each wait needs a new one.
    promise_ = {};
    const std::future<void> confirmed = promise_.get_future();
    format_logger.trace("DeviceThreadWithNestedEnumerator::wait_for_state: waiting for nested enumeration state {}",
                        desired);
    lock.native().unlock();
    confirmed.wait();
    lock.native().lock();
}

}  // namespace vorn::jov
