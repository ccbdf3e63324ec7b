#pragma once

#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <string>

#include "jov/base/number_formatter.h"
#include "jov/base/task_queue.h"
#include "jov/base/thread.h"
#include "jov/device/device_tasks.h"
#include "jov/device/device_thread_interface.h"
#include "util/Mutex.h"

namespace vorn::jov {

// The worker of one device, which owns it. It runs the device's tasks, and other threads change its state by a
// hand-shake: they name the state they want and wait until the worker confirms it.
//
// The thread lets go of the device only after it has reached Terminated, so the destructor may run on the worker.
class DeviceThreadWithNestedEnumerator final : public DeviceThreadInterface, public NestedEnumeratorInterface {
public:
    enum class state_e : std::int32_t {
        NotStarted = 0,
        Running = 1,
        Paused = 2,
        PauseRequested = 3,
        Terminating = 4,
        Terminated = 5,
    };

    DeviceThreadWithNestedEnumerator(TaskQueue& queue, DeviceTasks& tasks);
    ~DeviceThreadWithNestedEnumerator() override;

    void start(std::shared_ptr<CDevice> device) override;
    void terminate() override;
    void shutdown() override { terminate(); }
    void run(std::shared_ptr<CDevice> device) override { nested_thread_function(*device); }
    void pause() override;
    void resume() override;
    void restart() override;
    void stop() override { terminate(); }
    action_e get_next_action(const std::chrono::milliseconds& timeout) override;

private:
    using lock_t = telk::UniqueLock;

    // On the worker.
    void nested_thread_function(CDevice& device);
    void execute_pending_task(std::chrono::milliseconds timeout, bool& idle);
    action_e decide_action(bool stop_asked) REQUIRES(state_mutex_);
    void end_thread(const std::string& product);

    bool is_active() const REQUIRES(state_mutex_) {
        return state_ != state_e::NotStarted && state_ != state_e::Terminated;
    }
    bool somebody_waits() const REQUIRES(state_mutex_) { return desired_state_ != state_e::NotStarted; }
    void ask_to_stop() REQUIRES(state_mutex_);
    // Returns once the worker has reached the state, with the lock held again.
    void wait_for_state(lock_t& lock, state_e desired, bool delay) REQUIRES(state_mutex_);
    void set_state(state_e state) REQUIRES(state_mutex_);
    void release_waiter() REQUIRES(state_mutex_);

    TaskQueue& queue_;
    DeviceTasks& tasks_;

    // Lets one thread at a time start, pause, resume or terminate. Taken before the state mutex.
    telk::Mutex control_mutex_;

    telk::Mutex state_mutex_;
    state_e state_ GUARDED_BY(state_mutex_) = state_e::NotStarted;
    state_e desired_state_ GUARDED_BY(state_mutex_) = state_e::NotStarted;  // NotStarted while nobody waits.
    // The waiter is told one get_next_action() after the state's start.
    bool delay_promise_ GUARDED_BY(state_mutex_) = false;
    std::promise<void> promise_ GUARDED_BY(state_mutex_);
    std::weak_ptr<CDevice> device_ GUARDED_BY(state_mutex_);

    thread thread_;
};

}  // namespace vorn::jov

template <>
struct fmt::formatter<vorn::jov::DeviceThreadWithNestedEnumerator::state_e>
    : vorn::jov::NumberFormatter<vorn::jov::DeviceThreadWithNestedEnumerator::state_e> {};
