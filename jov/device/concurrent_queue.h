#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <optional>
#include <utility>

#include "util/Mutex.h"

namespace vorn::jov {

// A first-in, first-out queue that any thread may fill and empty.
template <typename T>
class ConcurrentQueue {
public:
    void push(T item) {
        const telk::MutexLock lock(mutex_);
        items_.push_back(std::move(item));
        changed_.notify_one();
    }

    // The oldest item, or nothing when the time-out has passed or the queue is closed and empty.
    std::optional<T> pop(std::chrono::milliseconds timeout) {
        telk::UniqueLock lock(mutex_);
        changed_.wait_for(lock.native(), timeout, [this]() REQUIRES(mutex_) { return closed_ || !items_.empty(); });
        if (items_.empty()) {
            return std::nullopt;
        }
        std::optional<T> item(std::move(items_.front()));
        items_.pop_front();
        return item;
    }

    // Ends every wait, now and later.
    void close() {
        const telk::MutexLock lock(mutex_);
        closed_ = true;
        changed_.notify_all();
    }

private:
    telk::Mutex mutex_;
    std::condition_variable changed_;
    std::deque<T> items_ GUARDED_BY(mutex_);
    bool closed_ GUARDED_BY(mutex_) = false;
};

}  // namespace vorn::jov
