#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "jov/base/number_formatter.h"
#include "jov/base/sync_token.h"

namespace vorn::jov {

// A worker thread that can be stopped and run again, and whose name tags every log line written on it. Any thread may
// call it, the worker included, but not while holding the token's lock.
//
// Joined or destroyed on the worker itself, it lets the worker go instead of waiting for it. A function that can
// destroy the object's owner must then touch neither again: it keeps its own copy of the token, whose stop flag the
// destructor sets, or holds the owner by a weak pointer.
class thread {
public:
    enum class error_code : std::int32_t { AlreadyRunning = 0, Started = 1 };

    explicit thread(std::string name);
    // Shares the token of the task queue that feeds the worker.
    thread(std::string name, std::shared_ptr<SyncToken> token);
    // Asks the worker to stop and joins it.
    ~thread();

    thread(const thread&) = delete;
    thread& operator=(const thread&) = delete;

    // Clears the token's stop flag and starts the worker, after joining one that has ended or was asked to. An
    // exception that leaves the function ends the worker without a word.
    error_code run(std::function<void()>&& function);
    error_code run(std::function<void()>&& function, std::string name);

    // Sets the token's stop flag if the worker runs, and does not wait.
    void request_stop();
    // Waits for the worker's function to return, and does not set the stop flag.
    void join();
    // Asks the worker to stop and joins it.
    void sync();

    // True from run() until the worker has been joined.
    bool is_running() const;

    // For the worker: whether it is being stopped or joined.
    bool need_to_stop() const;
    // The same as an interruptible sleep: true as soon as it holds, false when the time has passed.
    bool need_to_stop(const std::chrono::milliseconds& timeout) const;

    // Empty on a thread that this class did not start.
    static std::string get_this_thread_name();

private:
    struct control_t;

    const std::shared_ptr<control_t> control_;  // Shared with the worker, which may outlive this object.
};

}  // namespace vorn::jov

template <>
struct fmt::formatter<vorn::jov::thread::error_code> : vorn::jov::NumberFormatter<vorn::jov::thread::error_code> {};
