#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>

#include "util/Mutex.h"

namespace vorn::jov {

// The mutex, condition variable and stop flag that a thread shares with its task queue, so that one stop request ends
// every wait of both. Always held by a shared pointer; any thread may call it.
class SyncToken {
public:
    using lock_t = telk::UniqueLock;

    // Returns a unique lock on the mutex, to be kept in a lock_t: lock_t lock(token.acquire_lock());
    telk::ReturnedLock acquire_lock() RETURN_CAPABILITY(mutex_) { return telk::ReturnedLock(mutex_); }
    // Names the mutex in the annotations of what it guards.
    telk::Mutex& mutex() RETURN_CAPABILITY(mutex_) { return mutex_; }

    // Sets the stop flag and wakes every waiter. The lock keeps the request from falling between a waiter's look at
    // the flag and its wait; a caller that holds it already passes it in.
    void request_stop() {
        const lock_t lock(mutex_);
        request_stop(lock);
    }
    void request_stop(const lock_t& /*held*/) REQUIRES(mutex_) {
        stop_ = true;
        notify();
    }

    bool stop_requested() const { return stop_; }
    void reset() { stop_ = false; }

    void notify() { changed_.notify_all(); }
    void notify_one() { changed_.notify_one(); }

    // Both may return for no reason, so the caller looks at its condition again.
    void wait(lock_t& lock) REQUIRES(mutex_) { changed_.wait(lock.native()); }
    void wait_until(lock_t& lock, std::chrono::steady_clock::time_point deadline) REQUIRES(mutex_) {
        changed_.wait_until(lock.native(), deadline);
    }

private:
    telk::Mutex mutex_;
    std::condition_variable changed_;
    std::atomic<bool> stop_ = false;
};

}  // namespace vorn::jov
