#include "jov/base/task_queue.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace vorn::jov {

using std::chrono::steady_clock;

TaskQueue::StopToken::StopToken(std::weak_ptr<std::atomic<bool>> stopped) : stopped_(std::move(stopped)) {}

bool TaskQueue::StopToken::signal_stop() {
    const auto stopped = stopped_.lock();
    return stopped && !stopped->exchange(true);
}

bool TaskQueue::StopToken::still_in_queue() const {
    const auto stopped = stopped_.lock();
    return stopped && !*stopped;
}

void TaskQueue::add_task(task_t task) {
    const SyncToken::lock_t lock(token_->acquire_lock());
    tasks_.push_back(std::move(task));
    // The thread's waits use the token too, so waking one waiter might not wake the consumer. Waking under the lock
    // leaves nothing to do here once the task, which may destroy the queue, can run.
    token_->notify();
}

TaskQueue::StopToken TaskQueue::add_delayed_task(task_t task, delay_t delay) {
    return create_add_notify_task(std::move(task), delay, std::nullopt);
}

TaskQueue::StopToken TaskQueue::add_recurring_task(task_t task, repeat_t period) {
    return create_add_notify_task(std::move(task), delay_t::zero(), period);
}

TaskQueue::StopToken TaskQueue::add_delayed_recurring_task(task_t task, delay_t delay, repeat_t period) {
    return create_add_notify_task(std::move(task), delay, period);
}

TaskQueue::task_t TaskQueue::get_next_task(std::optional<std::chrono::milliseconds> timeout) {
    constexpr auto kNever = time_point_t::max();
    const auto deadline = timeout ? steady_clock::now() + *timeout : kNever;

    SyncToken::lock_t lock(token_->acquire_lock());
    while (!token_->stop_requested()) {
        const auto now = steady_clock::now();
        if (task_is_ready(now)) {
            if (auto task = take_ready_task(lock, now)) {
                return task;
            }
            continue;
        }
        if (now >= deadline) {
            break;
        }
        const auto wake = delayed_tasks_.empty() ? deadline : std::min(deadline, delayed_tasks_.front().due);
        if (wake == kNever) {
            token_->wait(lock);
        } else {
            token_->wait_until(lock, wake);
        }
    }
    return {};
}

void TaskQueue::reset() {
    // Declared before the lock, to be destroyed after its release.
    std::deque<task_t> tasks;
    std::vector<DelayedTask> delayed_tasks;

    const SyncToken::lock_t lock(token_->acquire_lock());
    tasks.swap(tasks_);
    delayed_tasks.swap(delayed_tasks_);
    token_->reset();
}

bool TaskQueue::check_delayed_task_removal(const std::function<bool(const DelayedTask&)>& predicate) {
    std::vector<DelayedTask> removed;  // Declared before the lock, to be destroyed after its release.

    const SyncToken::lock_t lock(token_->acquire_lock());
    const auto first = std::partition(delayed_tasks_.begin(), delayed_tasks_.end(), std::not_fn(predicate));
    std::move(first, delayed_tasks_.end(), std::back_inserter(removed));
    delayed_tasks_.erase(first, delayed_tasks_.end());
    std::make_heap(delayed_tasks_.begin(), delayed_tasks_.end());
    return !removed.empty();
}

TaskQueue::StopToken TaskQueue::create_add_notify_task(task_t task, delay_t delay, std::optional<repeat_t> period) {
    const auto stopped = std::make_shared<std::atomic<bool>>(false);

    const SyncToken::lock_t lock(token_->acquire_lock());
    push_delayed_task({std::move(task), steady_clock::now() + delay, period, stopped});
    token_->notify();
    return StopToken(stopped);
}

// A cancelled task counts as ready, so that it is dropped without waiting for its time.
bool TaskQueue::task_is_ready(time_point_t now) const {
    if (!tasks_.empty()) {
        return true;
    }
    return !delayed_tasks_.empty() && (delayed_tasks_.front().due <= now || *delayed_tasks_.front().stopped);
}

// Returns an empty function for a cancelled task, and gives up the lock while destroying it. That goes through the
// caller's guard, which the analysis cannot see.
TaskQueue::task_t TaskQueue::take_ready_task(SyncToken::lock_t& lock, time_point_t now) NO_THREAD_SAFETY_ANALYSIS {
    if (!tasks_.empty()) {
        task_t task = std::move(tasks_.front());
        tasks_.pop_front();
        return task;
    }

    std::pop_heap(delayed_tasks_.begin(), delayed_tasks_.end());
    DelayedTask top = std::move(delayed_tasks_.back());
    delayed_tasks_.pop_back();

    const bool cancelled = top.period ? top.stopped->load() : top.stopped->exchange(true);
    if (cancelled) {
        lock.unlock();
        top.task = nullptr;
        lock.lock();
    } else if (top.period) {
        push_delayed_task({top.task, now + *top.period, top.period, top.stopped});
    }
    return std::move(top.task);
}

void TaskQueue::push_delayed_task(DelayedTask task) {
    delayed_tasks_.push_back(std::move(task));
    std::push_heap(delayed_tasks_.begin(), delayed_tasks_.end());
}

}  // namespace vorn::jov
