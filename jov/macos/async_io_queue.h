#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <utility>

#include "jov/base/result.h"
#include "jov/seam/device_io.h"
#include "util/Mutex.h"

namespace vorn::jov {

// Carries items from the thread that receives them to those that read them. It holds at most its bound: a full queue
// makes room by dropping its oldest item. Once stopped it is never restarted. Any thread may call it.
template <typename Item>
class async_io_queue_t {
public:
    explicit async_io_queue_t(std::size_t bound) : bound_(bound) {}

    // Returns true when it drops an item for the first time since a reader took one: a run of drops begins.
    bool enqueue(std::unique_ptr<Item> item) {
        telk::UniqueLock lock(mutex_);
        std::unique_ptr<Item> dropped;
        bool run_begins = false;
        if (items_.size() >= bound_) {
            dropped = std::move(items_.front());
            items_.pop_front();
            run_begins = !std::exchange(dropping_, true);
        }
        items_.push_back(std::move(item));
        lock.unlock();
        changed_.notify_one();
        return run_begins;
    }

    // Waits for an item or the stop. A stopped queue still hands out what it holds, but answers its stop code.
    result_e dequeue(std::unique_ptr<Item>& item, io_timeout_t timeout) {
        telk::UniqueLock lock(mutex_);
        const auto ready = [this]() REQUIRES(mutex_) { return !items_.empty() || status_ != result_e::Success; };
        if (!timeout) {
            changed_.wait(lock.native(), ready);
        } else if (!changed_.wait_for(lock.native(), *timeout, ready)) {
            return result_e::IoTimedOut;
        }
        if (!items_.empty()) {
            item = std::move(items_.front());
            items_.pop_front();
            dropping_ = false;
        }
        return status_;
    }

    // Ends every wait with a failure code. It replaces an earlier one, unless that is DeviceRemoved.
    void stop(result_e code) {
        telk::UniqueLock lock(mutex_);
        if (status_ != result_e::DeviceRemoved) {
            status_ = code;
        }
        lock.unlock();
        changed_.notify_all();
    }

private:
    const std::size_t bound_;
    telk::Mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::unique_ptr<Item>> items_ GUARDED_BY(mutex_);
    bool dropping_ GUARDED_BY(mutex_) = false;                // Items were dropped since a reader took one.
    result_e status_ GUARDED_BY(mutex_) = result_e::Success;  // Anything else means stopped.
};

}  // namespace vorn::jov
